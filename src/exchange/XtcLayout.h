// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"

#include <string>

namespace pellorin {

// The layout as an XTrackCAD layout (.xtc): every piece a sectional piece
// (TURNOUT) that carries its own drawing, in inches: its two lane slots as
// the lanes of its path, its outline and figure as lines, and its maker,
// name and part number from its system's file, at its system's scale.
// Each track is a layer of its own ("Track 1" ...); consecutive pieces are
// joined, and so are the last and the first of a track that closes by the
// closure rule; every other end is open. A crossing that a track runs over
// again is one piece: the four ends and two lanes of each pass follow its
// own. A plan with heights gives every
// end its height above the table as an elevation of its own, its label
// shown where it is raised; a flat plan's ends carry none. The room outline is lines on a
// layer "Room". The layout is moved into XTrackCAD's room, which starts at
// its origin, by whole inches, which a comment records for the import.
std::string xtcLayout(const State& state);

// What the comment of an exported layout starts with; two whole numbers of
// inches follow, where the plan's origin lies in the layout.
inline constexpr const char* xtcOriginComment = "#Pellorin plan origin";

// XTrackCAD's name for a scale written "1:N" (the first of a list such as
// "1:32, 1:24"): the one of its scales nearest in ratio, "1/32" for 1:32.
std::string xtcScaleName(const std::string& scale);

} // namespace pellorin
