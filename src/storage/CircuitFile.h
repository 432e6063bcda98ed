// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"
#include "layout/ViewState.h"
#include "storage/FileResult.h"
#include "storage/TrackFile.h"

#include <string>
#include <string_view>

namespace pellorin {

// Pellorin's own circuit file: all a track file holds, and the heights and
// crossing passes it has no room for. A JSON object, UTF-8:
//
//   {"format": "Pellorin circuit", "version": 1,
//    "view": {"horizontalBar": {"minimum", "maximum", "value"},
//             "verticalBar": {...}, "centre": {"x", "y"}, "width"},
//    "room": {"points": [{"x", "y", "line"}, ...], "angle"},
//    "tracks": [three of {"start": {"x", "y", "angle", "height"},
//                         "elements": [{"code", "height", "crossing" | "passes"}, ...]}]}
//
// docs/circuit-file.md describes every member. A file of a later version,
// or one with a member this version does not know, is refused.
inline constexpr int circuitFileVersion = 1;
inline constexpr std::string_view circuitFileFormat = "Pellorin circuit";
inline constexpr std::string_view circuitFileSuffix = "pellorin";

// Whether a path names a circuit file by its suffix ".pellorin", in any
// case; every other name is a track file's.
bool isCircuitFilePath(std::string_view path);

// Whether bytes are a circuit file rather than a track file: a track file
// begins with a line of text, a circuit file with "{".
bool isCircuitFileText(std::string_view bytes);

// Reads a whole circuit file; fileName names the file in the messages.
TrackFileParse parseCircuitFile(std::string_view bytes, std::string_view fileName);

// The circuit file of a document and the view it is shown in.
std::string circuitFileText(const Document& document, const ViewState& view);

FileResult writeCircuitFile(const std::string& path, const Document& document,
                            const ViewState& view);

// What a track file of the document would lose, or "": "a track file keeps
// no heights" / "... no crossing passes" / "... neither heights nor crossing
// passes".
std::string trackFileLosesText(const Document& document);

// Reads the file at path as a circuit file or a track file, whichever its
// content is; the messages are those of readTrackFile.
TrackFileParse readLayoutFile(const std::string& path, std::string_view fileName);

} // namespace pellorin
