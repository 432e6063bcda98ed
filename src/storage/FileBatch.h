// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileResult.h"
#include "storage/TemporaryFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Who chose the name a file is written under; it decides what a symbolic
// link found there means.
enum class TargetName {
    // Save, Save As, --out: a link to an existing regular file is written
    // through, as editors do; a link to nothing is refused.
    User,
    // A name the program gives a file in a folder (guide.html, track.bmp,
    // the piece pictures): a link there is refused, whatever it points to.
    Fixed,
};

// Replaces files, each atomically, with one wait for the disk for all of
// them. add() writes a file's bytes to a temporary file beside its target;
// commit() waits until they are on disk, renames each over its target and
// syncs the folders. No target changes before commit(); when it succeeds,
// every added file is on disk with its new content. A batch dropped without
// commit() removes its temporary files, and the first file into a folder
// clears it of the temporaries killed writes left there.
class FileBatch {
public:
    explicit FileBatch(TargetName names);
    ~FileBatch();
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;

    // "Could not save <path>: <reason>" when the target cannot be replaced
    // by an ordinary file or the bytes cannot be written; the files added
    // before stay in the batch.
    FileResult add(const std::string& path, std::string_view bytes);

    // Replaces the targets of all files added so far; the first failure
    // ends it, and files after it keep their old content.
    FileResult commit();

private:
    struct Pending {
        std::string path;        // as the caller named it, for messages
        std::string target;      // the file replaced, links resolved
        TemporaryFile temporary; // beside target
    };

    TargetName names_;
    std::vector<Pending> pending_;
    std::vector<std::string> swept_; // folders cleared of stale temporaries
};

} // namespace pellorin
