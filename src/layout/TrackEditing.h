#pragma once

#include "layout/State.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Puts code into the slot trackLast(active), which the caller has already made
// room for: appended and made current, or in insert mode placed in front of the
// current element, which stays current. With no current element an insertion
// goes to the start of the track.
void addTrack(State& state, std::string_view code);

// What a piece button does: grows the active track by one and adds the piece.
// A full track (501 pieces) or a selection of "All" refuses it and changes nothing.
enum class AddResult { Added, TrackFull, NoActiveTrack };
AddResult addPiece(State& state, std::string_view code);

// Removes the current element of the active track; the next one becomes
// current, or the one before when the last was removed. Nothing happens
// without a current element.
bool deleteElement(State& state);

// Flips insert mode; returns the caption of the Insert button afterwards.
std::string toggleInsert(State& state);
std::string insertButtonCaption(const State& state);

// A row of the element list chosen: it becomes the current element. Does
// nothing while "All" is selected.
bool selectElement(State& state, int row);

// Puts the pen at the start point and heading of a track.
void putPenAtStart(State& state, int track);

// The model part of choosing a track's option button.
void selectTrack(State& state, int track);

// The model part of choosing "All".
void selectAll(State& state);

// The tracks at program start: empty, no cursors, side by side one track width
// apart (track 1 at the origin, track 2 right of it, track 3 left), heading up
// the plan; track 1 active, insert mode off, nothing unsaved.
void initialiseTracks(State& state);

// The model part of a new, empty project. Start headings are kept.
void resetProject(State& state);

// The rows of the element list: the codes of one track, element 0 first.
std::vector<std::string> elementListRows(const State& state, int track);

} // namespace pellorin
