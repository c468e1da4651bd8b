#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzzsupport {

namespace {

std::string MakePrivateFolder()
{
    // Memory-backed when the system has it: the readers open their input as a file on
    // every run, which costs milliseconds on a disk.
    std::error_code ignored;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ignored)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "wlan-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("fuzz target: cannot make its private folder");
        std::abort();
    }
    setenv("XDG_STATE_HOME", pattern.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    setenv("WLAN_REGISTRY", (pattern + "/registry.db").c_str(), 1);
    setenv("windir", (pattern + "/windows").c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(PrivateFolder(), ignored);
    });
    return pattern;
}

} // namespace

const std::string &PrivateFolder()
{
    // Never destroyed: the removal at exit runs after the static destructors.
    static const std::string &folder = *new std::string(MakePrivateFolder());
    return folder;
}

std::string WriteInput(const std::string &name, const uint8_t *data, size_t size)
{
    const std::string path = PrivateFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz target: cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

} // namespace fuzzsupport
