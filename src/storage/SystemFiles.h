// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/SystemLibrary.h"

#include <memory>
#include <string>
#include <vector>

namespace pellorin {

// A folder the program reads track-system files from.
struct SystemFolder {
    std::string path;
    SystemOrigin origin = SystemOrigin::Installed;
};

// Where the files are looked for, nearest the user first: the user's own in
// $XDG_DATA_HOME/pellorin/systems, then the installed ones in share/pellorin/systems
// beside the program and in every folder of $XDG_DATA_DIRS. Each folder once.
std::vector<SystemFolder> systemFolders();

// Every "*.toml" file of the folders, and the systems built into the
// program: a file that cannot be read, is not a regular file or is too
// large is named in a problem and left out; nothing else is touched.
std::shared_ptr<const SystemLibrary> loadSystemLibrary(const std::vector<SystemFolder>& folders);

// The library of the systems built into the program alone.
std::shared_ptr<const SystemLibrary> builtInSystemLibrary();

} // namespace pellorin
