#pragma once

#include "layout/Colors.h"

namespace pellorin {

// What a piece routine reads besides the piece: the colours and whether
// element numbers are shown. Routines never change any of it.
struct PieceContext {
    const Colors& colors;
    bool numbersShown = false;
};

} // namespace pellorin
