// What the program answers before it opens a window: --help and --version, and a
// display it cannot open said in one line (exit 1) instead of the toolkit's abort.
#pragma once

#include <QtGlobal>

#include <optional>

namespace monitor {

// The exit code when the first argument asks for the usage or the version (printed on
// standard output); nothing for a start.
std::optional<int> AnswerInformationRequest(int argc, char **argv);

// While it lives, the toolkit's messages are held; should the toolkit find no display
// to connect to (a fatal message), the program says so and ends with exit code 1. At
// the end of its life the held messages go on to the handler that was there before.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;

private:
    QtMessageHandler previous_;
};

} // namespace monitor
