// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "layout/State.h"

#include <memory>
#include <optional>
#include <string>

namespace pellorin::cli {

inline constexpr const char* settingsOptionName = "--settings";

OptionSyntax settingsOption();

// --system NAME: a loaded track system by its name; noSystem without it. A
// name no loaded system has is a UsageError naming the systems there are.
inline constexpr const char* systemOptionName = "--system";
OptionSyntax systemOption();
SystemId systemOption(const ParsedArgs& args, const PieceTable& catalogue);

// The state of a freshly started program: the catalogue, the settings from
// settingsFile (the built-in ones without it), empty tracks, scroll bars from
// the settings and Track 1 selected. Settings warnings, and a line for each
// track-system file left out, go to output; a
// settings file that cannot be read is an InputError. Nothing is written.
std::unique_ptr<State> startedState(const std::optional<std::string>& settingsFile,
                                    CommandOutput& output);

// What Circuit > Load does with the file its dialog returned, without
// recording the working directory in the settings file. A file that cannot
// be read or is damaged is an InputError whose message names path as given,
// the line and the problem. Codes no piece routine knows are named in one
// warning, as the window's notice names them.
void loadLayout(State& state, const std::string& path, CommandOutput& output);

// loadLayout without that warning, for a subcommand that lists the codes
// itself or takes nothing but the room from the file.
void loadLayoutQuietly(State& state, const std::string& path);

// What Circuit > Save writes to path: the circuit file for a path ending in
// ".pellorin", else the track file. A track file that would lose the
// layout's heights or crossing passes is an InputError, and nothing is
// written.
void writeLayout(const State& state, const std::string& path);

// The InputError for a layout whose positions overflow the numbers they are
// computed in (start points or a window near the float limit).
InputError positionsOutOfRange(const std::string& path);

} // namespace pellorin::cli
