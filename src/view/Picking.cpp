// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Picking.h"

#include "layout/TrackLaying.h"

#include <cmath>
#include <limits>

namespace pellorin {

// Finds the element of the active track whose label anchor is nearest a plan point. The track is
// laid afresh on every call and its elements scanned once, keeping the closest so far; with no
// single active track, or one without elements, the default result goes back unpicked.
PickResult pickElement(const PieceTable& catalogue, const Document& document,
                       const Selection& selection, float x, float y) {
    PickResult result;
    if (selection.allTracks || !selection.hasActiveTrack() ||
        document.last(selection.activeTrack) < 0) {
        return result;
    }
    const LaidTrack laid = layTrack(catalogue, document, selection.activeTrack);
    int best = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (const LaidElement& e : laid.elements) {
        const double dx = static_cast<double>(x) - e.labelX;
        const double dy = static_cast<double>(y) - e.labelY;
        // Narrowed to float, so distances equal at that precision count as a tie.
        const auto d = static_cast<float>(std::sqrt(dy * dy + dx * dx));
        // Strictly nearer only: on a tie the lower index stays.
        if (e.index == 0 || d < nearest) {
            nearest = d;
            best = e.index;
        }
    }
    result.picked = true;
    result.element = static_cast<std::int16_t>(best);
    return result;
}

} // namespace pellorin
