// A command's arguments: positional words, options with a value and plain switches.
// Every command takes --json and --help (also -h).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wlanctl {

struct OptionSpec {
    std::set<std::string> switches; // e.g. "--rescan"
    std::set<std::string> valued;   // e.g. "--key" (also written "--key=HEX")
};

struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> switches;
    bool json = false;
    bool help = false;

    bool has(const std::string &option) const { return switches.count(option) || values.count(option); }
    std::optional<std::string> value(const std::string &option) const;
};

// Throws a usage failure for an unknown option or one without its value; "--" ends
// the options.
CommandLine ParseCommandLine(const std::vector<std::string> &words, const OptionSpec &spec);

// A whole number within [min, max] for an option's value, or a usage failure.
int IntegerOption(const std::string &option, const std::string &text, int min, int max);

} // namespace wlanctl
