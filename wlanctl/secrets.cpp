/*
 * Returns an option's value as given, or one line from standard input for "-".
 */
#include "secrets.h"

#include <iostream>

#include "failure.h"

namespace wlanctl {

std::string SecretValue(const std::string &option, const std::string &given)
{
    if (given != "-")
        return given;
    std::string line;
    if (!std::getline(std::cin, line))
        UsageFail(option + " -: nothing on standard input");
    // Drops the carriage return that getline leaves from a CRLF line end.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace wlanctl
