// Joining a network: from a survey row (with the WEP prompt and the static-address
// question) or from a stored profile, the TCP/IP worker's pass, and the connection
// check that marks the joined row.
#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/pass_phrase_prompt.h"
#include "network/wep_prompt_form.h"
#include "rules/survey_rows.h"
#include "tcpip/apply_tcpip.h"
#include "wlan_security.h"

namespace monitor {

class LinkIcon;
class LinkPage;
class PollTick;
class ProfileListPage;
class SurveyFollow;
class SurveyPage;
struct SurveyRow;
class WorkerThread;
struct MonitorContext;

class Connector {
public:
    Connector(MonitorContext &ctx, SurveyPage &survey, ProfileListPage &profiles, SurveyFollow &follow, PollTick &poll,
              LinkPage &linkPage, LinkIcon &linkIcon);

    // Connects the buttons and the list's connect action.
    void Install();
    // Gives the TCP/IP worker its pass (the worker is created by FormCreate).
    void installWorker();

    void Connections_ConnectBtnClick();
    void Profile_ConnectBtnClick();
    void ConnectToAP(bool fromProfile);
    void ConnectCheckTimerTimer();
    // Joins a network that does not announce its name, by the name the person types.
    void Connections_HiddenBtnClick();
    // Leaves the joined network (where the adapter library can).
    void Btn_DisconnectClick();

    // The WEP prompt: given the row's band letter, returns whether it was accepted and
    // fills the WEP settings. Replaceable so tests can answer it.
    using WepPrompt =
        std::function<bool(const std::string &bandLetter, const std::string &networkName, WLAN_Wep_Info &wep)>;
    WepPrompt wepPrompt;
    // The pass-phrase prompt: given the network's name and kind, the pass phrase on OK.
    // Replaceable so tests can answer it.
    using PassPhraseAsk = std::function<std::optional<std::string>(const std::string &name, uint8_t security)>;
    PassPhraseAsk passPhrasePrompt;
    // The static-address question: true for "Yes". Replaceable so tests can answer it.
    std::function<bool(const QString &text, const QString &caption)> askQuestion;

    // Created with the form, lives until the program ends.
    std::unique_ptr<TSiteSurveyWEPFrm> wepForm;
    std::unique_ptr<PassPhrasePrompt> passPhraseForm;

    bool wepPromptAccepted = false;
    WLAN_Wep_Info wepPromptResult{};
    // The pass phrase the next join from the list uses (security 0: none).
    WLAN_Pass_Phrase joinPassPhrase{};
    HeldTcpIp heldTcpIp;

private:
    void connectFromProfile(WLAN_Profile_Ex &record, const std::string &profileName);
    void connectFromSurvey(WLAN_Profile_Ex &record, const SurveyRow &row);
    void switchToDhcp(WLAN_Profile_Ex &record, const WLAN_Ip_Address_Info &cardIp);
    void applyDirect(WLAN_Profile_Ex &record);
    void startTcpIpWorker();
    void tcpIpPass(WorkerThread &self);
    void showNotConnected();
    // Asks for a row's key: WEP prompt, pass-phrase prompt or the refusal; false: no join.
    bool askForKey(const SurveyRow &chosen);
    bool askPassPhrase(const std::string &name, uint8_t security, WLAN_Pass_Phrase &passPhrase);
    // The pass phrase of a join: to the card now and to the driver key (none clears both).
    void applyPassPhrase(const WLAN_Pass_Phrase &passPhrase, bool toCard);
    void readMac();

    MonitorContext &ctx_;
    SurveyPage &survey_;
    ProfileListPage &profiles_;
    SurveyFollow &follow_;
    PollTick &poll_;
    LinkPage &linkPage_;
    LinkIcon &linkIcon_;
    std::atomic<bool> passDone_{false}; // a pass ran: the next resume re-enables the poll first
};

} // namespace monitor
