/*
 * Writes a tree of keys and values as .reg text: a header, then for each key a bracketed line, its
 * value lines and a blank line, in the order of the tree. REG_SZ data becomes quoted text only
 * when that text leads back to the same stored bytes, and hex digits otherwise.
 */
#include "reg_text.h"

#include <algorithm>
#include <cstdio>

namespace wlanreg {

namespace {
std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        // These two are also the only characters the parser accepts after a backslash: C:\x is
        // written as "C:\\x".
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + '"';
}

std::string hexList(const std::vector<uint8_t> &data)
{
    std::string out;
    char pair[4];
    for (size_t i = 0; i < data.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02x", data[i]);
        out += (i ? "," : "") + std::string(pair);
    }
    return out;
}

// The text whose stored bytes (textValueData) are exactly this data, when there is one
// that fits on a line.
bool asPlainText(const std::vector<uint8_t> &data, std::string *text)
{
    // One zero byte is how an empty text is stored, so it becomes "". Data of no bytes at all has
    // no text form and ends up as hex(1): with nothing behind it.
    if (data == std::vector<uint8_t>{0}) {
        text->clear();
        return true;
    }
    const bool plain = !data.empty() && std::none_of(data.begin(), data.end(),
                                                     [](uint8_t b) { return b == 0 || b == '\r' || b == '\n'; });
    if (plain)
        text->assign(data.begin(), data.end());
    return plain;
}

std::string dataText(const Value &value)
{
    std::string text;
    switch (value.type) {
    case REG_SZ:
        return asPlainText(value.data, &text) ? quoted(text) : "hex(1):" + hexList(value.data);
    case REG_EXPAND_SZ:
        return "hex(2):" + hexList(value.data);
    case REG_DWORD: {
        char number[16];
        // Low byte first: 01 02 00 00 gives dword:00000201. The top byte is widened before its
        // shift, as an int could overflow into its sign bit.
        const uint32_t dword =
            value.data[0] | value.data[1] << 8 | value.data[2] << 16 | static_cast<uint32_t>(value.data[3]) << 24;
        std::snprintf(number, sizeof number, "dword:%08x", dword);
        return number;
    }
    default:
        return "hex:" + hexList(value.data);
    }
}
} // namespace

std::string formatRegText(const std::vector<KeyValues> &tree)
{
    std::string out = "Windows Registry Editor Version 5.00\n\n";
    for (const KeyValues &key : tree) {
        out += "[" + std::string(rootName(key.root)) + (key.key.empty() ? "" : "\\" + key.key) + "]\n";
        for (const Value &value : key.values)
            out += (value.name.empty() ? "@" : quoted(value.name)) + "=" + dataText(value) + "\n";
        out += "\n";
    }
    return out;
}

} // namespace wlanreg
