#include "drawing/TrackWalk.h"

#include "drawing/NullSurface.h"
#include "drawing/PieceRoutines.h"
#include "layout/TrackEditing.h"

#include <cmath>
#include <numbers>

namespace pellorin {

namespace {

Pose penPose(const PenState& pen) {
    return {pen.penX, pen.penY, pen.penAngle};
}

// Wrapped into (-pi, pi].
double wrappedAngle(double a) {
    const double turn = 2.0 * std::numbers::pi;
    double r = std::remainder(a, turn);
    if (r <= -std::numbers::pi) {
        r += turn;
    }
    return r;
}

} // namespace

TrackGeometry walkTrack(State& state, int track) {
    TrackGeometry g;
    if (track < 0 || track >= trackCount) {
        return g;
    }
    const LayoutState& l = state.layout;
    PenState& pen = state.pen;
    putPenAtStart(state, track);
    g.start = penPose(pen);

    NullSurface nothing;
    const int last = l.last(track);
    g.elements.reserve(static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        WalkedElement e;
        e.index = i;
        e.code = l.code(track, i);
        e.drawn = drawPiece(state, nothing, e.code, static_cast<std::int16_t>(i), track);
        e.pen = penPose(pen);
        if (e.drawn) {
            e.labelX = pen.labelX;
            e.labelY = pen.labelY;
        }
        g.elements.push_back(std::move(e));
    }
    g.end = penPose(pen);
    g.gap = static_cast<float>(std::hypot(static_cast<double>(g.end.x) - g.start.x,
                                          static_cast<double>(g.end.y) - g.start.y));
    g.angleError =
        static_cast<float>(wrappedAngle(static_cast<double>(g.end.angle) - g.start.angle));
    return g;
}

} // namespace pellorin
