#include "storage/FileAccess.h"

#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellorin {
namespace {

constexpr const char* notRegular = "not a regular file";

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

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

// Why an existing target cannot be replaced by an ordinary file; empty when
// it can (it is one, a symbolic link to one, or not there yet).
std::string targetProblem(const std::string& path, struct stat& existing, bool& exists) {
    exists = false;
    if (::stat(path.c_str(), &existing) != 0) {
        return errno == ENOENT ? std::string() : errnoText(errno);
    }
    exists = true;
    if (S_ISDIR(existing.st_mode)) {
        return errnoText(EISDIR);
    }
    if (!S_ISREG(existing.st_mode)) {
        return std::string(notRegular) + ".";
    }
    return {};
}

// Why the new file could not be made: the file is replaced through a new one
// beside it, so a folder that cannot be written is named even where the file
// itself could be.
std::string openProblem(const std::string& path, const QSaveFile& file) {
    const std::string reason = file.errorString().toStdString();
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        return errnoText(errno) + ": the folder " + folder + " is not writable";
    }
    return reason;
}

} // namespace

FileBytes readFileBytes(const std::string& path, std::size_t maxBytes) {
    // A device is not even opened: for some, opening does something.
    struct stat before {};
    if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode) &&
        !S_ISDIR(before.st_mode) && !S_ISFIFO(before.st_mode)) {
        return {{}, notRegular};
    }
    // Without O_NONBLOCK, opening a FIFO nobody writes to never returns.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // A socket, or a device without its driver, cannot be opened at all.
        return {{}, errno == ENXIO ? notRegular : errnoText(errno)};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return {{}, errnoText(errno)};
    }
    if (S_ISDIR(info.st_mode)) {
        return {{}, errnoText(EISDIR)};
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

FileResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    // The temporary file is renamed over the target: a device node or a FIFO
    // there would be replaced by an ordinary file.
    struct stat existing {};
    bool exists = false;
    if (const std::string problem = targetProblem(path, existing, exists); !problem.empty()) {
        return FileResult::failure(couldNotSave(path, problem));
    }
    QSaveFile file(qPath(path));
    // Unbuffered, so that a short write (a full disk) shows here: a buffered
    // flush can drop it and let commit() put a cut-off file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return FileResult::failure(couldNotSave(path, openProblem(path, file)));
    }
    if (exists) {
        // The new file takes the old one's mode, and its owner where this
        // process may give it (as root); a read-only file stays read-only.
        const int fd = file.handle();
        bool kept = ::fchmod(fd, existing.st_mode & 07777) == 0;
        if (kept && ::geteuid() == 0) {
            kept = ::fchown(fd, existing.st_uid, existing.st_gid) == 0;
        }
        if (!kept) {
            const std::string reason = errnoText(errno);
            file.cancelWriting();
            return FileResult::failure(couldNotSave(path, reason));
        }
    }
    const char* data = bytes.data();
    auto left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const std::string reason = file.error() != QFileDevice::NoError
                                           ? file.errorString().toStdString()
                                           : std::string("the file could not be written");
            file.cancelWriting();
            return FileResult::failure(couldNotSave(path, reason));
        }
        data += written;
        left -= written;
    }
    if (!file.commit()) {
        return FileResult::failure(couldNotSave(path, file.errorString().toStdString()));
    }
    return {};
}

std::string couldNotSave(const std::string& path, const std::string& reason) {
    return "Could not save " + path + ": " + reason;
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace pellorin
