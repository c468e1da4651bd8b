#include "adapter/adapter.h"

#include <utility>

#include <QTimer>

#include "base/time_scale.h"
#include "base/record_text_qt.h"
#include "base/ui_thread.h"
#include "base/wlan_ini.h"
#include "rules/record_text.h"
#include "rules/survey_table.h"

#include <algorithm>

namespace monitor {
namespace {

constexpr size_t kProfileListBuffer = 1024;
constexpr int kDriverPauseMs = 100;

} // namespace

Adapter::Adapter(MonitorState &state, AdapterLinkState &linkState, std::vector<std::string> librarySearchFolders)
    : state_(state),
      linkState_(linkState),
      library_(std::move(librarySearchFolders))
{
}

// Entry is a member pointer fixed at compile time, so a wrapper names its slot and the argument
// types are checked against the library's declaration. A nonzero result counts as success.
template <auto Entry, class... Args>
bool Adapter::call(Args... args)
{
    const AdapterEntryPoints *lib = callable();
    return lib && (lib->*Entry)(args...);
}

template <auto Entry, class... Args>
bool Adapter::callOptional(Args... args)
{
    const AdapterEntryPoints *lib = callable();
    return lib && lib->*Entry && (lib->*Entry)(args...);
}

const AdapterEntryPoints *Adapter::callable() const
{
    MONITOR_ASSERT_UI_THREAD("Adapter");
    if (inSurveyCall_ || !library_.bound())
        return nullptr;
    return &library_.entry();
}

void Adapter::WLAN_Exist(PresenceDone done)
{
    MONITOR_ASSERT_UI_THREAD("Adapter::WLAN_Exist");
    if (inSurveyCall_ || !library_.BindAdapterLibrary(kDeviceType))
        return done(false);
    checkingPresence_ = true;
    if (state_.closing) {
        emit descriptionRead(ShownText(TextOfField(device.cDescription)));
        return finishPresenceCheck(done, false);
    }
    library_.entry().WLAN_Close_Adapter(); // release an adapter an earlier check left open
    afterDriverPause(std::move(done), &Adapter::openFoundAdapter);
}

void Adapter::afterDriverPause(PresenceDone done, void (Adapter::*step)(PresenceDone &))
{
    QTimer::singleShot(ScaledMs(kDriverPauseMs), this, [this, done = std::move(done), step]() mutable {
        if (state_.closing) {
            checkingPresence_ = false;
            return;
        }
        if (inSurveyCall_)
            return afterDriverPause(std::move(done), step);
        (this->*step)(done);
    });
}

void Adapter::openFoundAdapter(PresenceDone &done)
{
    const bool opened = library_.entry().WLAN_Open_Adapter(&device) != 0;
    emit descriptionRead(ShownText(TextOfField(device.cDescription)));
    if (!opened)
        return finishPresenceCheck(done, false);
    afterDriverPause(std::move(done), &Adapter::matchOpenedAdapter);
}

void Adapter::matchOpenedAdapter(PresenceDone &done)
{
    const AdapterEntryPoints &lib = library_.entry();
    if (!MatchDeviceId(state_.configPath, TextOfField(device.cMatchingDeviceId))) {
        lib.WLAN_Close_Adapter();
        return finishPresenceCheck(done, false);
    }
    state_.deviceType = kDeviceType;
    linkState_.adapterOpened();
    finishPresenceCheck(done, lib.WLAN_Get_Info(&status) != 0);
}

void Adapter::finishPresenceCheck(const PresenceDone &done, bool present)
{
    checkingPresence_ = false;
    done(present);
}

bool Adapter::reopen() { return call<&AdapterEntryPoints::WLAN_Open_Adapter>(&device); }

void Adapter::close()
{
    if (inSurveyCall_) {
        closeAfterSurvey_ = true;
        return;
    }
    if (const AdapterEntryPoints *lib = callable())
        lib->WLAN_Close_Adapter();
}

bool Adapter::readStatus(WLAN_Info &record) { return call<&AdapterEntryPoints::WLAN_Get_Info>(&record); }

bool Adapter::readWep(WLAN_Wep_Info &wep) { return call<&AdapterEntryPoints::WLAN_Get_WEP_Info>(&wep); }

int Adapter::linkSpeed()
{
    const AdapterEntryPoints *lib = callable();
    return lib ? lib->WLAN_Get_Link_Speed() : -1;
}

uint32_t Adapter::joinReason()
{
    const AdapterEntryPoints *lib = callable();
    uint32_t reason = WLAN_JOIN_REASON_NONE;
    if (!lib || !lib->WLAN_Get_Join_Reason || !lib->WLAN_Get_Join_Reason(&reason))
        return WLAN_JOIN_REASON_NONE;
    return reason;
}

std::vector<WLAN_Survey_Security> Adapter::surveySecurity()
{
    std::vector<WLAN_Survey_Security> known(SURVEY_TABLE_CAPACITY);
    int32_t count = 0;
    if (!callOptional<&AdapterEntryPoints::WLAN_Get_Survey_Security>(known.data(), int32_t(known.size()), &count))
        count = 0;
    known.resize(size_t(std::clamp<int32_t>(count, 0, int32_t(known.size()))));
    return known;
}

std::optional<uint8_t> Adapter::linkSecurity()
{
    WLAN_Link_Security link{};
    link.cbSize = sizeof link;
    if (!callOptional<&AdapterEntryPoints::WLAN_Get_Link_Security>(&link))
        return std::nullopt;
    return link.Security;
}

bool Adapter::setPassPhrase(const WLAN_Pass_Phrase &passPhrase)
{
    return callOptional<&AdapterEntryPoints::WLAN_Set_Pass_Phrase>(&passPhrase);
}

bool Adapter::readPassPhrase(const std::string &profileName, WLAN_Pass_Phrase &passPhrase)
{
    passPhrase.cbSize = sizeof passPhrase;
    return callOptional<&AdapterEntryPoints::WLAN_Read_Pass_Phrase_From_Registry>(
        profileName.empty() ? nullptr : profileName.c_str(), &passPhrase);
}

bool Adapter::writePassPhrase(const std::string &profileName, const WLAN_Pass_Phrase &passPhrase)
{
    return callOptional<&AdapterEntryPoints::WLAN_Write_Pass_Phrase_To_Registry>(
        profileName.empty() ? nullptr : profileName.c_str(), &passPhrase);
}

bool Adapter::knowsSecurity() const
{
    const AdapterEntryPoints *lib = callable();
    return lib && lib->WLAN_Set_Pass_Phrase && lib->WLAN_Get_Survey_Security;
}

bool Adapter::readMac() { return call<&AdapterEntryPoints::WLAN_Get_Mac_Info>(mac); }

bool Adapter::setConfig(WLAN_Info &config) { return call<&AdapterEntryPoints::WLAN_Set_Config>(&config); }

bool Adapter::setWepConfig(const WLAN_Wep_Info &wep) { return call<&AdapterEntryPoints::WLAN_Set_WEP_Config>(&wep); }

bool Adapter::disconnect()
{
    const AdapterEntryPoints *lib = callable();
    return lib && lib->WLAN_Disconnect && lib->WLAN_Disconnect() != 0;
}

bool Adapter::readDriverSettings(WLAN_Profile &settings)
{
    return call<&AdapterEntryPoints::WLAN_Read_Setting_From_DriverRegistry>(&settings);
}

bool Adapter::writeDriverSettings(const WLAN_Profile &settings)
{
    return call<&AdapterEntryPoints::WLAN_Write_Setting_To_DriverRegistry>(&settings);
}

std::string Adapter::readProfileList()
{
    // Zero-filled, so a refused call yields empty text.
    char buffer[kProfileListBuffer] = {};
    if (const AdapterEntryPoints *lib = callable())
        lib->WLAN_Read_ProfileList(buffer);
    return TextOfField(buffer);
}

bool Adapter::writeProfileList(const std::string &text)
{
    return call<&AdapterEntryPoints::WLAN_Write_ProfileList>(text.c_str());
}

ProfileListUpdate Adapter::updateProfileList(const ProfileListChange &change)
{
    const AdapterEntryPoints *lib = callable();
    return lib ? UpdateProfileList(*lib, change) : ProfileListUpdate{};
}

bool Adapter::readProfile(WLAN_Profile &profile)
{
    return call<&AdapterEntryPoints::WLAN_Read_Setting_From_ProfileRegistry>(&profile);
}

bool Adapter::readProfile(WLAN_Profile_Ex &profile)
{
    return call<&AdapterEntryPoints::WLAN_Read_Setting_From_ProfileRegistry_Ex>(&profile);
}

bool Adapter::writeProfile(const WLAN_Profile_Ex &profile)
{
    return call<&AdapterEntryPoints::WLAN_Write_Setting_To_ProfileRegistry_Ex>(&profile);
}

bool Adapter::beginSurvey()
{
    MONITOR_ASSERT_UI_THREAD("Adapter::beginSurvey");
    // This flag spans the whole survey, while inSurveyCall_ covers only the library call. Between
    // scans other adapter calls still go out.
    if (surveyRunning_)
        return false;
    surveyRunning_ = true;
    return true;
}

void Adapter::endSurvey()
{
    surveyRunning_ = false;
    if (std::function<void()> action = std::exchange(afterSurvey_, nullptr))
        action();
}

void Adapter::afterSurvey(std::function<void()> action)
{
    if (surveyRunning_)
        afterSurvey_ = std::move(action);
    else
        action();
}

int Adapter::survey(WLAN_Survey_Entry *table, bool rescan)
{
    const AdapterEntryPoints *lib = callable();
    if (!lib)
        return 0;
    int32_t found = 0;
    // lib was fetched before the flag went up, because callable() returns null from here on. The
    // same pointer then serves the postponed close, which runs after the flag is down.
    inSurveyCall_ = true;
    lib->WLAN_Get_Site_Survey(table, &found, rescan ? 1 : 0);
    inSurveyCall_ = false;
    if (closeAfterSurvey_) {
        closeAfterSurvey_ = false;
        lib->WLAN_Close_Adapter();
    }
    return found;
}

} // namespace monitor
