// The daemon's single-threaded poll() loop: the listening socket, its clients,
// the card's timers (and what else it waits on) and the event subscribers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "card.h"
#include "status_page_writer.h"

namespace wlandrv {

class Server {
public:
    Server(Card &card, std::string socketPath)
        : card_(card),
          path_(std::move(socketPath))
    {
    }
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Makes the socket folder (0700, ours), refuses to start over a live daemon and
    // listens under a temporary name, so no client finds the socket too early.
    bool listen(std::string *error);
    // Moves the socket to its real name once the card is ready.
    bool publish(std::string *error);
    // Serves until `stopFd` becomes readable (a signalfd) ; returns the exit code.
    int run(int stopFd);

private:
    struct Client {
        int fd = -1;
        proto::FrameReader reader;
        std::vector<uint8_t> out;
        bool subscriber = false;
        bool drop = false;
        bool pageDue = false;                          // the status page's descriptor goes with out's first byte
        Clock::time_point lastFrame;                   // connected, or its last whole frame
        std::optional<Clock::time_point> frameStarted; // the unfinished frame's first bytes
    };

    Card &card_;
    std::string path_;
    std::string boundPath_;
    int listenFd_ = -1;
    std::vector<Client> clients_;
    StatusPageWriter statusPage_;

    void accept();
    void refuse(int fd, const std::string &why);
    bool makeRoom();
    std::optional<Clock::time_point> nextFrameDeadline() const;
    void dropStalledFrames();
    void receive(Client &c);
    void handle(Client &c, const proto::Frame &frame);
    void handOutStatusPage(Client &c, const proto::Frame &frame);
    void flush(Client &c);
    void queue(Client &c, uint16_t command, const std::vector<uint8_t> &payload);
    void publishEvents();
    void closeDropped();
};

} // namespace wlandrv
