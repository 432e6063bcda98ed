#pragma once

#include "layout/State.h"

#include <string>
#include <vector>

namespace pellorin {

// Where a starting program takes its settings from.
struct SettingsSource {
    enum class Kind {
        UserFile, // the user's pellorin.ini, created from the built-in one when missing
        File,     // a given file, never written (pellorin-cli --settings)
        BuiltIn,  // the settings built into the program
    };
    Kind kind = Kind::BuiltIn;
    std::string path; // for File
};

struct StartupResult {
    bool ok = true;                    // false when a given File cannot be read
    std::vector<std::string> messages; // for the user, in order
};

// The program as it starts, for the window and pellorin-cli alike: the
// catalogue, the settings from source, the scroll bars from the view, empty
// tracks at their start points and Track 1 selected. When ok is false
// nothing but the catalogue was set up.
StartupResult startProgram(State& state, const SettingsSource& source);

} // namespace pellorin
