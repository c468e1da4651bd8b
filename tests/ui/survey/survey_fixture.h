// The monitor against a private wlandrv: a program folder with the build's adapter,
// NIC and key libraries, WLAN.INI and silent sounds, a private runtime folder, and
// message boxes answered and recorded by the test.
#pragma once

#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "base/pump_delay.h"
#include "form_fixture.h"
#include "loopback_http_server.h"

namespace survey_test {

using ui_test::ShownMessage;

class SurveyTest : public ui_test::FormTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the daemon (empty scenario: the built-in one) and the form, and waits
    // until the form has opened the adapter.
    void start(const std::string &scenario = {});
    // Starts the form on the running daemon and waits until it has opened the adapter.
    void startForm();
    // Opens the Site Survey tab and waits until its survey has finished.
    void openSurvey();
    // The row index of a network name, -1 when it has none.
    int rowOf(const std::string &name) const;
    std::vector<std::string> captions() const;
    // What the survey list shows: a row's column in a role, the names of the selected
    // rows, and the index of the top visible row.
    QVariant shown(int row, int column, int role = Qt::DisplayRole) const;
    std::vector<std::string> selectedNames() const;
    int topRow() const;
    // Selects the network's row and double-clicks it.
    void doubleClickRow(const std::string &name);
    // The daemon's status line ("card running (...), connected to \"Harbor-G\" ...").
    std::string driverStatus();
    bool driverJoined(const std::string &name);

    // The reachability probe's addresses all name this server, so no test asks the
    // machine's resolver, and a joined network shows "Internet reached".
    LoopbackHttpServer probeServer{"HTTP/1.0 204 No Content\r\n\r\n"};
    std::unique_ptr<monitor::TMainFrm> form;
    // The survey's scan wait processes events, as in the program, on the tests' clock.
    std::unique_ptr<monitor::LibraryMessagePump> pump;
};

} // namespace survey_test
