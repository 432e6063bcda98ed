#pragma once

#include "layout/State.h"

#include <string>
#include <vector>

namespace pellorin {

// The user's settings file: pellorin.ini in the application's configuration
// folder, $XDG_CONFIG_HOME/pellorin (~/.config/pellorin without the variable).
std::string userSettingsPath();

// Where a new user's track files go: the Documents folder, or the home folder
// where there is none; with its trailing "/".
std::string defaultWorkingDir();

// The settings file built into the program, its working directory workingDir.
std::string builtInSettingsText(const std::string& workingDir);

// The window's start-up reading of the settings: settingsPath becomes the
// user's file, created from the built-in one when missing (its folder too),
// and the file is read. When it cannot be created or read the program starts
// with the built-in values and the first message says so, naming the file.
// Returns the messages for the user, in order.
std::vector<std::string> startupSettings(State& state);

// The command-line tool's settings: the file settingsFile, or the built-in
// values when settingsFile is empty. Never writes a file; settingsPath stays
// empty. ok is false when the file cannot be read (nothing is changed then).
struct CliSettings {
    bool ok = true;
    std::vector<std::string> messages;
};
CliSettings cliSettings(State& state, const std::string& settingsFile);

} // namespace pellorin
