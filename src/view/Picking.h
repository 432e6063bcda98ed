#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Selection.h"

#include <cstdint>
#include <string_view>

namespace pellorin {

struct PickResult {
    bool picked = false;       // false while "All" is selected or the track is empty
    std::int16_t element = -1; // the element to make current
    bool toggleSystem = false; // the piece buttons should switch to the other system
};

// A mouse press at plan point (x, y): the element of the active track whose
// label anchor lies nearest (lowest index on a tie, no distance limit, every
// element of a full track). Changes nothing; the caller makes it current.
PickResult pickElement(const PieceTable& catalogue, const Document& document,
                       const Selection& selection, bool nincoButtonsShown, float x, float y);

// Whether the shown piece buttons must switch system after selecting `code`,
// `previousCode` being the code before it ("" for element 0).
bool systemSwitchNeeded(const PieceTable& catalogue, bool nincoButtonsShown, std::string_view code,
                        std::string_view previousCode);

} // namespace pellorin
