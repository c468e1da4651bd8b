// The adapter as the monitor sees it, and the one owner of the adapter library: the
// library keeps one request block for one caller, so only the user-interface thread
// calls it (debug builds assert it), through the typed methods below. Worker threads get
// the records they need handed in.
//
// The site survey's call waits for the scan while it processes events, and what those
// events run may ask the adapter again: such a nested call is refused without reaching
// the library (it fails, as an unbound adapter does), and a close asked for meanwhile
// is carried out once the survey's call has returned.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "adapter/adapter_library.h"
#include "adapter/profile_list_update.h"
#include "adapter/adapter_link_state.h"
#include "rules/monitor_state.h"

namespace monitor {

class Adapter : public QObject {
    Q_OBJECT
public:
    static constexpr int kDeviceType = 3; // the only type the presence test tries

    Adapter(MonitorState &state, AdapterLinkState &linkState, std::vector<std::string> librarySearchFolders);

    using PresenceDone = std::function<void(bool present)>;
    // The presence test: `done` gets true when a supported adapter is present, open,
    // accepted by WLAN.INI and its first status read succeeded. Sets deviceType,
    // adapterOpen and the application title (the adapter's description, empty when none
    // opened). The driver's two pauses are timer steps: a step due while the survey's call
    // waits runs after it, and a check the monitor's end overtakes is dropped.
    void WLAN_Exist(PresenceDone done);
    bool checkingPresence() const { return checkingPresence_; }
    bool bound() const { return library_.bound(); }

    // Opens the device found by WLAN_Exist again; closes it.
    bool reopen();
    void close();

    bool readStatus(WLAN_Info &status);
    bool readWep(WLAN_Wep_Info &wep);
    // The link speed in 100 kbit/s; -1 when it cannot be read.
    int linkSpeed();
    // WPA2/WPA3 (extension exports; without them every one fails and changes nothing).
    // The security of the access points the last survey heard, by BSSID; empty without.
    std::vector<WLAN_Survey_Security> surveySecurity();
    // The link's security kind; nothing when the library cannot tell.
    std::optional<uint8_t> linkSecurity();
    bool setPassPhrase(const WLAN_Pass_Phrase &passPhrase);
    // A profile's pass phrase, or the driver key's for an empty name.
    bool readPassPhrase(const std::string &profileName, WLAN_Pass_Phrase &passPhrase);
    bool writePassPhrase(const std::string &profileName, const WLAN_Pass_Phrase &passPhrase);
    bool knowsSecurity() const;

    // Why the card's last join failed (WLAN_JOIN_REASON_*); none when the library or
    // its driver cannot tell.
    uint32_t joinReason();
    // Reads the adapter's MAC address into `mac`.
    bool readMac();
    // The library normalises the record in place.
    bool setConfig(WLAN_Info &config);
    bool setWepConfig(const WLAN_Wep_Info &wep);
    // The extension the library may lack: leaving the joined network.
    bool canDisconnect() const { return library_.bound() && library_.entry().WLAN_Disconnect != nullptr; }
    bool disconnect();
    bool readDriverSettings(WLAN_Profile &settings);
    bool writeDriverSettings(const WLAN_Profile &settings);

    // The stored profile list text; empty when it cannot be read.
    std::string readProfileList();
    bool writeProfileList(const std::string &text);
    // One read-modify-write of the list text (UpdateProfileList); not stored when the
    // library is not callable.
    ProfileListUpdate updateProfileList(const ProfileListChange &change);
    // The profile named in the record's cProfileName.
    bool readProfile(WLAN_Profile &profile);
    bool readProfile(WLAN_Profile_Ex &profile);
    bool writeProfile(const WLAN_Profile_Ex &profile);

    // A site survey runs from beginSurvey to endSurvey (false: one runs already); its
    // scan fills the table and gives the number of entries (0 when it failed).
    bool beginSurvey();
    void endSurvey();
    // Runs the action once no survey runs: now, or when the running one ends (a later
    // request replaces an earlier one still waiting).
    void afterSurvey(std::function<void()> action);
    bool surveyRunning() const { return surveyRunning_; }
    int survey(WLAN_Survey_Entry *table, bool rescan);
    // True while the survey's call to the library waits for its scan.
    bool waitingForSurvey() const { return inSurveyCall_; }

    WLAN_Device device{};
    uint8_t mac[6]{};
    WLAN_Info status{};

signals:
    // The adapter's description (the application title), empty when none opened.
    void descriptionRead(const QString &description);

private:
    // The entry points when a call may go to the library now.
    const AdapterEntryPoints *callable() const;
    // A call of an entry point returning success; false when it may not go out now.
    template <auto Entry, class... Args>
    bool call(Args... args);
    // The same for an extension entry point, false when the library lacks it.
    template <auto Entry, class... Args>
    bool callOptional(Args... args);

    // The steps of WLAN_Exist after its pauses.
    void afterDriverPause(PresenceDone done, void (Adapter::*step)(PresenceDone &));
    void openFoundAdapter(PresenceDone &done);
    void matchOpenedAdapter(PresenceDone &done);
    void finishPresenceCheck(const PresenceDone &done, bool present);

    MonitorState &state_;
    AdapterLinkState &linkState_;
    AdapterLibrary library_;
    bool surveyRunning_ = false;
    bool inSurveyCall_ = false;
    bool closeAfterSurvey_ = false;
    bool checkingPresence_ = false;
    std::function<void()> afterSurvey_;
};

} // namespace monitor
