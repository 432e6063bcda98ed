// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"
#include "layout/Room.h"
#include "layout/ViewState.h"
#include "storage/FileResult.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

struct TrackFileTrack {
    float startX = 0.0F;
    float startY = 0.0F;
    float startAngle = 0.0F;
    float startHeight = 0.0F;
    std::vector<std::string> codes; // as stored, catalogue codes or not
    // Only a circuit file has these; empty, or one per code.
    std::vector<float> heights;
    std::vector<std::int16_t> links;
};

// Everything a track file or a circuit file holds, checked against the
// model's limits.
struct TrackFileData {
    ScrollBarState hMov; // range and value; the steps are not stored
    ScrollBarState vMov;
    float viewCentreX = 0.0F;
    float viewCentreY = 0.0F;
    float windowWidth = 0.0F;
    Room room; // a whole number of points from 0 to 20
    std::array<TrackFileTrack, trackCount> tracks;
};

struct TrackFileParse {
    std::optional<TrackFileData> data;
    std::string error; // "oval.trk, line 12: more than 20 room points"
};

// Reads a whole track file. fileName names the file in the messages.
TrackFileParse parseTrackFile(std::string_view bytes, std::string_view fileName);

// Reads and parses the file at path: "Could not open <path>: <error>" when
// it cannot be read; fileName names the file in a line's problem.
TrackFileParse readTrackFile(const std::string& path, std::string_view fileName);

// The track file of a document and the view it is shown in: UTF-8, CRLF
// line ends.
std::string trackFileText(const Document& document, const ViewState& view);

// Writes the track file to path, replacing an existing file atomically.
FileResult writeTrackFile(const std::string& path, const Document& document, const ViewState& view);

} // namespace pellorin
