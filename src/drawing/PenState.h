#pragma once

#include "layout/Rgb.h"

namespace pellorin {

// Where the next piece starts: the start of its left-hand edge, seen in the
// direction of travel; penAngle points across the track to its right-hand side.
struct PenState {
    float penX = 0.0F;
    float penY = 0.0F;
    float penAngle = 0.0F;
    Rgb penColor = 0;
    float labelX = 0.0F; // element-number anchor and pick point of the last piece
    float labelY = 0.0F;
};

} // namespace pellorin
