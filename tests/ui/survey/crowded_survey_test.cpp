// The Site Survey page in a crowded place: more networks in range than a survey holds.
#include <QTreeView>

#include <set>

#include "crowded_scenario.h"
#include "person.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

// The parameter is the number of networks in range. Both values, 150 and 256, lie above the 101
// rows expected, so some networks have to be left out each time.
class CrowdedSurveyTest : public SurveyTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(CrowdedSurveyTest, ListsTheHundredAndOneStrongestNetworks)
{
    const size_t inRange = GetParam();
    start(drvtest::CrowdedScenario(inRange));
    openSurvey();
    ASSERT_EQ(form->c.Connections_LstV_APs->model()->rowCount(), 101);
    std::set<std::string> listed;
    int32_t weakestShown = 0;
    for (int row = 0; row < 101; ++row) {
        const std::string name = shown(row, 0).toString().toStdString();
        ASSERT_EQ(name.rfind("Crowd-", 0), 0u) << name;
        const size_t index = std::stoul(name.substr(6));
        ASSERT_LT(index, inRange);
        EXPECT_TRUE(listed.insert(name).second) << name << " twice";
        weakestShown = std::min(weakestShown, drvtest::CrowdRssi(index));
    }
    for (size_t i = 0; i < inRange; ++i) {
        if (!listed.count(drvtest::CrowdName(i))) {
            EXPECT_LE(drvtest::CrowdRssi(i), weakestShown) << drvtest::CrowdName(i) << " left out";
        }
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form->state.adapterOpen.load()) << "the adapter stays open";
}

INSTANTIATE_TEST_SUITE_P(InRange, CrowdedSurveyTest, ::testing::Values(size_t{150}, size_t{256}));

} // namespace
} // namespace survey_test
