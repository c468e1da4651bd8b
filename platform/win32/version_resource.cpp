/*
 * Loads, queries and stores version resources on disk, leaving the text format itself to
 * ParseVersionResource and FormatVersionResource. Loading reads a regular file up to the size
 * limit and hands the text to the parser; a query then returns pointers into the filled resource,
 * which must outlive them. Storing writes a temporary file beside the target and renames it over
 * the old one, so a reader meets the old or the new content.
 */
#include "version_resource.h"

#include <atomic>
#include <bit>
#include <cstddef>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <strings.h>
#include <type_traits>
#include <unistd.h>

namespace win32 {
namespace {

// The translation sub-block points at the resource's own language and code page.
static_assert(std::is_standard_layout_v<VersionResource>);
static_assert(offsetof(VersionResource, language) == 0 && offsetof(VersionResource, codePage) == 2);
// VerQueryValue hands out these four bytes as they lie in memory, so the little-endian pair it
// promises needs a little-endian host.
static_assert(std::endian::native == std::endian::little);

// One leading backslash is skipped and empty parts are kept, so a trailing backslash adds an empty
// part and changes the count that VerQueryValue checks.
std::vector<std::string> SplitSubBlock(const std::string &subBlock)
{
    std::vector<std::string> parts;
    size_t start = subBlock.empty() || subBlock[0] != '\\' ? 0 : 1;
    while (start <= subBlock.size()) {
        size_t end = subBlock.find('\\', start);
        if (end == std::string::npos)
            end = subBlock.size();
        parts.push_back(subBlock.substr(start, end - start));
        // When no backslash is left, end equals the size, so start becomes size + 1 and the loop
        // ends.
        start = end + 1;
    }
    return parts;
}

bool SameName(const std::string &a, const char *b) { return strcasecmp(a.c_str(), b) == 0; }

// A name of its own for every write, so concurrent writers never share a half-written file.
std::string TemporaryName(const std::string &path)
{
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(getpid()) + "." + std::to_string(counter.fetch_add(1));
}

} // namespace

bool GetFileVersionInfo(const std::string &path, VersionResource *out)
{
    std::error_code error;
    // Only plain files: a pipe or device at that path would block or never end.
    if (out == nullptr || !std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // One byte beyond the limit is requested, so an over-long file arrives as 65537 bytes and the
    // parser refuses it instead of seeing a cut but valid text.
    std::string text(kMaxVersionFileSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail flags but not bad, so it passes here.
    if (file.bad())
        return false;
    text.resize(static_cast<size_t>(file.gcount()));
    return ParseVersionResource(text, out);
}

bool VerQueryValue(const VersionResource &res, const std::string &subBlock, const void **data, uint32_t *length)
{
    if (data == nullptr || length == nullptr)
        return false;
    const std::vector<std::string> parts = SplitSubBlock(subBlock);
    if (parts.size() == 2 && SameName(parts[0], "VarFileInfo") && SameName(parts[1], "Translation")) {
        *data = reinterpret_cast<const unsigned char *>(&res);
        *length = 4;
        return true;
    }
    if (parts.size() != 3 || !SameName(parts[0], "StringFileInfo"))
        return false;
    for (const VersionStringEntry &entry : res.strings) {
        if (SameName(entry.block, parts[1].c_str()) && SameName(entry.name, parts[2].c_str())) {
            *data = entry.text.c_str();
            *length = static_cast<uint32_t>(entry.text.size() + 1);
            return true;
        }
    }
    return false;
}

bool WriteVersionResource(const std::string &path, const VersionResource &res, std::string *cause)
{
    std::string ignored;
    std::string &why = cause ? *cause : ignored;
    std::string text;
    if (path.empty()) {
        why = "no file name";
        return false;
    }
    if (!FormatVersionResource(res, &text)) {
        why = "an entry the version resource format cannot hold (a line break, control character or over-long line)";
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code error;
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), error);
    if (error) {
        why = error.message();
        return false;
    }
    const std::string temporary = TemporaryName(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing now makes a full disk show up before the rename replaces the old file.
        file.flush();
        if (!file) {
            why = std::strerror(errno);
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        // The message is taken before remove, which overwrites error.
        why = error.message();
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

uint16_t GetUserDefaultLangID() { return 0x0409; }

} // namespace win32
