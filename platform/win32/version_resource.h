// Version resources of files, kept in a small text file of their own:
//
//   VERSIONINFO 1
//   Translation 0409 04B0
//   StringFileInfo\040904B0\FileVersion 2.3.0.26
//
// Lines: the header "VERSIONINFO 1", one "Translation <language> <codepage>" line (four
// hex digits each), then any number of "StringFileInfo\<block>\<Name> <text>" entries,
// <block> being eight hex digits (language and code page). A name has no blanks or "\";
// the text is the rest of the line and holds no control characters. Hex digits may be
// either case; block and name are matched without regard to case and may not repeat.
// Lines end in "\n" (a "\r" before it is dropped), blank lines are ignored, a line is at
// most kMaxVersionLineLength bytes and the file at most kMaxVersionFileSize bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

constexpr size_t kMaxVersionLineLength = 1024;
constexpr size_t kMaxVersionFileSize = 64 * 1024;

struct VersionStringEntry {
    std::string block; // eight hex digits, e.g. "040904B0"
    std::string name;  // e.g. "FileVersion"
    std::string text;
};

struct VersionResource {
    uint16_t language = 0x0409;
    uint16_t codePage = 0x04B0;
    std::vector<VersionStringEntry> strings;
};

// "Get the version block": false when the file is missing or not in the format.
bool GetFileVersionInfo(const std::string &path, VersionResource *out);

// "Query a sub-block by name": "\VarFileInfo\Translation" gives 4 bytes (language
// then code page, little-endian u16 each); "\StringFileInfo\<block>\<Name>" gives the
// text with its terminating zero, the length counting that zero. Names match without
// regard to case. The pointer stays valid while the resource lives unchanged.
bool VerQueryValue(const VersionResource &res, const std::string &subBlock, const void **data, uint32_t *length);

// Writes the resource file (used by the simulated driver), creating missing folders and
// replacing an old file in one step. False on an I/O error or an entry the format
// cannot hold; *cause (when given) then says which.
bool WriteVersionResource(const std::string &path, const VersionResource &res, std::string *cause = nullptr);

// The text form of a resource and back; the file functions use these.
bool FormatVersionResource(const VersionResource &res, std::string *text);
bool ParseVersionResource(const std::string &text, VersionResource *out);

// The user's default language identifier (0x0409).
uint16_t GetUserDefaultLangID();

} // namespace win32
