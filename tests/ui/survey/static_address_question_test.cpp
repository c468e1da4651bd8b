// The question whether a card with a static address changes to DHCP belongs to the main
// window: its dialog, over it, also when no window of the program is active.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "person.h"
#include "survey_fixture.h"

namespace survey_test {
namespace {

const char *const kStaticCard =
    "card variant=4 mac=00:0C:41:5A:10:02 driver-version=2.3.30.12 description=\"Dual-Band Wireless Adapter\"\n"
    "tcpip static ip=192.168.20.60 mask=255.255.255.0 gateway=192.168.20.1\n"
    "network \"Quay-G\" bssid=00:0C:41:A0:00:11 channel=1 rssi=-45 subnet=192.168.20.0/24\n"
    "network \"Loft-A\" bssid=00:0C:41:A0:00:14 channel=153 rssi=-60 subnet=192.168.50.0/24\n";

struct SeenQuestion {
    bool shown = false;
    bool ownedByTheWindow = false;
    bool transientForTheWindow = false;
    QString caption;
};

// Looks at the question once it is up and answers No with the pointer.
void AnswerNo(QWidget *window, SeenQuestion *seen)
{
    QTimer::singleShot(20, [window, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNo(window, seen);
            return;
        }
        seen->shown = true;
        seen->caption = box->windowTitle();
        seen->ownedByTheWindow = box->parentWidget() == window;
        seen->transientForTheWindow =
            box->windowHandle() && box->windowHandle()->transientParent() == window->windowHandle();
        EXPECT_TRUE(ui_test::Click(box->button(QMessageBox::No)));
    });
}

TEST_F(SurveyTest, TheStaticAddressQuestionIsTheMainWindowsDialogWhenNoWindowIsActive)
{
    start(kStaticCard);
    openSurvey();
    ASSERT_TRUE(WaitFor([&] { return driverJoined("Quay-G"); })) << driverStatus();
    ASSERT_TRUE(WaitFor([&] { return form->linkPage->ipDetail.cIpAddress[0] != 0; }));
    // The person has gone to another program's window.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    SeenQuestion seen;
    AnswerNo(form.get(), &seen);
    doubleClickRow("Loft-A");

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "QRX72DB Question?");
    EXPECT_TRUE(seen.ownedByTheWindow);
    EXPECT_TRUE(seen.transientForTheWindow);
    // No keeps the static address and joins at once.
    EXPECT_TRUE(WaitFor([&] { return driverJoined("Loft-A"); })) << driverStatus();
}

} // namespace
} // namespace survey_test
