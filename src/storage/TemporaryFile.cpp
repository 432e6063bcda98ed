// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TemporaryFile.h"

#include "numbers/NumberText.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pellorin {
namespace {

constexpr std::string_view prefix = ".pellorin-";
constexpr int randomLength = 10;

// The names of this process's temporaries, for the signal handler, which
// may only read memory that is already there and call unlink. Initialised
// at compile time: a megabyte of zeros the program only touches slot by
// slot, rather than a start-up loop that writes to every page of it.
struct Slot {
    std::atomic<bool> armed{false};
    std::atomic<bool> taken{false};
    char path[PATH_MAX]{};
};
static_assert(std::atomic<bool>::is_always_lock_free);
constinit std::array<Slot, 256> slots;

extern "C" void removeTemporariesAndEnd(int signal) {
    const int saved = errno;
    for (Slot& slot : slots) {
        if (slot.armed.load()) {
            ::unlink(slot.path);
        }
    }
    errno = saved;
    // The handler was reset to the default one as it ran: the signal ends the
    // program as it would have without us once this returns.
    ::raise(signal);
}

// Only where nobody else handles the signal: the window and the tools end
// on these signals unless a caller has chosen otherwise.
void installHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            struct sigaction old {};
            if (::sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL) {
                continue;
            }
            struct sigaction handler {};
            handler.sa_handler = removeTemporariesAndEnd;
            sigemptyset(&handler.sa_mask);
            handler.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &handler, nullptr);
        }
    });
}

// The slot now holding path, or -1 when every slot is in use or the path is
// too long; such a name is left for clearStaleTemporaries.
int arm(const std::string& path) {
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    installHandlers();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (!slot.taken.exchange(true)) {
            std::memcpy(slot.path, path.c_str(), path.size() + 1);
            slot.armed.store(true);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void disarm(int index) {
    if (index >= 0) {
        Slot& slot = slots[static_cast<std::size_t>(index)];
        slot.armed.store(false);
        slot.taken.store(false);
    }
}

std::string newName(const std::string& folder) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t bits = random();
    std::string name = folder + std::string(prefix) + std::to_string(::getpid()) + "-";
    for (int i = 0; i < randomLength; ++i, bits /= 36) {
        name += digits[bits % 36];
    }
    return name;
}

// Where /proc is mounted, a descriptor's file can be linked by its path there.
bool canLinkUnnamed() {
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

bool isRandomPart(std::string_view text, std::size_t length, bool upperCase) {
    if (text.size() != length) {
        return false;
    }
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (!digit && !lower && !(upperCase && upper)) {
            return false;
        }
    }
    return true;
}

enum class Leftover { No, IfItsProcessHasGone, IfOld };

// Which of our names entry is, and for the new form, whose it is.
Leftover leftoverKind(std::string_view entry, pid_t& owner) {
    if (!entry.starts_with(prefix)) {
        return Leftover::No;
    }
    const std::string_view rest = entry.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos) {
        // Earlier writes used ten random characters, the folder check six.
        return isRandomPart(rest, randomLength, false) || isRandomPart(rest, 6, true)
                   ? Leftover::IfOld
                   : Leftover::No;
    }
    const std::optional<long long> id = strictInteger(rest.substr(0, dash));
    if (!id || *id <= 0 || *id > std::numeric_limits<pid_t>::max() ||
        !isRandomPart(rest.substr(dash + 1), randomLength, false)) {
        return Leftover::No;
    }
    owner = static_cast<pid_t>(*id);
    return Leftover::IfItsProcessHasGone;
}

} // namespace

TemporaryFile::TemporaryFile(std::string folder) : folder_(std::move(folder)) {
    const std::string where = folder_.empty() ? std::string(".") : folder_;
    if (canLinkUnnamed()) {
        fd_ = ::open(where.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            return;
        }
        // A file system without unnamed files says so in one of these ways.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            return;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = newName(folder_);
        slot_ = arm(name_);
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd_ >= 0) {
            return;
        }
        error_ = errno;
        forgetName();
        if (error_ != EEXIST) {
            return;
        }
    }
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_(std::move(other.folder_)), name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)), slot_(std::exchange(other.slot_, -1)),
      error_(other.error_) {
    other.name_.clear();
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!name_.empty()) {
        ::unlink(name_.c_str());
    }
    forgetName();
}

int TemporaryFile::giveName() {
    if (!name_.empty()) {
        return 0;
    }
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = newName(folder_);
        // Armed first: a signal between the two must find the name.
        slot_ = arm(name_);
        if (::linkat(AT_FDCWD, unnamed.c_str(), AT_FDCWD, name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        const int error = errno;
        forgetName();
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

void TemporaryFile::forgetName() {
    disarm(slot_);
    slot_ = -1;
    name_.clear();
}

int TemporaryFile::replace(const std::string& target) {
    int error = giveName();
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (error == 0 && !closed) {
        error = errno;
    }
    if (error == 0 && ::rename(name_.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
        error_ = error;
    }
    forgetName();
    return error;
}

void clearStaleTemporaries(const std::string& folder) {
    const std::string where = folder.empty() ? std::string(".") : folder;
    const int dirFd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        return;
    }
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return;
    }
    const std::time_t anHourAgo = std::time(nullptr) - 3600;
    while (const dirent* entry = ::readdir(dir)) {
        pid_t owner = 0;
        const Leftover kind = leftoverKind(entry->d_name, owner);
        if (kind == Leftover::No) {
            continue;
        }
        // Only files of this user, never a link or a folder.
        struct stat info {};
        if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
            continue;
        }
        const bool gone = kind == Leftover::IfItsProcessHasGone
                              ? ::kill(owner, 0) != 0 && errno == ESRCH
                              : info.st_mtime < anHourAgo;
        if (gone) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

} // namespace pellorin
