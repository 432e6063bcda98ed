// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Colors.h"

namespace pellorin {

// What a piece routine reads besides the piece: the colours. Routines never
// change them; element numbers are the redraw's, which places them so that
// they do not run into each other.
struct PieceContext {
    const Colors& colors;
};

} // namespace pellorin
