// SPDX-License-Identifier: GPL-3.0-or-later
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

// The program as it starts, for the window and pellorin-cli alike: the track
// systems (the state's own when it has a library already, else those found
// in systemFolders()), the settings from source, the catalogue in the
// geometry they choose, the scroll bars from the view, empty tracks at their
// start points, Track 1 selected and the first system's buttons shown. When
// ok is false nothing but the catalogue was set up.
StartupResult startProgram(State& state, const SettingsSource& source);

// The state's systems from now on, the catalogue built anew from them in the
// state's choice of geometry.
void useSystems(State& state, std::shared_ptr<const SystemLibrary> systems);

} // namespace pellorin
