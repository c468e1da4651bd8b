#include "app/start_options.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace monitor {
namespace {

constexpr char kUsage[] =
    "usage: qrx72db [-q | -o | --help | --version]\n"
    "\n"
    "The wireless adapter monitor: it lives in the notification area, shows the wireless link, lists\n"
    "the networks in range and joins one, and keeps connection profiles. One monitor runs per user;\n"
    "a second start ends at once.\n"
    "\n"
    "  -q         ask the running monitor to quit\n"
    "  -o         accepted, no effect\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "It needs a desktop session (a display). wlanctl(1) does the same from a shell; see also\n"
    "qrx72db(1), wlandrv(1).\n";

// The context's texts point at literals, which live as long as the program.
struct HeldMessage {
    QtMsgType type;
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

[[noreturn]] void SayNoDisplay()
{
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) {
        std::fputs("qrx72db: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start the monitor in a "
                   "desktop session\n",
                   stderr);
    } else {
        // The toolkit's first word names the display it tried.
        const QString cause = heldMessages.empty() ? QString() : heldMessages.front().text;
        std::fprintf(stderr, "qrx72db: cannot open the display (%s)\n", qPrintable(cause));
    }
    std::fflush(stderr);
    std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        SayNoDisplay();
    heldMessages.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::optional<int> AnswerInformationRequest(int argc, char **argv)
{
    if (argc < 2)
        return std::nullopt;
    const char *first = argv[1];
    if (strcasecmp(first, "--help") == 0 || strcasecmp(first, "-h") == 0) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (strcasecmp(first, "--version") == 0) {
        std::puts("qrx72db " WLAN_VERSION);
        return 0;
    }
    return std::nullopt;
}

DisplayGuard::DisplayGuard()
    : previous_(qInstallMessageHandler(HoldMessage))
{
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previous_);
    for (const HeldMessage &message : std::exchange(heldMessages, {}))
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
}

} // namespace monitor
