// Version resource files as the version lookup reads them, every entry queried. A
// resource that reads and can be written must read back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "version_resource.h"

namespace {

// Entries are compared by position, so a written resource that keeps the strings but changes their
// order counts as different. Checking the sizes first keeps the index within b.strings.
bool Same(const win32::VersionResource &a, const win32::VersionResource &b)
{
    if (a.language != b.language || a.codePage != b.codePage || a.strings.size() != b.strings.size())
        return false;
    for (size_t i = 0; i < a.strings.size(); ++i)
        if (a.strings[i].block != b.strings[i].block || a.strings[i].name != b.strings[i].name ||
            a.strings[i].text != b.strings[i].text)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    win32::VersionResource res;
    if (!win32::GetFileVersionInfo(fuzzsupport::WriteInput("driver.ver", data, size), &res))
        return 0;
    const void *value = nullptr;
    uint32_t length = 0;
    // The result is ignored because an input need not answer this query; the call only has to
    // survive it.
    win32::VerQueryValue(res, "\\VarFileInfo\\Translation", &value, &length);
    // Each entry that was read must be found by the path built from its own block and name. Only
    // success is checked, not which text comes back.
    for (const win32::VersionStringEntry &entry : res.strings)
        if (!win32::VerQueryValue(res, "\\StringFileInfo\\" + entry.block + "\\" + entry.name, &value, &length)) {
            std::fprintf(stderr, "entry %s\\%s cannot be queried\n", entry.block.c_str(), entry.name.c_str());
            std::abort();
        }
    std::string text;
    win32::VersionResource again;
    // A refusal to write is no failure: && then skips the parse, and text is read back only after
    // a successful write.
    if (win32::FormatVersionResource(res, &text) && (!win32::ParseVersionResource(text, &again) || !Same(res, again))) {
        std::fputs("the written resource does not read back\n", stderr);
        std::abort();
    }
    return 0;
}
