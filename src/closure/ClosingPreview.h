// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "drawing/Surface.h"
#include "layout/Colors.h"
#include "layout/Document.h"
#include "layout/TrackLaying.h"

#include <string>
#include <vector>

namespace pellorin {

// Draws `codes` as they would lie after the last element of `track`, dashed
// in the selected element's colour, over whatever the surface shows. The
// document stays as it is; the surface must have the plan's scale already.
void drawClosingPreview(const PieceTable& catalogue, const Document& document, const Colors& colors,
                        int track, const std::vector<std::string>& codes, Surface& surface);

// Draws a track laid on its own, dashed the same way: a suggested circuit
// where Use would lay it.
void drawCircuitPreview(const LaidTrack& laid, const Colors& colors, Surface& surface);

} // namespace pellorin
