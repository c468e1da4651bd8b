// How a command ends early: exit code 1 (failed: not found, refused, time-out) or 2
// (usage), with the one line main prints on standard error.
#pragma once

#include <stdexcept>
#include <string>

namespace wlanctl {

enum ExitCode { kExitDone = 0, kExitFailed = 1, kExitUsage = 2 };

class CommandFailure : public std::runtime_error {
public:
    CommandFailure(ExitCode code, const std::string &message)
        : std::runtime_error(message),
          code_(code)
    {
    }
    ExitCode code() const { return code_; }

private:
    ExitCode code_;
};

[[noreturn]] inline void Fail(const std::string &message) { throw CommandFailure(kExitFailed, message); }

[[noreturn]] inline void UsageFail(const std::string &message) { throw CommandFailure(kExitUsage, message); }

} // namespace wlanctl
