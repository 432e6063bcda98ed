// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "drawing/PieceContext.h"
#include "drawing/Surface.h"
#include "layout/TrackLaying.h"

#include <cstdint>

namespace pellorin::pieces {

// A plan point carried in double precision between the 32-bit values it is
// formed from and the 32-bit values handed to the surface.
struct Point {
    double x = 0.0;
    double y = 0.0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
    Point(const CornerPoint& p) : x(p.x), y(p.y) {} // NOLINT: the same point
};

inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(double k, Point p) {
    return {k * p.x, k * p.y};
}

// Corner points are kept as 32-bit floats.
inline Point corner(Point p) {
    return {static_cast<double>(static_cast<float>(p.x)),
            static_cast<double>(static_cast<float>(p.y))};
}

// The frame of a piece at its start: P the start of the left-hand edge, n
// across the track to its right-hand side, t along the direction of travel.
struct Frame {
    Point p;
    float angle;
    Point n;
    Point t;

    explicit Frame(const Pose& start);
};

// One element to draw: where it lies, its outline's corners and its colour.
struct Drawn {
    const LaidElement& laid;
    const PieceShape& shape;
    PieceCorners corners;
    Rgb color;
    Frame f;

    Drawn(const LaidElement& e, Rgb penColor);
    Point p1() const { return corners.p1; }
    Point p2() const { return corners.p2; }
    Point p3() const { return corners.p3; }
    Point p4() const { return corners.p4; }
};

void line(Surface& surface, Point a, Point b, Rgb color);
void arc(Surface& surface, Point centre, double radius, float start, float end, Rgb color);

// The four sides P1-P2, P2-P3, P3-P4, P4-P1.
void outline(Surface& surface, Rgb color, Point p1, Point p2, Point p3, Point p4);

// The two lane slots of a straight of length l, the right one first, each
// drawn from its far end back to its start.
void straightRails(const PieceContext& context, Surface& surface, const Frame& f, Point p2,
                   double l, SystemSize sys);

} // namespace pellorin::pieces
