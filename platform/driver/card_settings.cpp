#include "card_settings.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "hex_text.h"
#include "key_protect.h"
#include "pass_phrase_values.h"
#include "wlan_security.h"

namespace wlandrv {

namespace {

// Keeps references to the store and the key text, so both must outlive the reader.
class KeyReader {
public:
    KeyReader(wlanreg::Store &store, const std::string &key)
        : store_(store),
          key_(key)
    {
    }

    std::optional<std::string> text(const char *name) const
    {
        wlanreg::Value v;
        if (store_.queryValue(wlanreg::Root::LocalMachine, key_, name, &v) != wlanreg::ERROR_SUCCESS)
            return std::nullopt;
        // A DWORD becomes decimal text, so a stored number 2 and a stored text "2" read alike.
        if (v.type == wlanreg::REG_DWORD && v.data.size() == 4) {
            uint32_t n;
            std::memcpy(&n, v.data.data(), 4);
            return std::to_string(n);
        }
        std::string s(v.data.begin(), v.data.end());
        // Cuts at the first NUL; without one, find gives npos and the whole text stays.
        return s.substr(0, s.find('\0'));
    }
    std::optional<long> number(const char *name) const
    {
        auto t = text(name);
        if (!t)
            return std::nullopt;
        // Text without leading digits gives 0, not nullopt, so callers' defaults apply only when
        // the value could not be read.
        return std::strtol(t->c_str(), nullptr, 10);
    }

private:
    wlanreg::Store &store_;
    const std::string &key_;
};

// The ad hoc channel texts: "clist" carries a band letter before the frequency.
uint32_t adhocFrequency(const KeyReader &reg, int variant, uint16_t netBand)
{
    const uint8_t low = netBand & 0xFF;
    // Only the low byte counts: 4, 8 or 12 reads "AdHocChannel" unless the variant is 2, while the
    // default band 15 reads "clist".
    const bool whole = variant != 2 && (low == 4 || low == 8 || low == 12);
    std::string t = reg.text(whole ? "AdHocChannel" : "clist").value_or("");
    // The empty case is kept apart because substr(1) throws on an empty string.
    if (!whole)
        t = t.empty() ? t : t.substr(1);
    if (t.empty() || t.size() > 4)
        return 0;
    const long mhz = std::strtol(t.c_str(), nullptr, 10);
    // A frequency without an index becomes 0, the same result as for a missing or overlong text.
    return WLAN_ChannelFrequencyIndex(static_cast<uint32_t>(mhz)) >= 0 ? static_cast<uint32_t>(mhz) : 0;
}

void readKeys(const KeyReader &reg, StationConfig *config)
{
    config->wepEnabled = reg.number("privacyInvoked").value_or(0) != 0;
    config->txKey = static_cast<uint32_t>(reg.number("defaultkey").value_or(0));
    const std::string cardCfgId = reg.text("CardCfgId").value_or("");
    for (int i = 0; i < 4; ++i) {
        const std::string index = std::to_string(i);
        const long length = reg.number(("keyLength" + index).c_str()).value_or(0);
        // Cleared before the checks, so a slot with another length or a failed decipher ends up
        // empty and not with an old key.
        config->keys[i].clear();
        // Lengths are in key bytes, so a 5 byte key is 10 hex digits once deciphered.
        if (length != 5 && length != 13 && length != 16)
            continue;
        std::string plainHex;
        const std::string stored = reg.text(("key" + index).c_str()).value_or("");
        if (keyprotect::DecipherKeyHex(cardCfgId, stored, static_cast<int>(length), &plainHex))
            config->keys[i] = keyprotect::HexToBytes(plainHex);
    }
}

// The pass phrase beside the WEP values, enciphered with the same "CardCfgId".
void readPassPhrase(const KeyReader &reg, StationConfig *config)
{
    config->security = 0;
    config->passPhrase.clear();
    const long security = reg.number(keyprotect::kPassPhraseSecurityValue).value_or(0);
    const long length = reg.number(keyprotect::kPassPhraseLengthValue).value_or(0);
    if (!WLAN_SecurityUsesPassPhrase(static_cast<uint32_t>(security)) || length < 1 || length > WLAN_PASS_PHRASE_MAX)
        return;
    std::string plainHex;
    if (!keyprotect::DecipherKeyHex(reg.text("CardCfgId").value_or(""),
                                    reg.text(keyprotect::kPassPhraseKeyValue).value_or(""), static_cast<int>(length),
                                    &plainHex))
        return;
    std::vector<uint8_t> bytes = keyprotect::HexToBytes(plainHex);
    config->security = static_cast<uint8_t>(security);
    config->passPhrase.assign(bytes.begin(), bytes.end());
    explicit_bzero(plainHex.data(), plainHex.size());
    explicit_bzero(bytes.data(), bytes.size());
}

} // namespace

StationConfig readCardSettings(wlanreg::Store &store, const std::string &adapterKey, int variant)
{
    const KeyReader reg(store, adapterKey);
    StationConfig config;
    config.infrastructure = reg.number("bssType").value_or(1) != 2;
    std::string ssid = reg.text("ssid").value_or("");
    config.ssid = ssid.substr(0, WLAN_SSID_MAX);
    config.netBand = static_cast<uint16_t>(reg.number("NetBand").value_or(15));
    config.turbo = (config.netBand & WLAN_BAND_A_TURBO) != 0;
    config.powerMode = static_cast<uint32_t>(reg.number("SleepMode").value_or(0));
    config.adhocFrequency = adhocFrequency(reg, variant, config.netBand);
    config.radioOn = reg.number("radioEnable").value_or(1) != 0;
    readKeys(reg, &config);
    readPassPhrase(reg, &config);
    return config;
}

} // namespace wlandrv
