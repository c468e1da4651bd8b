// The monitor against a private wlandrv: a program folder holding the build's
// libraries and its own WLAN.INI, a private runtime folder, recorded message boxes.
#pragma once

#include <memory>
#include <string>

#include "form_fixture.h"

namespace link_test {

class LinkTest : public ui_test::FormTest {
protected:
    // The driver's options (the emulated Windows family, ...).
    virtual drvtest::Options driverOptions() const { return {}; }
    void SetUp() override;

    std::unique_ptr<monitor::TMainFrm> startForm() { return createForm(); }
    QString label(monitor::TMainFrm &form, const char *name) const;
    // Writes a text value into the adapter's driver settings, as the card reads them.
    void setDriverText(monitor::TMainFrm &form, const char *name, const std::string &text);
    // The person opens the window from the tray menu (the desktop's, out of the window's
    // reach, so its entry is picked as the menu does).
    ::testing::AssertionResult openFromTray(monitor::TMainFrm &form);
    // Starts the form and waits for the link-up tooltip of the default network.
    std::unique_ptr<monitor::TMainFrm> startLinkedForm();
};

extern const char *const kDefaultIni;
// The default card with Harbor-G alone: out of its range the link stays down.
extern const char *const kOneNetworkScenario;
extern const QString kLinkUpTooltip;

} // namespace link_test
