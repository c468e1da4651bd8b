// A tiny HTTP server on 127.0.0.1 for probe tests: it answers every connection with a
// fixed reply (or keeps silent) and records the requests it read.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    // reply empty: accept connections but never answer.
    explicit LoopbackHttpServer(std::string reply);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer &) = delete;
    LoopbackHttpServer &operator=(const LoopbackHttpServer &) = delete;

    uint16_t port() const { return port_; }
    std::string url(const std::string &path = "/") const;
    std::vector<std::string> requests() const;

private:
    void Serve();
    void Answer(int connection);

    std::string reply_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> heldOpen_;
    std::thread thread_;
};

// A loopback port nothing listens on (bound once, then closed).
uint16_t ClosedLoopbackPort();
