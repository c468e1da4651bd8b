// wlanctl: the monitor's status, survey, connect and profiles from a shell.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "failure.h"
#include "terminal_text.h"

namespace {

using namespace wlanctl;

constexpr size_t kSummaryColumn = 16;

void PrintOverview(std::ostream &out)
{
    out << "usage: wlanctl COMMAND [OPTIONS]\n\ncommands:\n";
    for (const Command &command : Commands())
        out << "  " << command.name << std::string(kSummaryColumn - std::strlen(command.name), ' ') << command.summary
            << '\n';
    out << "\nsynopses:\n";
    for (const Command &command : Commands())
        out << "  wlanctl " << command.usage << '\n';
    out << "\n'wlanctl COMMAND --help' describes a command; 'wlanctl --version' gives the version.\n"
           "Exit codes: 0 done, 1 failed, 2 usage.\n";
}

// apply-default's former name keeps working.
std::string CurrentName(const std::string &name) { return name == "default" ? "apply-default" : name; }

const Command *FindCommand(const std::string &name)
{
    for (const Command &command : Commands())
        if (CurrentName(name) == command.name)
            return &command;
    return nullptr;
}

int Run(const std::vector<std::string> &words)
{
    if (words.empty())
        UsageFail("no command given (wlanctl --help lists them)");
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintOverview(std::cout);
        return kExitDone;
    }
    if (words[0] == "--version") {
        std::cout << "wlanctl " WLAN_VERSION "\n";
        return kExitDone;
    }
    const Command *command = FindCommand(words[0]);
    if (!command)
        UsageFail("unknown command \"" + words[0] + "\" (wlanctl --help lists them)");
    const CommandLine line = ParseCommandLine({words.begin() + 1, words.end()}, command->options);
    if (line.help) {
        std::cout << "usage: wlanctl " << command->usage << "\n\n" << command->help << '\n';
        return kExitDone;
    }
    Session session;
    PrintDocument(std::cout, command->run(line, session), line.json);
    return kExitDone;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return Run({argv + 1, argv + argc});
    } catch (const CommandFailure &failure) {
        std::cerr << "wlanctl: " << wlanfiles::TerminalText(failure.what()) << '\n';
        return failure.code();
    } catch (const std::exception &error) {
        std::cerr << "wlanctl: " << wlanfiles::TerminalText(error.what()) << '\n';
        return kExitFailed;
    }
}
