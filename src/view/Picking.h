// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Selection.h"

#include <cstdint>

namespace pellorin {

struct PickResult {
    bool picked = false;       // false while "All" is selected or the track is empty
    std::int16_t element = -1; // the element to make current
};

// A mouse press at plan point (x, y): the element of the active track whose
// label anchor lies nearest (lowest index on a tie, no distance limit, every
// element of a full track). Changes nothing; the caller makes it current.
PickResult pickElement(const PieceTable& catalogue, const Document& document,
                       const Selection& selection, float x, float y);

} // namespace pellorin
