// The text form of version resources (see version_resource.h).
#include "version_resource.h"

#include <cstdio>
#include <strings.h>

namespace win32 {
namespace {

constexpr char kHeader[] = "VERSIONINFO 1";
constexpr char kTranslation[] = "Translation ";
// The escaped backslash is one character, so this prefix is 15 long and the block starts at index
// 15.
constexpr char kStringFileInfo[] = "StringFileInfo\\";

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsControl(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, so UTF-8
    // text would be refused without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool IsHexText(const std::string &text, size_t digits)
{
    if (text.size() != digits)
        return false;
    for (char c : text) {
        if (!IsHexDigit(c))
            return false;
    }
    return true;
}

std::string Upper(std::string text)
{
    for (char &c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// A blank would end the name early when the line is read back, and a backslash would add a part
// that VerQueryValue's three-part lookup cannot match.
bool ValidName(const std::string &name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        if (IsControl(c) || c == ' ' || c == '\\')
            return false;
    }
    return true;
}

// Empty text passes, but a tab does not; a line break would split the entry in two.
bool ValidText(const std::string &text)
{
    for (char c : text) {
        if (IsControl(c))
            return false;
    }
    return true;
}

bool SameEntry(const VersionStringEntry &a, const VersionStringEntry &b)
{
    return strcasecmp(a.block.c_str(), b.block.c_str()) == 0 && strcasecmp(a.name.c_str(), b.name.c_str()) == 0;
}

// Used for both directions, so what is written can be read back. Each entry is compared with the
// ones before it: "040904b0" with "FileVersion" repeats "040904B0" with "fileversion".
bool ValidEntries(const std::vector<VersionStringEntry> &entries)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        const VersionStringEntry &entry = entries[i];
        if (!IsHexText(entry.block, 8) || !ValidName(entry.name) || !ValidText(entry.text))
            return false;
        for (size_t j = 0; j < i; ++j) {
            if (SameEntry(entries[j], entry))
                return false;
        }
    }
    return true;
}

std::string EntryLine(const VersionStringEntry &entry)
{
    return kStringFileInfo + Upper(entry.block) + "\\" + entry.name + " " + entry.text;
}

// "Translation 0409 04B0" has a prefix of 12, the language at 12 to 15, a blank at 16 and the code
// page at 17 to 20. The exact size of 21 is checked before index 16 is read.
bool ParseTranslation(const std::string &line, VersionResource *res)
{
    const size_t prefix = sizeof(kTranslation) - 1;
    if (line.compare(0, prefix, kTranslation) != 0 || line.size() != prefix + 9 || line[prefix + 4] != ' ')
        return false;
    const std::string language = line.substr(prefix, 4);
    const std::string codePage = line.substr(prefix + 5, 4);
    // With four hex digits assured, stoul can neither throw nor accept a sign or "0x".
    if (!IsHexText(language, 4) || !IsHexText(codePage, 4))
        return false;
    res->language = static_cast<uint16_t>(std::stoul(language, nullptr, 16));
    res->codePage = static_cast<uint16_t>(std::stoul(codePage, nullptr, 16));
    return true;
}

bool ParseEntry(const std::string &line, VersionStringEntry *entry)
{
    const size_t prefix = sizeof(kStringFileInfo) - 1;
    if (line.compare(0, prefix, kStringFileInfo) != 0 || line.size() < prefix + 9 || line[prefix + 8] != '\\')
        return false;
    const size_t blank = line.find(' ', prefix + 9);
    if (blank == std::string::npos)
        return false;
    entry->block = Upper(line.substr(prefix, 8));
    entry->name = line.substr(prefix + 9, blank - prefix - 9);
    entry->text = line.substr(blank + 1);
    return IsHexText(entry->block, 8) && ValidName(entry->name) && ValidText(entry->text);
}

// The non-blank lines of the text, each without its line end; false when one is too long.
bool SplitLines(const std::string &text, std::vector<std::string> *lines)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // The "\r" goes before the length check, so it does not count towards the limit.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxVersionLineLength)
            return false;
        if (!line.empty())
            lines->push_back(std::move(line));
        start = end + 1;
    }
    return true;
}

} // namespace

bool FormatVersionResource(const VersionResource &res, std::string *text)
{
    if (text == nullptr || !ValidEntries(res.strings))
        return false;
    char translation[32];
    // The 12-character prefix, two groups of four digits, a blank and the terminating zero take 22
    // of the 32 bytes.
    std::snprintf(translation, sizeof translation, "%s%04X %04X", kTranslation, res.language, res.codePage);
    std::string result = std::string(kHeader) + "\n" + translation + "\n";
    for (const VersionStringEntry &entry : res.strings) {
        const std::string line = EntryLine(entry);
        // The length is taken without "\n", just as SplitLines measures it.
        if (line.size() > kMaxVersionLineLength)
            return false;
        result += line + "\n";
    }
    if (result.size() > kMaxVersionFileSize)
        return false;
    *text = std::move(result);
    return true;
}

bool ParseVersionResource(const std::string &text, VersionResource *out)
{
    std::vector<std::string> lines;
    if (out == nullptr || text.size() > kMaxVersionFileSize || !SplitLines(text, &lines))
        return false;
    if (lines.size() < 2 || lines[0] != kHeader)
        return false;
    // A local resource is filled first, so *out keeps its old content when a later line is
    // refused.
    VersionResource res;
    if (!ParseTranslation(lines[1], &res))
        return false;
    for (size_t i = 2; i < lines.size(); ++i) {
        VersionStringEntry entry;
        if (!ParseEntry(lines[i], &entry))
            return false;
        res.strings.push_back(std::move(entry));
    }
    // ParseEntry sees one line at a time; repeated entries only show up here.
    if (!ValidEntries(res.strings))
        return false;
    *out = std::move(res);
    return true;
}

} // namespace win32
