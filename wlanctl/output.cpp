#include "output.h"

#include "terminal_text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wlanctl {
namespace {

std::string ScalarText(const Document &value)
{
    if (value.is_string())
        return wlanfiles::TerminalText(value.get<std::string>());
    if (value.is_boolean())
        return value.get<bool>() ? "yes" : "no";
    if (value.is_null()) // not known, or left to the card
        return "--";
    return value.dump();
}

// "access_point" reads "Access point", "ip_address" "IP address", "dns2" "DNS 2",
// "rate_mbps" "Rate (Mbit/s)".
std::string Label(const std::string &key)
{
    static const std::pair<const char *, const char *> kAcronyms[] = {
        {"ip", "IP"},         {"dns", "DNS"},     {"dns2", "DNS 2"},  {"dhcp", "DHCP"},
        {"ssid", "SSID"},     {"bssid", "BSSID"}, {"wep", "WEP"},     {"mac", "MAC"},
        {"mbps", "(Mbit/s)"}, {"mhz", "(MHz)"},   {"percent", "(%)"}, {"tcpip", "TCP/IP"}};
    std::string label;
    size_t start = 0;
    while (start <= key.size()) {
        const size_t end = std::min(key.find('_', start), key.size());
        std::string word = key.substr(start, end - start);
        for (const auto &[lower, upper] : kAcronyms)
            if (word == lower)
                word = upper;
        label += (label.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label;
}

void PrintTable(std::ostream &out, const Document &rows)
{
    if (rows.empty())
        return;
    // The first row sets the columns: a later row without one of these keys gets an empty cell,
    // and a key found only in later rows is not printed.
    std::vector<std::string> keys;
    for (const auto &[key, value] : rows.front().items())
        keys.push_back(key);
    std::vector<std::vector<std::string>> cells{{}};
    for (const std::string &key : keys) {
        std::string heading = key;
        std::transform(heading.begin(), heading.end(), heading.begin(), ::toupper);
        cells.front().push_back(heading);
    }
    for (const Document &row : rows) {
        cells.emplace_back();
        for (const std::string &key : keys)
            cells.back().push_back(row.contains(key) ? ScalarText(row[key]) : "");
    }
    std::vector<size_t> widths(keys.size(), 0);
    for (const auto &line : cells)
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    for (const auto &line : cells) {
        std::string text;
        // A cell is padded to its column's width plus two: 3 bytes in a column of width 7 get 6
        // spaces. The last cell gets no padding, so lines do not end in filler.
        for (size_t i = 0; i < line.size(); ++i)
            text += i + 1 < line.size() ? line[i] + std::string(widths[i] - line[i].size() + 2, ' ') : line[i];
        out << text << '\n';
    }
}

void PrintObject(std::ostream &out, const Document &object)
{
    for (const auto &[key, value] : object.items()) {
        if (value.is_array() && !value.empty() && value.front().is_object()) {
            PrintTable(out, value);
        } else if (value.is_array()) {
            for (const Document &item : value)
                out << ScalarText(item) << '\n';
        } else if (value.is_object()) {
            PrintObject(out, value);
        } else {
            out << Label(key) << ": " << ScalarText(value) << '\n';
        }
    }
}

} // namespace

void PrintDocument(std::ostream &out, const Document &document, bool json)
{
    // Texts are valid UTF-8 already (names as the window shows them, paths with escapes);
    // JSON escapes every control character exactly.
    if (json)
        out << document.dump(2, ' ', false, Document::error_handler_t::replace) << '\n';
    else
        PrintObject(out, document);
}

} // namespace wlanctl
