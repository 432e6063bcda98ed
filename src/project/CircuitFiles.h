// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"
#include "storage/FileResult.h"
#include "storage/TrackFile.h"

#include <string>

namespace pellorin {

// How the messages of a load name the file: the window names the full path
// when the file cannot be opened and the file name in a line's problem;
// pellorin-cli names the path as it was given in both.
enum class LoadMessages { Window, CommandLine };

// What Load does once a file has been read: a new project, then the view,
// the bars, the room and the tracks from the file; the working directory and
// the file path follow path.
void applyTrackFile(State& state, const TrackFileData& data, const std::string& path);

// Circuit > Load once the file is chosen: the whole file, a track file or a
// circuit file by its content, is read and checked first, then the layout is replaced (a new
// project with the file's view, room and tracks; the working directory and the file path follow the
// file). On failure nothing changes and the message names the file, the line
// where one applies and the problem.
FileResult loadCircuit(State& state, const std::string& path, LoadMessages names);

// Circuit > Save once the file is chosen: writes the circuit file when the
// path ends in ".pellorin", else the track file (without heights and
// crossing passes), atomically;
// on success the working directory and file path follow the file. On failure
// nothing changes and the old file is whole.
FileResult saveCircuit(State& state, const std::string& path);

} // namespace pellorin
