// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/PieceContext.h"
#include "drawing/Surface.h"
#include "layout/TrackLaying.h"

namespace pellorin {

// Draws a laid element in `color` (rails in colorRail) where the walk laid
// it, with its number at its anchor while numbers are shown. An element
// whose code no system has draws nothing.
void drawLaid(const LaidElement& element, Rgb color, const PieceContext& context, Surface& surface);

// Draws every element of a laid track, each in the colour `colorOf` gives it.
template <typename ColorOf>
void drawLaidTrack(const LaidTrack& track, const PieceContext& context, Surface& surface,
                   ColorOf colorOf) {
    for (const LaidElement& e : track.elements) {
        drawLaid(e, colorOf(e.index), context, surface);
    }
}

} // namespace pellorin
