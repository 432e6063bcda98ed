// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/ShoppingListFile.h"

#include "storage/FileAccess.h"

namespace pellorin {

// Builds the whole text in memory before writeFileAtomically gets it in one call; an empty list
// gives an empty text.
FileResult saveShoppingList(const std::string& path, const std::vector<std::string>& lines,
                            TargetName names) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return writeFileAtomically(path, text, names);
}

} // namespace pellorin
