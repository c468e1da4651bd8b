#include "rules/survey_rows.h"

#include "rules/profile_list_text.h"
#include "rules/security_kinds.h"
#include "rules/survey_text.h"

namespace monitor {

namespace {

struct RowFacts {
    std::string name;
    int band;
    uint8_t signal;
    const uint8_t *bssid;
    bool infrastructure;
    uint8_t security;
    int channel;
    std::string bandWord;
};

SurveyRow MakeRow(const RowFacts &facts, const std::string &timeText)
{
    SurveyRow row;
    const std::string bssid = BssidText(facts.bssid);
    row.caption = facts.name;
    row.subItems[SURVEY_COL_BAND] = BandLetter(facts.band);
    row.subItems[SURVEY_COL_SIGNAL] = SignalWord(facts.signal);
    row.subItems[SURVEY_COL_BSSID] = bssid;
    row.subItems[SURVEY_COL_INFRA] = facts.infrastructure ? "1" : "0";
    row.subItems[SURVEY_COL_PRIVACY] = facts.security != WLAN_SECURITY_OPEN ? "1" : "0";
    row.subItems[SURVEY_COL_CHANNEL] = std::to_string(facts.channel);
    row.picture = SurveyPicture(facts.infrastructure, facts.security);
    row.tooltip = SurveyTooltip(facts.name, facts.infrastructure, facts.security, bssid);
    row.detail = SurveyDetailText(facts.name, facts.infrastructure, facts.channel, facts.security, bssid, timeText,
                                  facts.bandWord);
    row.security = facts.security;
    return row;
}

} // namespace

SurveyRow MakeSurveyRow(const WLAN_Survey_Entry &entry, const std::string &timeText,
                        const std::vector<WLAN_Survey_Security> &security)
{
    return MakeRow({SsidText(entry.SSID, entry.SSID_length), entry.Band, entry.Signal, entry.BSSID,
                    entry.Infrastructure != 0, EntrySecurity(entry, security), entry.Channel,
                    SurveyBandWord(entry.Band)},
                   timeText);
}

SurveyRow MakeLinkRow(const WLAN_Info &info, const WLAN_Wep_Info &wep, const std::string &timeText,
                      std::optional<uint8_t> security)
{
    const uint8_t kind = security.value_or(wep.EncryptionLevel != 0 ? WLAN_SECURITY_WEP : WLAN_SECURITY_OPEN);
    const int bandLow = info.NetBand & 0xFF;
    return MakeRow({SsidText(info.SSID, info.SSID_length), bandLow, info.SignalStrength, info.BSSID,
                    info.OperatingModeID != 0, kind, info.Channel, LinkBandWord(bandLow)},
                   timeText);
}

std::vector<SurveyRow> BuildSurveyRows(const WLAN_Survey_Entry *table, int count, const std::string &timeText,
                                       const std::vector<WLAN_Survey_Security> &security)
{
    std::vector<SurveyRow> rows;
    for (int i = 0; i < count; ++i)
        if (!IsBlankName(SsidText(table[i].SSID, table[i].SSID_length)))
            rows.push_back(MakeSurveyRow(table[i], timeText, security));
    return rows;
}

std::optional<SurveyDetailLabels> DetailLabelsOf(const std::string &detail)
{
    const std::vector<std::string> items = SplitProfileListText(detail);
    if (items.empty())
        return std::nullopt;
    const auto item = [&](size_t i) { return i < items.size() ? items[i] : std::string(); };
    // Item 0 is the network name and item 6 the band word; neither has a label here. Items absent
    // from a shorter text become empty labels.
    return SurveyDetailLabels{item(1), item(2), item(3), item(4), item(5)};
}

bool SurveyConnectBlocked(int winVersion, bool wzcRunning, bool adapterOpen)
{
    // With version 6 a running service blocks even when the adapter is open; for other versions
    // wzcRunning has no effect.
    if (winVersion == 6 && wzcRunning)
        return true;
    return !adapterOpen;
}

} // namespace monitor
