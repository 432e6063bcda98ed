// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"
#include "layout/Selection.h"
#include "layout/State.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Puts code into the slot trackLast(active), which the caller has already made
// room for: appended and made current, or in insert mode placed in front of the
// current element, which stays current. With no current element an insertion
// goes to the start of the track.
void addTrack(Document& document, Selection& selection, std::string_view code);

// What a piece button does: grows the active track by one and adds the piece.
// A full track (501 pieces) or a selection of "All" refuses it and changes nothing.
enum class AddResult { Added, TrackFull, NoActiveTrack };
AddResult addPiece(Document& document, Selection& selection, std::string_view code);

// Removes the current element of the active track; the next one becomes
// current, or the one before when the last was removed. Nothing happens
// without a current element.
bool deleteElement(Document& document, Selection& selection);

// Flips insert mode.
void toggleInsert(Selection& selection);
std::string insertButtonCaption(const Selection& selection);

// A row of the element list chosen: it becomes the current element. Does
// nothing while "All" is selected.
bool selectElement(const Document& document, Selection& selection, int row);

// Choosing a track's option button: insert mode ends.
void selectTrack(Selection& selection, int track);

// Choosing "All".
void selectAll(Selection& selection);

// The tracks at program start: empty, no cursors, side by side one track width
// apart (track 1 at the origin, track 2 right of it, track 3 left), heading up
// the plan; track 1 active, insert mode off.
void initialiseTracks(Document& document, Selection& selection);

// A new, empty project: empty tracks at their first start points (start
// headings and the room are kept), Track 1 chosen, the first window, no file.
void resetProject(State& state);

// The rows of the element list: the codes of one track, element 0 first.
std::vector<std::string> elementListRows(const Document& document, int track);

} // namespace pellorin
