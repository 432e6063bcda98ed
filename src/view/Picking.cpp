#include "view/Picking.h"

#include "drawing/PieceRoutines.h"
#include "layout/TrackEditing.h"

#include <cmath>
#include <limits>

namespace pellorin {

PickResult pickElement(State& state, Surface& surface, float x, float y) {
    PickResult result;
    LayoutState& l = state.layout;
    if (l.allTracks || !l.hasActiveTrack() || l.last(l.activeTrack) < 0) {
        return result;
    }
    const int a = l.activeTrack;
    PenState& pen = state.pen;
    pen.penColor = 0;
    putPenAtStart(state, a);
    // A first element without a routine is then measured from the start
    // point rather than from whatever the last drawing left behind.
    pen.labelX = pen.penX;
    pen.labelY = pen.penY;

    std::int16_t best = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (int e = 0; e <= l.last(a); ++e) {
        drawPiece(state, surface, l.code(a, e), static_cast<std::int16_t>(e), a);
        const double dx = static_cast<double>(x) - pen.labelX;
        const double dy = static_cast<double>(y) - pen.labelY;
        const auto d = static_cast<float>(std::sqrt(dy * dy + dx * dx));
        // Strictly nearer only: on a tie the lower index stays.
        if (e == 0 || d < nearest) {
            nearest = d;
            best = static_cast<std::int16_t>(e);
        }
    }
    l.trackCursor[static_cast<std::size_t>(a)] = best;

    result.picked = true;
    result.element = best;
    const std::string& previous = best > 0 ? l.code(a, best - 1) : std::string();
    result.toggleSystem =
        systemSwitchNeeded(state.window.nincoButtonsShown, l.code(a, best), previous);
    return result;
}

bool systemSwitchNeeded(bool nincoButtonsShown, std::string_view code,
                        std::string_view previousCode) {
    // A converter entered from a Scalextric piece counts as Scalextric.
    const bool converterFromScalextric = code == "N10110" && previousCode.substr(0, 1) == "C";
    if (!nincoButtonsShown) {
        return code.starts_with('N') && !converterFromScalextric;
    }
    return converterFromScalextric || code.starts_with('C');
}

} // namespace pellorin
