// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"

#include <QImage>
#include <string>
#include <vector>

namespace pellorin {

class PiecePictureCache;

// What writing the guide or the bitmap tells its caller: the file written,
// or the message for the user about the first thing that failed.
struct DocumentResult {
    std::string path;  // the guide or the bitmap, on success
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

// Writes the building guide into the working folder of the state:
// the picture of every catalogue piece (code + ".gif"), the plan as
// "track.gif" and "guide.html". The plan picture is given, as the caller
// shows it; the piece pictures are drawn here, behind them the background
// picture, or taken from cache when it holds them for the same inputs.
// Every file is replaced atomically, and all are on disk when the call
// returns; a symbolic link at one of the names is refused. A working folder
// that cannot be written is reported before anything is drawn; otherwise the
// first file that cannot be written ends the run: the files before it are
// replaced, and there is no guide without all its pictures. Reads the state
// only.
DocumentResult writeBuildingGuide(const State& state, const QImage& background, const QImage& plan,
                                  PiecePictureCache* cache = nullptr);

// The names of the files the guide writes, in the order it writes them.
std::vector<std::string> buildingGuideFiles(const State& state);

// The catalogue rows the guide pictures: those of the systems a list of
// pieces shows (listedSystems), in catalogue order.
std::vector<int> picturedRows(const State& state);

// Writes the plan picture, as the caller shows it, as "track.bmp" into the
// working folder, replacing an older one atomically; a symbolic link of
// that name is refused.
DocumentResult exportBitmap(const std::string& workingDir, const QImage& plan);

// "The working folder <path> cannot be written: <reason>." when the folder
// is missing, not a folder or refuses a new file; empty when it takes one.
std::string workingFolderProblem(const std::string& folder);

// "Could not write <path>: <reason>."
std::string couldNotWrite(const std::string& path, const std::string& reason);

} // namespace pellorin
