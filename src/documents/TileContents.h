// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PaperLayout.h"
#include "layout/State.h"

#include <vector>

namespace pellorin {

// What a piece may draw beyond its track surface (a bridge's parapets, the
// lap counter's box, the width of the lines): a tile this near to a
// surface shows some of the piece.
inline constexpr double tileReachCm = 2.0;

// The tiles that show something of the layout: a piece's track surface
// within tileReachCm, or, with `room`, a line of the room outline. As
// indices row * columns + column, ascending; work and result grow with the
// pieces and the room's lines, not with the number of tiles.
std::vector<long long> tilesShowing(const State& state, const Tiling& tiling, bool room);

} // namespace pellorin
