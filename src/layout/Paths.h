// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace pellorin {

struct Paths {
    std::string settingsPath;     // full path of pellorin.ini
    std::string workingDir;       // folder of the last track file, with its trailing separator
    bool settingsRefused = false; // the start could not read the file: it is left alone
};

} // namespace pellorin
