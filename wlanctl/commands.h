// The commands of wlanctl: each turns its command line into one result document (or
// ends with a failure), using one session with the monitor's library and settings.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "output.h"
#include "session.h"

namespace wlanctl {

struct Command {
    const char *name;
    const char *usage; // the synopsis after "wlanctl"
    const char *help;  // what --help prints below the synopsis
    OptionSpec options;
    Document (*run)(const CommandLine &line, Session &session);
    const char *summary; // one line for the overview
};

const std::vector<Command> &Commands();

Document RunStatus(const CommandLine &line, Session &session);
Document RunSurvey(const CommandLine &line, Session &session);
Document RunConnect(const CommandLine &line, Session &session);
Document RunProfile(const CommandLine &line, Session &session);
Document RunDefault(const CommandLine &line, Session &session);
Document RunDisconnect(const CommandLine &line, Session &session);

// The screen text of a record's bytes (UTF-8, else Latin-1), as the window shows it.
std::string Shown(const std::string &bytes);

// An access point's or card's address as wlandrv and the system's tools write it:
// "00:0C:41:A0:00:01".
std::string AddressText(const uint8_t address[6]);

// No more than `count` positional words (a usage failure otherwise).
void ExpectPositional(const CommandLine &line, size_t count, const char *what);

} // namespace wlanctl
