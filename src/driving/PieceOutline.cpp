// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/PieceOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin {
namespace {

// Builds the flat outline of a laid piece as convex quads and measures how deep two such quads
// overlap. pieceOutline picks straightParts or curveParts by the kind of shape, adds the second
// path of a crossing, and closes with a box around every part. penetration works on single quads
// and knows nothing of pieces, projecting both quads on the edge normals of each. Nothing is
// shared between calls, so results depend on the arguments alone.
OutlinePoint along(const OutlinePoint& p, double dx, double dy, double k) {
    return {p.x + k * dx, p.y + k * dy};
}

// The pose is the left-hand edge at the start, so p1 is the pose itself and the width is laid out
// to the right of it. Corners run start left, end left, end right, start right. `reversed` matters
// only for the conversion piece, whose two ends differ in width.
std::vector<OutlineQuad> straightParts(const PieceShape& shape, const Pose& start, bool reversed) {
    const double c = std::cos(static_cast<double>(start.angle));
    const double s = std::sin(static_cast<double>(start.angle));
    // n runs across to the right-hand edge, t along the travel.
    const double nx = c, ny = s, tx = -s, ty = c;
    double from = shape.trackWidth;
    double to = shape.trackWidth;
    if (shape.figure == PieceFigure::Conversion) {
        from = reversed ? shape.trackWidth : shape.startWidth;
        to = reversed ? shape.startWidth : shape.trackWidth;
    }
    // Half the change in width goes to each side, which keeps the centre line straight. From 20 to
    // 16, side is -2: the left edge ends 2 further right and the right edge at 18, so the middle
    // stays at 10.
    const double side = (to - from) / 2.0;
    const OutlinePoint p1{start.x, start.y};
    const OutlinePoint p2 = along(along(p1, tx, ty, shape.length), nx, ny, -side);
    const OutlinePoint p3 = along(p2, nx, ny, to);
    const OutlinePoint p4 = along(p1, nx, ny, from);
    return {{p1, p2, p3, p4}};
}

std::vector<OutlineQuad> curveParts(const PieceShape& shape, const Pose& start) {
    const double a = start.angle;
    const bool right = shape.hand == Hand::Right;
    // The pen runs on the outer edge of a right-hand curve and on the inner
    // edge of a left-hand one; the edges are points at a distance r from the
    // centre, on the side the pose's cross direction gives.
    const double toCentre = right ? shape.outerRadius : -double{shape.innerRadius};
    const double mx = start.x + toCentre * std::cos(a);
    const double my = start.y + toCentre * std::sin(a);
    // Makes edge() give the pose's own point at b = a: the centre lies to the right of a
    // right-hand curve's edges, so they are reached by going back from it, and the reverse holds
    // for a left-hand one.
    const double sign = right ? -1.0 : 1.0;
    const auto edge = [&](double r, double b) {
        return OutlinePoint{mx + sign * r * std::cos(b), my + sign * r * std::sin(b)};
    };
    const double sweep = std::abs(shape.sweep);
    // The small subtraction stops rounding from adding a part when the sweep is a whole multiple:
    // 30 degrees gives 6 parts, 31 gives 7. At least one part keeps the divisions by n valid.
    const int n = std::max(1, static_cast<int>(std::ceil(sweep / outlinePartSweep - 1e-9)));
    const double turn = right ? -shape.sweep : shape.sweep;
    std::vector<OutlineQuad> parts;
    parts.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        // Both angles are computed from k rather than summed up, so the end of one part equals the
        // start of the next and no gap or drift builds up.
        const double b0 = a + turn * k / n;
        const double b1 = a + turn * (k + 1) / n;
        parts.push_back({edge(shape.innerRadius, b0), edge(shape.innerRadius, b1),
                         edge(shape.outerRadius, b1), edge(shape.outerRadius, b0)});
    }
    return parts;
}

struct Interval {
    double low = 0.0;
    double high = 0.0;
};

// The extent of a quad along the axis (ax, ay). The axis must have length 1 for the result to be a
// distance.
Interval project(const OutlineQuad& q, double ax, double ay) {
    Interval r{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const OutlinePoint& p : q) {
        const double d = p.x * ax + p.y * ay;
        r.low = std::min(r.low, d);
        r.high = std::max(r.high, d);
    }
    return r;
}

// The least overlap of both projections on the normals of q's edges.
double leastOverlap(const OutlineQuad& q, const OutlineQuad& a, const OutlineQuad& b,
                    double least) {
    for (std::size_t k = 0; k < q.size(); ++k) {
        const OutlinePoint& p = q[k];
        const OutlinePoint& r = q[(k + 1) % q.size()];
        const double ex = r.x - p.x;
        const double ey = r.y - p.y;
        const double length = std::hypot(ex, ey);
        // An edge this short has no usable direction, and dividing by its length would spoil the
        // axis.
        if (length < 1e-9) {
            continue;
        }
        const Interval ia = project(a, -ey / length, ex / length);
        const Interval ib = project(b, -ey / length, ex / length);
        // Extents 0 to 4 and 3 to 7 overlap by 4 - 3 = 1; a gap gives a negative value. One axis
        // without overlap proves convex quads apart, so the remaining edges need no look.
        least = std::min(least, std::min(ia.high, ib.high) - std::max(ia.low, ib.low));
        if (least <= 0.0) {
            return 0.0;
        }
    }
    return least;
}

} // namespace

PieceOutline pieceOutline(const PieceShape& shape, const Pose& start, bool reversed) {
    PieceOutline o;
    o.parts = shape.kind == ShapeKind::Straight ? straightParts(shape, start, reversed)
                                                : curveParts(shape, start);
    if (shape.crossing()) {
        // Its second path lies across the first.
        const PieceShape path = crossingPath(shape);
        const std::vector<OutlineQuad> across =
            straightParts(path, crossingPathStart(shape, start, false), false);
        o.parts.insert(o.parts.end(), across.begin(), across.end());
    }
    // Taken last, so that it also covers the second path of a crossing.
    o.box = outlineBox(o.parts);
    return o;
}

double penetration(const OutlineQuad& a, const OutlineQuad& b) {
    const double least = leastOverlap(a, a, b, std::numeric_limits<double>::infinity());
    // The first result is passed on as the bound, so the second call returns the least over the
    // normals of both quads.
    return least <= 0.0 ? 0.0 : leastOverlap(b, a, b, least);
}

OutlineBox boxAround(std::span<const OutlinePoint> points) {
    if (points.empty()) {
        return {};
    }
    OutlineBox b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const OutlinePoint& p : points) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

OutlineBox outlineBox(const std::vector<OutlineQuad>& parts) {
    if (parts.empty()) {
        // An inside-out box: merging it by min and max leaves the other box unchanged, whereas a
        // box at 0, 0 would pull in the origin.
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {inf, inf, -inf, -inf};
    }
    OutlineBox b = boxAround(parts.front());
    for (const OutlineQuad& q : parts) {
        const OutlineBox qb = boxAround(q);
        b.left = std::min(b.left, qb.left);
        b.right = std::max(b.right, qb.right);
        b.bottom = std::min(b.bottom, qb.bottom);
        b.top = std::max(b.top, qb.top);
    }
    return b;
}

} // namespace pellorin
