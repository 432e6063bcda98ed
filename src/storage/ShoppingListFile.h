// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/FileBatch.h"
#include "storage/FileResult.h"

#include <string>
#include <vector>

namespace pellorin {

// Writes the shopping list's lines as UTF-8, each ended by CR LF, replacing
// the file at path atomically: on failure the old file stays whole and the
// message is "Could not save <path>: <reason>". names: see TargetName.
FileResult saveShoppingList(const std::string& path, const std::vector<std::string>& lines,
                            TargetName names = TargetName::User);

} // namespace pellorin
