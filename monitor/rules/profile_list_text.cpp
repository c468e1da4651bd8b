#include "rules/profile_list_text.h"

#include "rules/profile_name_order.h"

#include <algorithm>

namespace monitor {
namespace {

// NUL is left out because it ends the list instead of separating items. Bytes from 0x80 up are not
// blanks either, whether char is signed or not.
bool IsSeparatorBlank(char c) { return c >= 1 && c <= 32; }

// The store's matching: ASCII letters without case, every other byte as it is.
char FoldedAsStored(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A quoted item from the opening quote at text[pos]; pos ends after the closing quote.
std::string QuotedItem(std::string_view text, size_t &pos)
{
    std::string item;
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != '"') {
            item += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
            // A doubled quote stands for one: "a""b" yields a"b. Without a closing quote the item
            // runs to the end of the text.
            item += '"';
            ++pos;
        } else {
            ++pos;
            break;
        }
    }
    return item;
}

void SkipBlanks(std::string_view text, size_t &pos)
{
    while (pos < text.size() && IsSeparatorBlank(text[pos]))
        ++pos;
}

bool HasControlCharacter(std::string_view name)
{
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

} // namespace

std::vector<std::string> SplitProfileListText(std::string_view text)
{
    std::vector<std::string> names;
    size_t pos = 0;
    SkipBlanks(text, pos);
    // Each round consumes something, so the loop ends: an unquoted item can be empty only at a
    // comma, which is then stepped over. Thus a,,b gives three names with an empty one in the
    // middle, while a trailing comma adds none.
    while (pos < text.size() && text[pos] != '\0') {
        if (text[pos] == '"') {
            names.push_back(QuotedItem(text, pos));
        } else {
            const size_t start = pos;
            while (pos < text.size() && !IsSeparatorBlank(text[pos]) && text[pos] != ',' && text[pos] != '\0')
                ++pos;
            names.emplace_back(text.substr(start, pos - start));
        }
        // The comma is optional after an item, so unquoted words parted by a blank become separate
        // names.
        SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            SkipBlanks(text, pos);
        }
    }
    return names;
}

std::string BuildProfileListText(const std::vector<std::string> &names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "\"" : ",\"") + names[i] + "\"";
    return text;
}

std::string ProfileListTextToStore(const std::vector<std::string> &names) { return BuildProfileListText(names) + " "; }

bool SameProfileName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return FoldedAsStored(x) == FoldedAsStored(y); });
}

std::optional<std::string> ListedProfileName(const std::vector<std::string> &rowNames, std::string_view name)
{
    const auto listed = std::find_if(rowNames.begin(), rowNames.end(),
                                     [name](const std::string &row) { return SameProfileName(row, name); });
    if (listed == rowNames.end())
        return std::nullopt;
    return *listed;
}

std::vector<std::string> ProfileListViewNames(std::string_view text)
{
    std::vector<std::string> sorted = SplitProfileListText(text);
    const ProfileNameOrder order;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&order](const std::string &a, const std::string &b) { return order.before(a, b); });
    std::vector<std::string> rows;
    const auto isDefault = [](const std::string &name) { return SameProfileName(name, kDefaultProfileName); };
    if (std::any_of(sorted.begin(), sorted.end(), isDefault)) {
        rows.emplace_back(kDefaultProfileName);
        std::erase_if(sorted, isDefault);
    }
    // Merged as the store matches names (ASCII letters without case), which need not
    // be the locale's idea of equal letters: every stored profile keeps its row.
    for (const std::string &name : sorted)
        if (!ListedProfileName(rows, name))
            rows.push_back(name);
    return rows;
}

std::string DefaultWriteListText(std::string_view storedText, std::string_view defaultName)
{
    const std::vector<std::string> old = SplitProfileListText(storedText);
    // With "Home","default","Work" stored and Default as the name, the result is
    // "Default","Home","Work". An empty stored list gives just the quoted default name.
    std::string text = "\"" + std::string(defaultName) + (old.empty() ? "\"" : "\",");
    for (size_t i = 0; i < old.size(); ++i) {
        if (SameProfileName(old[i], defaultName))
            continue;
        text += "\"" + old[i] + (i + 1 < old.size() ? "\"," : "\"");
    }
    return text;
}

// The comparison is strict to leave a byte for the terminator: 259 characters fit, 260 do not.
bool FitsProfileListReadLimit(std::string_view text) { return text.size() < kProfileListReadLimit; }

std::optional<std::string> ProfileListTextAfterAdding(const std::vector<std::string> &rowNames, std::string_view name)
{
    // This match is exact, so a name that differs from a row only in letter case is still
    // appended.
    if (std::find(rowNames.begin(), rowNames.end(), name) != rowNames.end())
        return std::nullopt;
    std::string text;
    for (const std::string &row : rowNames)
        text += "\"" + row + "\",";
    return text + "\"" + std::string(name) + "\" ";
}

std::optional<std::string> ProfileListTextAfterRemoving(std::string_view storedText, std::string_view rowName)
{
    std::vector<std::string> rows = ProfileListViewNames(storedText);
    if (std::erase(rows, rowName) == 0)
        return std::nullopt;
    return ProfileListTextToStore(rows);
}

std::string ProfileNameRefusal(const std::vector<std::string> &rowNames, std::string_view name)
{
    const std::string quoted = "\"" + std::string(name) + "\"";
    if (name.empty())
        return "A profile needs a name.";
    if (name.find('"') != std::string_view::npos)
        return "The profile name " + quoted + " contains a double quote, which a profile name cannot hold.";
    if (name.find('\\') != std::string_view::npos)
        return "The profile name " + quoted + " contains a backslash, which a profile name cannot hold.";
    // This message leaves the name out, so the control character does not end up in the text
    // shown.
    if (HasControlCharacter(name))
        return "The profile name contains a control character, which a profile name cannot hold.";
    // Each name costs its length plus three bytes for quotes and a comma or the final blank:
    // Default and Home take 10 + 7 = 17. A name already listed gives no new text and so skips the
    // size check.
    const std::optional<std::string> grown = ProfileListTextAfterAdding(rowNames, name);
    if (grown && !FitsProfileListReadLimit(*grown))
        return "There is no room for the profile " + quoted +
               " in the profile list. Please delete a profile or choose a shorter name.";
    return "";
}

std::string OverwriteProfileQuestion(std::string_view storedName)
{
    return "A profile named \"" + std::string(storedName) + "\" already exists. Do you want to replace it?";
}

std::string DeleteProfileQuestion(std::string_view name)
{
    return "Do you want to delete the profile \"" + std::string(name) + "\"?";
}

} // namespace monitor
