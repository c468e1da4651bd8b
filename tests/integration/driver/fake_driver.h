// A stand-in daemon for the client's side of the status page: it opens any card and
// answers every NDIS query from its socket with kSocketAnswer, and treats StatusPage as
// told — as a daemon from before the page (the connection dropped), one without a page
// (refused), or one that hands out the page it is given.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace drvtest {

class FakeDriver {
public:
    enum class PageMode { Drop, Refuse, Hand };
    static constexpr uint32_t kSocketAnswer = 7;
    static constexpr uint32_t kGeneration = 3;

    // Serves at $WLAN_DRIVER (the caller points it at a private folder); pageFd is handed
    // out (and closed by the caller) in Hand mode.
    FakeDriver(PageMode mode, int pageFd = -1);
    ~FakeDriver();
    FakeDriver(const FakeDriver &) = delete;
    FakeDriver &operator=(const FakeDriver &) = delete;

    bool listening() const { return listenFd_ >= 0; }
    // NDIS requests that came over the socket.
    int socketRequests() const { return requests_; }

private:
    PageMode mode_;
    int pageFd_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    std::atomic<int> requests_{0};
    std::thread thread_;

    void serve();
    // false: the connection is to be closed.
    bool answer(int fd, uint16_t command);
};

} // namespace drvtest
