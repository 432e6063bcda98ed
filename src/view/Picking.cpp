#include "view/Picking.h"

#include "drawing/NullSurface.h"
#include "drawing/PieceRoutines.h"
#include "drawing/TrackSystem.h"
#include "drawing/TrackWalk.h"

#include <cmath>
#include <limits>
#include <string>

namespace pellorin {

PickResult pickElement(const PieceTable& catalogue, const Document& document,
                       const Selection& selection, bool nincoButtonsShown, float x, float y) {
    PickResult result;
    if (selection.allTracks || !selection.hasActiveTrack() ||
        document.last(selection.activeTrack) < 0) {
        return result;
    }
    const int a = selection.activeTrack;
    // Only the label anchors are wanted: nothing is drawn.
    const Colors colors;
    const PieceContext context{catalogue, document, colors, false, a};
    NullSurface nothing;
    // The pen starts with its label anchor on the start point, so a first
    // element without a routine is measured from there.
    PenState pen = penAtStart(document, a);

    std::int16_t best = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (int e = 0; e <= document.last(a); ++e) {
        if (const auto moved = drawPiece(pen, context, nothing, document.code(a, e),
                                         static_cast<std::int16_t>(e))) {
            pen = *moved;
        }
        const double dx = static_cast<double>(x) - pen.labelX;
        const double dy = static_cast<double>(y) - pen.labelY;
        const auto d = static_cast<float>(std::sqrt(dy * dy + dx * dx));
        // Strictly nearer only: on a tie the lower index stays.
        if (e == 0 || d < nearest) {
            nearest = d;
            best = static_cast<std::int16_t>(e);
        }
    }

    result.picked = true;
    result.element = best;
    const std::string& previous = best > 0 ? document.code(a, best - 1) : std::string();
    result.toggleSystem =
        systemSwitchNeeded(catalogue, nincoButtonsShown, document.code(a, best), previous);
    return result;
}

bool systemSwitchNeeded(const PieceTable& catalogue, bool nincoButtonsShown, std::string_view code,
                        std::string_view previousCode) {
    const auto system = systemOfSelected(catalogue, code, previousCode);
    return system && (*system == TrackSystem::Ninco) != nincoButtonsShown;
}

} // namespace pellorin
