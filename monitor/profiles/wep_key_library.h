// The pass-phrase key library (libvorwep.so), bound once on first use and never released.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace monitor {

class WepKeyLibrary {
public:
    // Folders searched in order, asked for at the first use (the program folder is known
    // only after start-up); "" stands for the system's library search path.
    using Folders = std::function<std::vector<std::string>()>;
    explicit WepKeyLibrary(Folders folders)
        : folders_(std::move(folders))
    {
    }

    // Loads the library and resolves its four entry points; true when all are there.
    bool BindWepKeyLibrary();
    // The four keys of keyLength bytes as the library writes them (hex digits, key k at
    // character 2 * keyLength * k); nothing when the library is missing or not ready.
    std::optional<std::string> GenerateKeys(const std::string &passPhrase, int keyLength);

private:
    using InitFunction = unsigned char (*)();
    using GenerateFunction = unsigned (*)(const char *, int, char *);

    Folders folders_;
    InitFunction init_ = nullptr;
    GenerateFunction generate_ = nullptr;
    bool bound_ = false;
};

} // namespace monitor
