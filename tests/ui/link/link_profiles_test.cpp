// The Profiles page's list against the real adapter library: order, "Default" first,
// duplicates, the default-profile write that keeps names beginning with "Default",
// the delete rules, and other writers of the list.
#include <QMessageBox>
#include <QTreeView>

#include "link_fixture.h"
#include "person.h"
#include "profiles/profile_list_page.h"
#include "rules/profile_list_text.h"

namespace link_test {
namespace {

class ProfileListTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // A fatal failure in the base SetUp returns only from there, so it is asked for here
        // before a form is started.
        if (HasFatalFailure())
            return;
        form = startLinkedForm();
        ASSERT_TRUE(WaitFor([&] { return rows() == QStringList{"Default"}; })) << rows().join(",").toStdString();
    }
    void TearDown() override
    {
        // The form is null when SetUp stopped early. It is closed and destroyed before the base
        // TearDown, which it would otherwise outlive as a member.
        if (form)
            form->MainClose();
        form.reset();
        LinkTest::TearDown();
    }

    QStringList rows() const { return ui_test::ShownColumn(list()); }
    QTreeView *list() const { return form->c.Profile_LstV_Profile1; }
    void store(const std::string &text)
    {
        form->adapter.writeProfileList(text);
        form->profileList->ProfileListView_Change(text);
    }
    std::vector<std::string> storedNames() const
    {
        return monitor::SplitProfileListText(form->adapter.readProfileList());
    }
    void select(const QString &name)
    {
        const QStringList shown = rows();
        for (int row = 0; row < shown.size(); ++row)
            if (shown[row] == name) {
                ASSERT_TRUE(ui_test::ClickRow(list(), row));
            }
    }

    std::unique_ptr<monitor::TMainFrm> form;
};

TEST_F(ProfileListTest, FirstPollStoresTheDefaultProfileAlone)
{
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Default"});
}

TEST_F(ProfileListTest, ViewShowsDefaultFirstThenSortedNamesOnce)
{
    // The second "a" is dropped, and "a" comes before "B", so the order ignores case; by character
    // code "B" would be first.
    store("\"B\",\"Default\",\"a\",\"a\"");
    EXPECT_EQ(rows(), (QStringList{"Default", "a", "B"}));
    // A lower-case "default" is also put first and shown as "Default".
    store("\"home\",\"default\"");
    EXPECT_EQ(rows(), (QStringList{"Default", "home"}));
}

TEST_F(ProfileListTest, DefaultWriteKeepsLongerNamesThatBeginWithDefault)
{
    store("\"Home\",\"Default2\",\"Default\"");
    form->profileList->Profile_DefaultWrite();
    // The stored text keeps its order with "Default" moved to the front, while the view sorts the
    // other names: "Home", "Default2" is shown as "Default2", "Home".
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Default", "Home", "Default2"}));
    EXPECT_EQ(rows(), (QStringList{"Default", "Default2", "Home"}));
}

TEST_F(ProfileListTest, DeleteRules)
{
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    store("\"Default\",\"Home\",\"Office\"");
    ASSERT_TRUE(list()->selectionModel()->selectedRows().isEmpty());
    ASSERT_TRUE(ui_test::Click(form->c.Profile_DelBtn)); // nothing selected: nothing changes
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(form->timers.poll().isActive());
    EXPECT_TRUE(form->timers.followUp().isActive());

    select("Default");
    ASSERT_TRUE(ui_test::Click(form->c.Profile_DelBtn)); // "Default" cannot be deleted
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    EXPECT_EQ(rows().size(), 3);

    select("Home");
    QString asked;
    ui_test::AnswerMessageBox(QMessageBox::No, &asked);
    ASSERT_TRUE(ui_test::Click(form->c.Profile_DelBtn));
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    EXPECT_EQ(asked, "Do you want to delete the profile \"Home\"?");
    EXPECT_EQ(rows().size(), 3) << "kept";
    ui_test::AnswerMessageBox(QMessageBox::Yes);
    ASSERT_TRUE(ui_test::Click(form->c.Profile_DelBtn));
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    EXPECT_EQ(rows(), (QStringList{"Default", "Office"}));
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Default", "Office"}));
    EXPECT_TRUE(form->timers.poll().isActive());
}

// Another program (wlanctl) changes the stored list while the window shows it: a delete
// removes only its own name, and the page shows the stored list whenever it is opened.
TEST_F(ProfileListTest, DeleteKeepsANameAnotherProgramAdded)
{
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    store("\"Default\",\"Home\",\"Office\"");
    form->adapter.writeProfileList("\"Default\",\"Home\",\"Office\",\"Cafe\" ");
    select("Home");
    ui_test::AnswerMessageBox(QMessageBox::Yes);
    ASSERT_TRUE(ui_test::Click(form->c.Profile_DelBtn));
    ASSERT_TRUE(WaitFor([&] { return form->timers.poll().isActive(); })) << "the delete has ended";
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Default", "Cafe", "Office"}));
    EXPECT_EQ(rows(), (QStringList{"Default", "Cafe", "Office"}));
}

TEST_F(ProfileListTest, OpeningThePageShowsTheStoredList)
{
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Link));
    form->adapter.writeProfileList("\"Default\",\"Cafe\"");
    ASSERT_TRUE(ui_test::ClickAndSee(*form, form->c.Img_Profiles));
    EXPECT_EQ(rows(), (QStringList{"Default", "Cafe"}));
}

} // namespace
} // namespace link_test
