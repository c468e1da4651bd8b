#include "command_line.h"

#include <charconv>

#include "failure.h"

namespace wlanctl {

std::optional<std::string> CommandLine::value(const std::string &option) const
{
    const auto found = values.find(option);
    if (found == values.end())
        return std::nullopt;
    return found->second;
}

CommandLine ParseCommandLine(const std::vector<std::string> &words, const OptionSpec &spec)
{
    CommandLine line;
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &word = words[i];
        if (!optionsEnded && word == "-h") {
            line.help = true;
            continue;
        }
        if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
            line.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (name == "--json" || name == "--help" || spec.switches.count(name)) {
            if (equals != std::string::npos)
                UsageFail(name + " takes no value");
            if (name == "--json")
                line.json = true;
            else if (name == "--help")
                line.help = true;
            else
                line.switches.insert(name);
        } else if (spec.valued.count(name)) {
            if (equals != std::string::npos)
                line.values[name] = word.substr(equals + 1);
            else if (i + 1 < words.size())
                line.values[name] = words[++i];
            else
                UsageFail(name + " needs a value");
        } else {
            UsageFail("unknown option " + name);
        }
    }
    return line;
}

int IntegerOption(const std::string &option, const std::string &text, int min, int max)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses trailing text, as in "12x", and a number too large for int comes back
    // as an error.
    if (error != std::errc() || end != text.data() + text.size() || number < min || number > max)
        UsageFail(option + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                  ", not \"" + text + "\"");
    return number;
}

} // namespace wlanctl
