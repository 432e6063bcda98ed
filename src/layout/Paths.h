#pragma once

#include <string>

namespace pellorin {

struct Paths {
    std::string settingsPath;     // full path of pellorin.ini
    std::string workingDir;       // folder of the last track file, with its trailing separator
    bool settingsRefused = false; // the file was not settings text: it is left alone
};

} // namespace pellorin
