// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileAccess.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellorin {
namespace {

constexpr const char* notRegular = "not a regular file";

std::string errnoText(int error) {
    return std::strerror(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads to the end of the file, at most maxBytes + 1 bytes so that a larger
// file shows as one.
FileBytes readToEnd(int fd, std::size_t maxBytes, std::string first = {}) {
    std::string content = std::move(first);
    char buffer[65536];
    while (content.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {{}, errnoText(errno)};
        }
        if (n == 0) {
            return {std::move(content), {}};
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return {{}, "File too large"};
}

// A FIFO or pipe is read only when something writes into it already: with
// no writer a read ends at once, where a blocking open would wait for ever.
FileBytes readPipe(int fd, std::size_t maxBytes) {
    char buffer[4096];
    ssize_t n = 0;
    do {
        n = ::read(fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    if (n == 0) {
        return {{}, notRegular};
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        return {{}, errnoText(errno)};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        return {{}, errnoText(errno)};
    }
    return readToEnd(fd, maxBytes, n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "");
}

// Opens path for reading without waiting and without opening a device: the
// descriptor and what it is, or -1 and the reason.
int openWithoutWaiting(const std::string& path, struct stat& info, std::string& error) {
    // A device is not even opened: for some, opening does something.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode) &&
        !S_ISDIR(before.st_mode) && !S_ISFIFO(before.st_mode)) {
        error = notRegular;
        return -1;
    }
    // Without O_NONBLOCK, opening a FIFO nobody writes to never returns.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A socket, or a device without its driver, cannot be opened at all.
        error = errno == ENXIO ? notRegular : errnoText(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        error = errnoText(errno);
        ::close(fd);
        return -1;
    }
    if (S_ISDIR(info.st_mode)) {
        error = errnoText(EISDIR);
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FileBytes readFileBytes(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    std::string error;
    const Descriptor fd(openWithoutWaiting(path, info, error));
    if (fd.get() < 0) {
        return {{}, error};
    }
    if (S_ISFIFO(info.st_mode)) {
        return readPipe(fd.get(), maxBytes);
    }
    if (!S_ISREG(info.st_mode)) {
        return {{}, notRegular};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return {{}, "File too large"};
    }
    return readToEnd(fd.get(), maxBytes);
}

RegularFile openRegularFile(const std::string& path) {
    struct stat info {};
    RegularFile file;
    const int fd = openWithoutWaiting(path, info, file.error);
    if (fd < 0) {
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        file.error = notRegular;
        return file;
    }
    file.fd = fd;
    return file;
}

FileResult writeFileAtomically(const std::string& path, std::string_view bytes, TargetName names) {
    FileBatch batch(names);
    if (FileResult added = batch.add(path, bytes); !added.ok()) {
        return added;
    }
    return batch.commit();
}

FileResult writeTextFile(const std::string& path, std::string_view text) {
    if (text.size() > maxTextFileBytes) {
        return FileResult::failure(couldNotSave(
            path, "the file would be larger than the " +
                      std::to_string(maxTextFileBytes / (1024 * 1024)) +
                      " MB Pellorin reads, so it could not be loaded again"));
    }
    return writeFileAtomically(path, text);
}

std::string couldNotSave(const std::string& path, const std::string& reason) {
    return "Could not save " + path + ": " + reason;
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace pellorin
