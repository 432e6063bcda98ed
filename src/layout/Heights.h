// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <optional>
#include <string>
#include <string_view>

namespace pellorin {

// Whether an element may have that height (cm): from lowestHeight to
// highestHeight.
bool heightAllowed(double height);

// The height a text gives in a unit of `unitFactor` centimetres, in cm;
// nothing when the text is not a number or the height is out of range.
std::optional<float> heightFromText(std::string_view text, double unitFactor = 1.0);
// "from 0 to 1000 cm", in the unit a height is typed in.
std::string heightRangeText(double unitFactor = 1.0, std::string_view unit = "cm");

// How far a car runs along a piece: the mean of its two lanes. 0 for a code
// no system has.
double runLength(const PieceRecord* row);

// Sets the heights of elements first to last of a track so that they climb
// evenly along their length from `from` at the start of first to `to` at the
// end of last; the joint before first is the track's start when first is 0.
// A run that no piece gives a length climbs evenly from joint to joint.
// False, and nothing changed, for a run outside the track or a height out
// of range.
bool rampHeights(const PieceTable& catalogue, Document& document, int track, int first, int last,
                 float from, float to);

} // namespace pellorin
