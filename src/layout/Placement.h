// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"
#include "layout/Selection.h"

namespace pellorin {

// Moves the active track's start point (all three while "All" is selected)
// along x by -d; shiftY likewise along y.
void shiftX(Document& document, const Selection& selection, const float& d);
void shiftY(Document& document, const Selection& selection, const float& d);

// How far apart the three tracks start, and how far an arrow button moves
// a track: a classic 1:32 track's width, whatever the track's own system.
inline constexpr float trackSpacing = 15.5F;

// The eight arrow buttons; each moves by trackSpacing per axis.
enum class Move { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };
void moveTrack(Document& document, const Selection& selection, Move move);

// Turns the active track about its start point by PI/16, or with "All" the
// room outline by PI/32. Left is counter-clockwise for a track.
void rotateLeft(Document& document, const Selection& selection);
void rotateRight(Document& document, const Selection& selection);

} // namespace pellorin
