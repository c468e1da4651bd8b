/*
 * Binds the key library on first use and turns a pass phrase into key digits. GenerateKeys binds
 * by itself, so callers need no set-up call.
 */
#include "profiles/wep_key_library.h"

#include <dlfcn.h>

#include <array>
#include <cstring>

#include "base/library_loader.h"

namespace monitor {
namespace {

constexpr size_t kKeyTextSize = 260;

} // namespace

bool WepKeyLibrary::BindWepKeyLibrary()
{
    if (bound_)
        return true;
    void *module = LoadLibraryFrom(folders_(), "libvorwep.so");
    if (!module)
        return false;
    init_ = reinterpret_cast<InitFunction>(dlsym(module, "Wep_Init"));
    generate_ = reinterpret_cast<GenerateFunction>(dlsym(module, "Wep_GenWepKeys"));
    // Wep_Encrypt and Wep_Decrypt are only checked for presence. While one entry is missing,
    // bound_ stays false and the next call tries again.
    bound_ = init_ && generate_ && dlsym(module, "Wep_Encrypt") && dlsym(module, "Wep_Decrypt");
    return bound_;
}

std::optional<std::string> WepKeyLibrary::GenerateKeys(const std::string &passPhrase, int keyLength)
{
    if (!BindWepKeyLibrary() || !init_())
        return std::nullopt;
    std::array<char, kKeyTextSize> buffer{};
    // The whole phrase, bounded by the buffer and its terminating zero.
    std::memcpy(buffer.data(), passPhrase.data(), std::min(passPhrase.size(), buffer.size() - 1));
    std::array<char, kKeyTextSize> output{};
    generate_(buffer.data(), keyLength, output.data());
    // Ends the text inside the buffer even if the library wrote no terminating zero.
    output.back() = '\0';
    return std::string(output.data());
}

} // namespace monitor
