// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/FileBatch.h"

#include "storage/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pellorin {
namespace {

std::string errnoText(int error) {
    return std::strerror(error);
}

// What a symbolic link holds, as ls shows it.
std::string linkText(const std::string& path) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string("?") : std::string(buffer, static_cast<std::size_t>(n));
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a write to path replaces.
struct Target {
    std::string path;
    bool exists = false;
    struct stat info {};
    std::string problem; // why it cannot be replaced; empty when it can
};

// lstat, not stat: whether the name itself is a link decides, and a link
// that leads nowhere must not turn into a new file where it points.
Target resolve(const std::string& path, TargetName names) {
    Target target;
    target.path = path;
    if (::lstat(path.c_str(), &target.info) != 0) {
        if (errno != ENOENT) {
            target.problem = errnoText(errno);
        }
        return target;
    }
    if (S_ISLNK(target.info.st_mode)) {
        if (names == TargetName::Fixed) {
            target.problem =
                "it is a symbolic link to " + linkText(path) + ", which Pellorin does not follow";
            return target;
        }
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr) {
            target.problem = errno == ENOENT ? "it is a symbolic link to " + linkText(path) +
                                                   ", which does not exist"
                                             : errnoText(errno);
            return target;
        }
        target.path = real;
        std::free(real);
        if (::stat(target.path.c_str(), &target.info) != 0) {
            target.problem = errnoText(errno);
            return target;
        }
    }
    target.exists = true;
    // A device node or a FIFO would be replaced by an ordinary file.
    if (S_ISDIR(target.info.st_mode)) {
        target.problem = errnoText(EISDIR);
    } else if (!S_ISREG(target.info.st_mode)) {
        target.problem = "not a regular file.";
    } else if (::access(target.path.c_str(), W_OK) != 0) {
        // A read-only file stays so, as an editor leaves it.
        target.problem = errnoText(errno);
    }
    return target;
}

// Waits until the folder's entries are on disk; a file system that cannot
// sync a folder says so with EINVAL, and then there is nothing to wait for.
int syncFolder(const std::string& folder) {
    const std::string name = folder.empty() ? std::string(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace

FileBatch::FileBatch(TargetName names) : names_(names) {}

FileBatch::~FileBatch() = default;

FileResult FileBatch::add(const std::string& path, std::string_view bytes) {
    const Target target = resolve(path, names_);
    if (!target.problem.empty()) {
        return FileResult::failure(couldNotSave(path, target.problem));
    }
    const std::string folder = folderOf(target.path);
    if (std::find(swept_.begin(), swept_.end(), folder) == swept_.end()) {
        clearStaleTemporaries(folder);
        swept_.push_back(folder);
    }
    Pending file{path, target.path, TemporaryFile(folder)};
    const int fd = file.temporary.fd();
    if (!file.temporary.ok()) {
        // The file is replaced through a new one beside it, so a folder that
        // cannot be written is named even where the file itself could be.
        const int error = file.temporary.error();
        std::string reason = errnoText(error);
        if (error == EACCES || error == EROFS) {
            reason += ": the folder " + (folder.empty() ? std::string("./") : folder) +
                      " is not writable";
        }
        return FileResult::failure(couldNotSave(path, reason));
    }
    const auto fail = [&](int error) {
        return FileResult::failure(couldNotSave(path, errnoText(error)));
    };
    if (target.exists) {
        // The new file takes the old one's mode, and its owner where this
        // process may give it (as root).
        if (::fchmod(fd, target.info.st_mode & 07777) != 0 ||
            (::geteuid() == 0 && ::fchown(fd, target.info.st_uid, target.info.st_gid) != 0)) {
            return fail(errno);
        }
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return fail(written < 0 ? errno : EIO);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The disk starts on it now; commit() only waits for what is still to come.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    pending_.push_back(std::move(file));
    return {};
}

FileResult FileBatch::commit() {
    FileResult result;
    std::size_t ready = 0;
    for (; ready < pending_.size(); ++ready) {
        Pending& file = pending_[ready];
        if (::fdatasync(file.temporary.fd()) != 0) {
            result = FileResult::failure(couldNotSave(file.path, errnoText(errno)));
            break;
        }
    }
    std::set<std::string> folders;
    for (std::size_t i = 0; i < ready; ++i) {
        Pending& file = pending_[i];
        if (const int error = file.temporary.replace(file.target); error != 0) {
            result = FileResult::failure(couldNotSave(file.path, errnoText(error)));
            break;
        }
        folders.insert(folderOf(file.target));
    }
    for (const std::string& folder : folders) {
        if (const int error = syncFolder(folder); error != 0 && result.ok()) {
            result = FileResult::failure(couldNotSave(folder, errnoText(error)));
        }
    }
    // What is left are the temporaries of the files after a failure.
    pending_.clear();
    return result;
}

} // namespace pellorin
