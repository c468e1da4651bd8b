// The adapter library's connection to the daemon, which the library does not tell: the
// one connected local socket its open made, found among the process's open files.
#pragma once

#include <string>
#include <vector>

namespace wlanctl {

class AdapterConnection {
public:
    // Around the library's open of the adapter.
    void BeforeOpen();
    void AfterOpen();
    // The connection while it is open to the same peer; -1 otherwise (also when the
    // open made none, or more than one).
    int Fd() const;

private:
    std::vector<int> before_;
    int fd_ = -1;
    std::string peer_;
};

} // namespace wlanctl
