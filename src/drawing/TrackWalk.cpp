/*
 * Follows a track from its start pose through its elements and measures how far the end misses the
 * start. The walk runs the ordinary piece routine against a surface that draws nothing, handing
 * the pen returned by one element to the next. The resulting geometry then feeds the closing test,
 * which needs both position and heading to agree.
 */
#include "drawing/TrackWalk.h"

#include "catalogue/AngleMath.h"
#include "catalogue/Geometry.h"
#include "drawing/NullSurface.h"
#include "drawing/PieceRoutines.h"

#include <cmath>
#include <numbers>

namespace pellorin {

namespace {

Pose penPose(const PenState& pen) {
    return {pen.penX, pen.penY, pen.penAngle};
}

} // namespace

PenState penAtStart(const Document& document, int track) {
    const auto t = static_cast<std::size_t>(track);
    PenState pen;
    pen.penX = document.startX[t];
    pen.penY = document.startY[t];
    pen.penAngle = document.startAngle[t];
    pen.labelX = pen.penX;
    pen.labelY = pen.penY;
    return pen;
}

TrackGeometry walkTrack(const PieceTable& catalogue, const Document& document, int track) {
    TrackGeometry g;
    // Must come before penAtStart, which indexes the start arrays without a check of its own.
    if (track < 0 || track >= trackCount) {
        return g;
    }
    // Nothing is drawn, so colours and numbers do not matter.
    const Colors colors;
    const PieceContext context{catalogue, document, colors, false, track};
    PenState pen = penAtStart(document, track);
    g.start = penPose(pen);

    NullSurface nothing;
    const int last = document.last(track);
    g.elements.reserve(static_cast<std::size_t>(last + 1));
    for (int i = 0; i <= last; ++i) {
        WalkedElement e;
        e.index = i;
        e.code = document.code(track, i);
        const auto moved = drawPiece(pen, context, nothing, e.code, static_cast<std::int16_t>(i));
        e.drawn = moved.has_value();
        // Without a result the pen stays put, so the next element joins the last drawn one and
        // e.pen repeats its pose.
        if (moved) {
            pen = *moved;
            e.labelX = pen.labelX;
            e.labelY = pen.labelY;
        }
        e.pen = penPose(pen);
        g.elements.push_back(std::move(e));
    }
    g.end = penPose(pen);
    g.gap = static_cast<float>(std::hypot(static_cast<double>(g.end.x) - g.start.x,
                                          static_cast<double>(g.end.y) - g.start.y));
    // Wrapping makes a lap that turns the heading by a full 2 pi count as no error.
    g.angleError =
        static_cast<float>(wrappedAngle(static_cast<double>(g.end.angle) - g.start.angle));
    return g;
}

double headingErrorDegrees(const TrackGeometry& geometry) {
    return std::abs(static_cast<double>(geometry.angleError)) * 180.0 / geo.PI;
}

bool isClosed(const TrackGeometry& geometry) {
    // Both limits are exclusive: a gap of exactly 0.5 is open. An angleError of 0.01 is about 0.57
    // degrees and passes; 0.02 is about 1.15 and fails.
    return geometry.gap < closedGap && headingErrorDegrees(geometry) < closedHeadingDegrees;
}

} // namespace pellorin
