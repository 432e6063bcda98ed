// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Session.h"

namespace pellorin {

// Derives the caption and the proposed file name from filePath, by splitting it at its last slash
// and dropping the title's extension.
std::string Session::caption() const {
    return std::string(captionPrefix) +
           (filePath.empty() ? std::string("new project") : captionName(splitPath(filePath).title));
}

std::string Session::fileTitle() const {
    return filePath.empty() ? std::string() : captionName(splitPath(filePath).title);
}

PathParts splitPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {{}, path};
    }
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string captionName(const std::string& title) {
    const auto dot = title.find_last_of('.');
    // Only the last dot counts: "a.b.trk" gives "a.b", while ".trk" stays whole rather than
    // becoming empty.
    if (dot == std::string::npos || dot == 0) {
        return title;
    }
    return title.substr(0, dot);
}

} // namespace pellorin
