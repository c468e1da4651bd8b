// Reading and writing the values of one key with the store's rules: a reader looks
// at the values of one snapshot, a writer adds its values to a batch.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry_settings.h"
#include "text_copy.h"

namespace taminab {

// Reads values of one key with the two absence rules of the store.
class ValueReader {
public:
    explicit ValueReader(std::vector<wlanreg::Value> values)
        : values_(std::move(values))
    {
    }

    bool Text(const std::string &name, std::string *text) const
    {
        const wlanreg::Value *value = wlanreg::findValue(values_, name);
        if (value == nullptr) {
            text->clear();
            return false;
        }
        return StoredValueText(*value, text);
    }

    // Absent reads as 0.
    long Number(const std::string &name) const
    {
        std::string text;
        Text(name, &text);
        return RegistryNumber(text);
    }

    // Absent gives nothing: the field keeps its previous content.
    std::optional<long> NumberIfPresent(const std::string &name) const
    {
        std::string text;
        if (!Text(name, &text))
            return std::nullopt;
        return RegistryNumber(text);
    }

    template <size_t N>
    void TextIfPresent(const std::string &name, char (&field)[N]) const
    {
        std::string text;
        if (Text(name, &text))
            CopyText(field, text);
    }

private:
    std::vector<wlanreg::Value> values_;
};

// Adds values of one key to a batch, which WriteSettings stores.
class ValueWriter {
public:
    ValueWriter(wlanreg::WriteBatch *batch, std::string keyPath)
        : batch_(batch),
          keyPath_(std::move(keyPath))
    {
    }

    void Text(const std::string &name, std::string_view text)
    {
        AddRegistryText(batch_, keyPath_, name, std::string(text));
    }
    void Number(const std::string &name, long number) { Text(name, std::to_string(number)); }

private:
    wlanreg::WriteBatch *batch_;
    std::string keyPath_;
};

// The WEP read: fills `wep` from the values "CardCfgId", "privacyInvoked", "defaultkey",
// "keyLength0".."keyLength3" and "key0".."key3" of the target, deciphering the keys with
// the stored "CardCfgId" text. With "privacyInvoked" 0 only EncryptionLevel is set (0).
void ReadWepSettings(const ValueReader &target, WLAN_Wep_Info *wep);

// The WEP write: "CardCfgId" (the default key text), "defaultkey", then per key index the
// enciphered key and its length (empty and 0 without encryption).
void WriteWepSettings(ValueWriter *target, const WLAN_Wep_Info &wep);

} // namespace taminab
