#pragma once

// Reading an input whole, for the programs of the distribution. A path may
// name a device, a FIFO or a directory where a file is expected: a device
// never ends and a FIFO blocks until a writer comes, so only a regular file
// is read, and never beyond the size it had when it was opened.

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace distribution {

struct ReadFault {
    enum Kind { cannot_open, not_regular, cannot_read } kind;
    std::string reason; // the system's reason, or what the path names instead of a file
};

namespace detail {

inline std::string system_reason(int error) { return std::error_code(error, std::generic_category()).message(); }

inline std::optional<ReadFault> irregular(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    const char* what = S_ISDIR(mode) ? "a directory"
        : S_ISFIFO(mode)             ? "a FIFO"
        : S_ISCHR(mode)              ? "a character device"
        : S_ISBLK(mode)              ? "a block device"
        : S_ISSOCK(mode)             ? "a socket"
                                     : "not a file";
    return ReadFault { ReadFault::not_regular, what };
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd(fd)
    {
    }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

} // namespace detail

// The whole content of the regular file `path` in `text`, or why not.
inline std::optional<ReadFault> read_regular_file(const std::string& path, std::string& text)
{
    text.clear();
    struct stat status { };
    // The type is known before opening: opening a FIFO would wait for a writer.
    if (::stat(path.c_str(), &status) != 0)
        return ReadFault { ReadFault::cannot_open, detail::system_reason(errno) };
    if (auto fault = detail::irregular(status.st_mode))
        return fault;
    // Should the path be swapped for a FIFO after the check, a non-blocking
    // open still returns and the second check refuses it.
    const detail::Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0)
        return ReadFault { ReadFault::cannot_open, detail::system_reason(errno) };
    if (::fstat(file.fd, &status) != 0)
        return ReadFault { ReadFault::cannot_read, detail::system_reason(errno) };
    if (auto fault = detail::irregular(status.st_mode))
        return fault;
    const auto size = static_cast<std::size_t>(status.st_size);
    text.resize(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file.fd, text.data() + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadFault { ReadFault::cannot_read, detail::system_reason(errno) };
        if (n == 0)
            break; // the file shrank while being read
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    return std::nullopt;
}

} // namespace distribution
