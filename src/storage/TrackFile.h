#pragma once

#include "layout/State.h"
#include "storage/FileResult.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// The largest file the readers take in; real files are a few kilobytes.
inline constexpr std::size_t maxTextFileBytes = 16 * 1024 * 1024;

struct TrackFileTrack {
    float startX = 0.0F;
    float startY = 0.0F;
    float startAngle = 0.0F;
    std::vector<std::string> codes; // as stored, catalogue codes or not
};

// Everything a track file holds, checked against the model's limits.
struct TrackFileData {
    ScrollBarState hMov; // range and value; the steps are not stored
    ScrollBarState vMov;
    float viewCentreX = 0.0F;
    float viewCentreY = 0.0F;
    float windowWidth = 0.0F;
    int roomPointCount = 0;
    std::array<std::array<std::int16_t, 3>, maxRoomPoints + 1> roomPoints{};
    float roomAngle = 0.0F;
    std::array<TrackFileTrack, trackCount> tracks;
};

struct TrackFileParse {
    std::optional<TrackFileData> data;
    std::string error; // "oval.trk, line 12: more than 20 room points"
};

// Reads a whole track file. fileName names the file in the messages.
TrackFileParse parseTrackFile(std::string_view bytes, std::string_view fileName);

// The room outline as both files store it: the count line (" 4 "), one
// fixed-column line per point and the angle.
std::vector<std::string> roomLines(const ViewState& view);

// The track file of the current layout: UTF-8, CRLF line ends.
std::string trackFileText(const State& state);

// What Load does once a file has been read: a new project, then the view,
// the bars, the room and the tracks from the file, the working directory and
// caption from path, nothing unsaved. The element list and the redraw are
// left to the window.
void applyTrackFile(State& state, const TrackFileData& data, const std::string& path);

// Reads and parses the file at path; on failure the message names the file.
TrackFileParse readTrackFile(const std::string& path);

// Writes the layout to path, replacing an existing file atomically. Changes
// nothing in the state.
FileResult writeTrackFile(const std::string& path, const State& state);

// What the window's Load and Save do after their questions. done tells
// whether the file was loaded or saved; message, when not empty, is for the
// user: why nothing happened, or, with done, that the settings file could
// not record the working directory. When nothing was done the state is as
// it was.
struct TrackFileOutcome {
    bool done = false;
    std::string message;
};
TrackFileOutcome loadTrackFile(State& state, const std::string& path);
TrackFileOutcome saveTrackFile(State& state, const std::string& path);

// The name Save proposes: the caption's file name, empty for a new project.
std::string proposedTrackFileName(const State& state);

// A path split at its last "/": the folder with its trailing "/", and the title.
struct PathParts {
    std::string folder;
    std::string title;
};
PathParts splitPath(const std::string& path);

// The caption's name for a file title: the title without its extension (a
// title without one, or starting with its only dot, is kept whole).
std::string captionName(const std::string& title);

} // namespace pellorin
