#include "secrets.h"

#include <iostream>

#include "failure.h"

namespace wlanctl {

std::string SecretValue(const std::string &option, const std::string &given)
{
    if (given != "-")
        return given;
    // One line, read a byte at a time up to the limit: an endless input is refused, not kept.
    std::string line;
    int c = std::cin.get();
    if (c == EOF)
        UsageFail(option + " -: nothing on standard input");
    for (; c != EOF && c != '\n'; c = std::cin.get()) {
        if (line.size() == kMaxSecretBytes)
            UsageFail(option + " -: the line on standard input is longer than " + std::to_string(kMaxSecretBytes) +
                      " bytes");
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace wlanctl
