// The monitor against a private wlandrv, driven through the profile wizard: a program
// folder with the build's libraries, recorded messages and questions, scripted answers.
#pragma once

#include <QComboBox>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "profiles/wizard.h"

namespace wizard_test {

using ui_test::ShownMessage;

// The band pictures of page 3, in their order.
enum Band { BothBands, FiveGhz, TwoFourGhz };

class WizardTest : public ui_test::FormTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The daemon the monitor talks to: the simulated card, unless a test plays another backend.
    virtual void startCard();
    // Starts the form and waits until the adapter is open.
    void startForm();
    monitor::Wizard &wizard() { return *form->wizard; }
    int page() const { return form->state.currentPage; }
    // A click on a control with the pointer; after it the page must be laid out cleanly.
    void click(QWidget *control);
    void openProfiles();
    void newProfile();
    // Opens the drop-down list and picks an entry with the keys.
    void choose(QComboBox *list, int index);
    // The Link page's detail view, then its Save to Profile button.
    void saveToProfile();
    void next() { click(form->c.Img_Next); }
    void back() { click(form->c.Img_Back); }

    // Pages 3 and 4 filled the way a user does.
    void fillNamePage(const QString &name, Band band);
    void fillModePage(const QString &ssid, bool adHoc);
    // A new infrastructure DHCP profile through every page, stored, activated later.
    void makeProfile(const QString &name, const QString &ssid);
    // Page 6 with a static address typed into its twenty fields (empty texts stay empty).
    void fillStaticAddress(const std::array<QString, 5> &addresses);

    // `wlanreg query` of the stored profile's key; the command's output.
    std::string queryStoredProfile(const std::string &name, const std::string &value = "");
    std::string storedProfileList();
    WLAN_Profile_Ex readStoredProfile(const std::string &name);
    QString selectedProfileRow() const;
    QString label(const char *name) const;
    // Stores a profile through the store step, as import and save-to-profile do.
    void storeProfile(const WLAN_Profile_Ex &profile);

    std::unique_ptr<monitor::TMainFrm> form;
    std::vector<QString> questions;
    bool answerYes = true;
    std::optional<QString> typedName;  // the save-to-profile dialog's answer
    std::optional<QString> chosenFile; // the file dialogs' answer
    std::vector<QString> fileProposals;
};

} // namespace wizard_test
