#include "bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wlanfiles {

std::string Cause(int error) { return std::strerror(error); }

ReadResult ReadRegularFile(const std::string &path, size_t limit, Links links)
{
    ReadResult result;
    auto fail = [&](const std::string &cause) {
        result.text.clear();
        result.error = cause;
        return result;
    };
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return fail(errno == ELOOP && links == Links::Refuse ? "is a symbolic link" : Cause(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(Cause(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return fail("is larger than " + std::to_string(limit) + " bytes");
    }
    // One byte past the limit tells a file that grew meanwhile.
    result.text.resize(limit + 1);
    size_t done = 0;
    while (done < result.text.size()) {
        const ssize_t n = ::read(fd, result.text.data() + done, result.text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return fail(Cause(error));
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > limit)
        return fail("is larger than " + std::to_string(limit) + " bytes");
    result.text.resize(done);
    return result;
}

} // namespace wlanfiles
