// The sound server check: a named server, the user's socket, the system's socket.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ui/sound_server.h"

namespace {

namespace fs = std::filesystem;

// A listening-capable socket file at `path` (bound, never accepted on).
int BindSocket(const fs::path &path)
{
    fs::create_directories(path.parent_path());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the last byte is never copied to, so the path stays
    // terminated; a longer path would be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file, which outlives the descriptor until the folder is removed. If
    // socket fails, its negative result is returned as it is, so the caller sees either failure as
    // a value below 0.
    if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The sockets never listen, so a connection to them would be refused: the check has to go by the
// kind of file. A plain file at pulse/native does not count, and a named server counts without a
// socket.
TEST(SoundServer, FoundByNameOrSocketOnly)
{
    char pattern[] = "/tmp/sound-server-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    const fs::path withServer = root / "with", withFile = root / "file", empty = root / "empty";
    const int user = BindSocket(withServer / "pulse" / "native");
    const int system = BindSocket(root / "system" / "native");
    ASSERT_GE(user, 0);
    ASSERT_GE(system, 0);
    fs::create_directories(withFile / "pulse");
    std::ofstream(withFile / "pulse" / "native") << "not a socket";
    fs::create_directories(empty);
    // Nothing is created at the first path, so in the cases that use it the system socket cannot
    // hide the result of the other two inputs.
    const std::string noSystem = (root / "none").string(), systemSocket = (root / "system" / "native").string();

    struct Case {
        std::string pulseServer, runtimeDir, systemSocket;
        bool present;
    };
    const Case cases[] = {
        {"", withServer.string(), noSystem, true}, {"", withFile.string(), noSystem, false},
        {"", empty.string(), noSystem, false},     {"", "", noSystem, false},
        {"", empty.string(), systemSocket, true},  {"tcp:sound.example:4713", empty.string(), noSystem, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(monitor::SoundServerPresent(c.pulseServer, c.runtimeDir, c.systemSocket), c.present)
            << "server '" << c.pulseServer << "', runtime '" << c.runtimeDir << "', system " << c.systemSocket;
    close(user);
    close(system);
    fs::remove_all(root);
}

} // namespace
