// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"
#include "storage/FileResult.h"

#include <string>

namespace pellorin {

// The user's settings file: pellorin.ini in the application's configuration
// folder, $XDG_CONFIG_HOME/pellorin (~/.config/pellorin without the variable).
std::string userSettingsPath();

// Where a new user's track files go: the Documents folder, or the home folder
// where there is none; with its trailing "/".
std::string defaultWorkingDir();

// The settings file built into the program, its working directory workingDir.
std::string builtInSettingsText(const std::string& workingDir);

// Reads the built-in settings into the state, with defaultWorkingDir() as
// the working directory.
void applyBuiltInSettings(State& state);

// Creates the settings file at path from the built-in one, its folder too
// where it is missing. "Could not save <path>: <reason>" when it cannot.
FileResult createSettingsFile(const std::string& path);

} // namespace pellorin
