// What every UI test of the monitor starts from: one application, a private program
// folder (its libraries, WLAN.INI, Sound/) and runtime folder, the message boxes
// recorded instead of shown, the simulated adapter when the test wants one, the main
// form built as the program builds it, and the one wait.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "base/message_box.h"
#include "private_driver.h"

namespace ui_test {

struct ShownMessage {
    QString text;
    QString caption;
    monitor::MessageIcon icon;
};

// A click where a person clicks, then the look they take before going on: after a tab,
// the wait until its page is shown (the tab's steps pause before the page switches).
::testing::AssertionResult ClickAndSee(monitor::TMainFrm &form, QWidget *control);

class FormTest : public ::testing::Test {
public:
    // Processes events until `done` holds or `timeoutMs` passed; false then. The thread
    // sleeps until an event comes, and looks again every few milliseconds at conditions
    // that change without one (another process, a worker thread).
    static bool WaitFor(const std::function<bool()> &done, int timeoutMs = 30000);

protected:
    void SetUp() override;
    void TearDown() override;

    // A private wlandrv (serveArgs: another backend's, see PrivateDriver); this process's
    // adapter and NIC libraries and its registry store talk to it from now on.
    void startDriver(const drvtest::Options &options = {}, const std::vector<std::string> &serveArgs = {});
    // Every library of the build, into the program folder.
    void linkBuildLibraries();
    void writeIni(const QString &content);
    // Points every address of the reachability probe in WLAN.INI at one URL.
    void pointProbeAt(const std::string &url);
    QString readIni() const;
    QString programPath() const { return programDir.path() + "/qrx72db"; }
    // Builds the form as the program does: the constructor, then FormCreate unless it
    // is already ending. No library is looked for outside the program folder.
    std::unique_ptr<monitor::TMainFrm> createForm(const QStringList &arguments = {},
                                                  std::shared_ptr<monitor::WaveDevice> wave = nullptr);
    // The recorded messages' texts, for a failure's report.
    std::string messageTexts() const;

    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    std::unique_ptr<drvtest::PrivateDriver> driver;
    std::vector<ShownMessage> messages;
};

} // namespace ui_test
