// Version resources of files, kept in a small text format beside nothing else:
//
//   VERSIONINFO 1
//   Translation 0409 04B0
//   StringFileInfo\040904B0\FileVersion 2.3.0.26
//
// Lines: the header, one Translation line (language and code page, four hex digits
// each), then any number of "StringFileInfo\<lang><codepage>\<Name> <text>" entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

struct VersionStringEntry {
    std::string block;  // eight hex digits, e.g. "040904B0"
    std::string name;   // e.g. "FileVersion"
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
// text with its terminating zero. The pointer stays valid while the resource lives.
bool VerQueryValue(const VersionResource &res, const std::string &subBlock, const void **data,
                   uint32_t *length);

// Writes the resource file (used by the simulated driver). False on an I/O error.
bool WriteVersionResource(const std::string &path, const VersionResource &res);

// The user's default language identifier (0x0409).
uint16_t GetUserDefaultLangID();

} // namespace win32
