// Reading and writing the values of one key with the store's rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry_settings.h"
#include "text_copy.h"

namespace taminab {

// Reads values of one key with the two absence rules of the store.
class ValueReader {
public:
    explicit ValueReader(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    bool Text(const std::string &name, std::string *text) const { return ReadRegistryText(keyPath_, name, text); }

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
    std::string keyPath_;
};

// Writes values of one key; remembers whether every one was stored.
class ValueWriter {
public:
    explicit ValueWriter(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    void Text(const std::string &name, std::string_view text)
    {
        ok_ = WriteRegistryText(keyPath_, name, std::string(text)) && ok_;
    }
    void Number(const std::string &name, long number) { Text(name, std::to_string(number)); }

    bool ok() const { return ok_; }

private:
    std::string keyPath_;
    bool ok_ = true;
};

} // namespace taminab
