#pragma once

#include "drawing/Surface.h"
#include "layout/State.h"

#include <cstdint>
#include <string_view>

namespace pellorin {

// Draws element `index` of `track` with the routine of `code` at the pen and
// moves the pen to the element's far end; the label anchor (labelX, labelY) is
// left on the element. Returns false, drawing nothing and leaving the pen
// alone, when no routine has that code (codes compare exactly).
bool drawPiece(State& state, Surface& surface, std::string_view code, std::int16_t index,
               int track);

} // namespace pellorin
