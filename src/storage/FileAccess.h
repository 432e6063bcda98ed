// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileBatch.h"
#include "storage/FileResult.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pellorin {

// The largest file the readers take in; real files are a few kilobytes.
inline constexpr std::size_t maxTextFileBytes = 16 * 1024 * 1024;

// The whole content of a file, or why it could not be read.
struct FileBytes {
    std::string bytes;
    std::string error; // empty when bytes holds the file
    bool ok() const { return error.empty(); }
};

// Reads the file at path. A file larger than maxBytes is not read.
FileBytes readFileBytes(const std::string& path, std::size_t maxBytes);

// A descriptor open for reading a regular file, or why there is none.
struct RegularFile {
    int fd = -1; // the caller closes it
    std::string error;
    bool ok() const { return fd >= 0; }
};

// Opens path for reading when it is a regular file. Anything else is refused
// as "not a regular file" (a folder with its own reason) without waiting: a
// device is not opened at all, a FIFO is opened without waiting for a
// writer, and the file is checked once it is open, so that a name swapped
// meanwhile cannot slip past.
RegularFile openRegularFile(const std::string& path);

// Replaces the file at path by bytes through a temporary file in its folder,
// renamed over it once everything is written and on disk: a failure at any
// point leaves the old file whole, and on success the new one is durable.
// names says what a symbolic link at path means (see TargetName). The
// message on failure is "Could not save <path>: <reason>".
FileResult writeFileAtomically(const std::string& path, std::string_view bytes,
                               TargetName names = TargetName::User);

// writeFileAtomically for a file the readers read again (track and
// settings files): text longer than maxTextFileBytes is refused before
// anything is written, since it could not be loaded back.
FileResult writeTextFile(const std::string& path, std::string_view text);

// "Could not save <path>: <reason>".
std::string couldNotSave(const std::string& path, const std::string& reason);

// The last component of path: "oval.trk" for "/home/ann/oval.trk".
std::string fileNameOf(const std::string& path);

} // namespace pellorin
