// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace pellorin {

// A file a write makes beside its target before it replaces the target.
// Where the file system allows it, the file has no name until it is
// complete (O_TMPFILE), so that a kill leaves nothing behind. Where it has a
// name (a file system without unnamed files, or the moment between naming
// it and renaming it over its target), the name is
// ".pellorin-<process id>-<random>" in the target's folder; SIGTERM, SIGINT
// and SIGHUP remove it before the program ends, and clearStaleTemporaries
// removes it once its process has gone.
class TemporaryFile {
public:
    // A new file in folder ("" for the current one, else ending in "/"),
    // with the permissions the umask gives. ok() is false, and error() says
    // why as an errno value, when none can be made.
    explicit TemporaryFile(std::string folder);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    int error() const { return error_; }
    int fd() const { return fd_; }

    // Gives the file its name where it has none yet: 0 or an errno value.
    // replace() does it first.
    int giveName();

    // Renames the complete file over target, in the same folder, and closes
    // it: from then on it is target's file and no longer a temporary. 0, or
    // the errno value of the step that failed, and then the file is gone.
    int replace(const std::string& target);

private:
    void forgetName();

    std::string folder_;
    std::string name_; // empty while the file has none
    int fd_ = -1;
    int slot_ = -1; // where the signal handler finds the name
    int error_ = 0;
};

// Removes the temporaries in folder that this program left behind when it
// was killed: those of processes no longer running, and those of the
// earlier form without a process id once they are an hour old.
void clearStaleTemporaries(const std::string& folder);

} // namespace pellorin
