// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <optional>
#include <string>

namespace pellorin {

// How far a track's two lanes differ, and which two standard straights to
// replace by change-over sections to bring them closest together.
struct LaneBalance {
    float difference = 0.0F; // left minus right lane, cm
    float left = 0.0F;       // the lanes' lengths, cm
    float right = 0.0F;
    // The replacement advice; nothing when the lanes differ by 1 cm or less,
    // when fewer than two straights could be replaced, or when no pair would
    // make the lanes more nearly equal.
    std::optional<std::string> advice;
    int first = -1; // the elements to replace, when advice is given
    int second = -1;
    float differenceAfter = 0.0F;
};

LaneBalance laneBalance(const PieceTable& table, const Document& document, int track);

// "Replace elements 0 and 6 by change-over sections: lanes differ by 0.4 cm.",
// the difference given as text with its unit.
std::string changeOverAdvice(int first, int second, const std::string& differenceAfter);

} // namespace pellorin
