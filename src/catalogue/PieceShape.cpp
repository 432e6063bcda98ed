// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/PieceShape.h"

#include "catalogue/AngleMath.h"

#include <cmath>
#include <numbers>

namespace pellorin {

namespace {

// The pen keeps 32-bit values; the products in between are formed in double
// precision.
Pose stored(double x, double y, float angle) {
    // The angle is already a float; only the position is rounded here, after the sums are done.
    return {static_cast<float>(x), static_cast<float>(y), angle};
}

CornerPoint corner(double x, double y) {
    // Rounds to float and widens again, so that a corner has the precision of a stored pose while
    // further sums run in double.
    return {static_cast<double>(static_cast<float>(x)), static_cast<double>(static_cast<float>(y))};
}

// Across the track from its left-hand edge (n) and along it (t), at a pose.
struct Axes {
    // At angle 0, n is (1, 0) and t is (0, 1): the track runs along y and its width extends along
    // x.
    double nx, ny, tx, ty;
    explicit Axes(float angle) {
        nx = std::cos(static_cast<double>(angle));
        ny = std::sin(static_cast<double>(angle));
        tx = -ny;
        ty = nx;
    }
};

// The conversion piece's widths at its start and its end.
struct Widths {
    double from;
    double to;
};
// Laid in reverse, a conversion piece swaps its two widths. All other figures have the same width
// at both ends.
Widths widthsOf(const PieceShape& shape, bool reversed) {
    if (shape.figure != PieceFigure::Conversion) {
        return {shape.trackWidth, shape.trackWidth};
    }
    return reversed ? Widths{shape.trackWidth, shape.startWidth}
                    : Widths{shape.startWidth, shape.trackWidth};
}

} // namespace

// A pose is a point on the left-hand edge with the track's heading, and the result is where the
// next piece starts. Only a conversion piece depends on the direction it is laid in.
Pose poseAfter(const PieceShape& shape, const Pose& start, bool reversed) {
    const double c = std::cos(static_cast<double>(start.angle));
    const double s = std::sin(static_cast<double>(start.angle));
    const double x = start.x;
    const double y = start.y;
    if (shape.kind == ShapeKind::Straight) {
        const double l = shape.length;
        double side = 0.0; // how far the left-hand edge steps to the right
        if (shape.figure == PieceFigure::Conversion) {
            const Widths w = widthsOf(shape, reversed);
            // Half the change in width goes to each side, which keeps the centre line straight.
            // From 10 to 16 the left-hand edge steps 3 to the left, and the right-hand edge ends 3
            // further right.
            side = -(w.to - w.from) / 2.0;
        }
        return stored(x + l * -s + side * c, y + l * c + side * s, start.angle);
    }
    const double a = start.angle;
    // In a right turn the left-hand edge is the outer one, so the centre lies one outer radius to
    // the right and the angle decreases. From (0, 0) at angle 0 with radius 40 and a quarter turn,
    // the centre is (40, 0) and the end (40, 40).
    if (shape.hand == Hand::Right) {
        const double r2 = shape.outerRadius;
        const double mx = x + r2 * c;
        const double my = y + r2 * s;
        const float b = normalizeAngle(static_cast<float>(a - shape.sweep));
        const double bc = std::cos(static_cast<double>(b));
        const double bs = std::sin(static_cast<double>(b));
        return stored(mx - r2 * bc, my - r2 * bs, b);
    }
    // In a left turn the left-hand edge is the inner one and the centre lies to its left. With
    // radius 20 the same quarter turn ends at (-20, 20).
    const double r1 = shape.innerRadius;
    const double mx = x - r1 * c;
    const double my = y - r1 * s;
    const float b = normalizeAngle(static_cast<float>(a + shape.sweep));
    const double bc = std::cos(static_cast<double>(b));
    const double bs = std::sin(static_cast<double>(b));
    return stored(mx + r1 * bc, my + r1 * bs, b);
}

// p1 and p2 are the start and end of the left-hand edge, p3 and p4 the end and start of the
// right-hand edge, so the four points run around the outline in order.
PieceCorners cornersOf(const PieceShape& shape, const Pose& start, bool reversed) {
    const Pose end = poseAfter(shape, start, reversed);
    const Axes f(start.angle);
    PieceCorners k;
    k.p1 = {start.x, start.y};
    k.p2 = {end.x, end.y};
    const double w = shape.trackWidth;
    // The label anchor: half-way across the far edge's start, shifted.
    auto label = [&](CornerPoint p2, CornerPoint p4) {
        // The midpoint of p2 and p4, moved by -5 and +4: with x values of 0 and 20 the label
        // stands at x = 5.
        k.labelX = static_cast<float>((p4.x - p2.x) / 2.0 + (p2.x - 5.0));
        k.labelY = static_cast<float>((p4.y - p2.y) / 2.0 + (p2.y + 4.0));
    };
    if (shape.kind == ShapeKind::Curve) {
        const Axes e(end.angle); // the radial direction at the end is the end's n
        const bool right = shape.hand == Hand::Right;
        // The radius of the left-hand edge, on which p1 and p2 lie; the other one belongs to the
        // right-hand edge.
        const double r = right ? shape.outerRadius : shape.innerRadius;
        const double other = right ? shape.innerRadius : shape.outerRadius;
        const double mx = right ? k.p1.x + r * f.nx : k.p1.x - r * f.nx;
        const double my = right ? k.p1.y + r * f.ny : k.p1.y - r * f.ny;
        const double sign = right ? -1.0 : 1.0;
        // Goes from the centre along the end's radius. For a right turn the centre is on the n
        // side, hence the negative sign. p4 uses the track width instead, so the ends are equally
        // wide only if the radii differ by that width.
        k.p3 = corner(mx + sign * other * e.nx, my + sign * other * e.ny);
        k.p4 = corner(k.p1.x + w * f.nx, k.p1.y + w * f.ny);
        label(k.p2, k.p4);
        return k;
    }
    const double l = shape.length;
    if (shape.figure == PieceFigure::Conversion) {
        const Widths ws = widthsOf(shape, reversed);
        k.p3 = corner(k.p2.x + ws.to * f.nx, k.p2.y + ws.to * f.ny);
        k.p4 = corner(k.p1.x + ws.from * f.nx, k.p1.y + ws.from * f.ny);
        label(k.p2, k.p4);
        return k;
    }
    k.p3 = corner(k.p2.x + w * f.nx, k.p2.y + w * f.ny);
    if (shape.figure == PieceFigure::Plain) {
        // A plain straight closes its outline from its far corner back.
        k.p4 = corner(k.p3.x - l * f.tx, k.p3.y - l * f.ty);
    } else {
        k.p4 = corner(k.p1.x + w * f.nx, k.p1.y + w * f.ny);
    }
    if (shape.figure == PieceFigure::HumpBackBridge) {
        // The parapets stand 2 cm outside both edges; the number goes by them.
        const CornerPoint q1 = corner(k.p1.x - 2.0 * f.nx, k.p1.y - 2.0 * f.ny);
        // These points serve only to place the label; the corners returned remain those of the
        // track itself.
        const CornerPoint q2 = corner(q1.x + l * f.tx, q1.y + l * f.ty);
        const CornerPoint q3 = corner(q2.x + (w + 4.0) * f.nx, q2.y + (w + 4.0) * f.ny);
        const CornerPoint q4 = corner(q3.x - l * f.tx, q3.y - l * f.ty);
        label(k.p2, q4);
        return k;
    }
    label(k.p2, k.p4);
    return k;
}

} // namespace pellorin

namespace pellorin {

// Copies width, insets and the other fields, and clears the crossing figures so that the path is
// laid as an ordinary straight.
PieceShape crossingPath(const PieceShape& crossing) {
    PieceShape s = crossing;
    s.figure = PieceFigure::Plain;
    s.length = crossing.crossingLength;
    s.crossingAngle = 0.0;
    s.crossingLength = 0.0F;
    return s;
}

// Finds the middle of the crossing, turns to the second path's heading and steps back half that
// path's length and half the width. With both lengths 20, width 16 and a right angle, a start at
// (0, 0) and angle 0 gives the middle (8, 10) and the path's start (18, 2). Coming from the left
// adds half a turn and so starts at the opposite end.
Pose crossingPathStart(const PieceShape& crossing, const Pose& start, bool fromLeft) {
    const Axes f(start.angle);
    const double w = crossing.trackWidth;
    const double cx = start.x + crossing.length / 2.0 * f.tx + w / 2.0 * f.nx;
    const double cy = start.y + crossing.length / 2.0 * f.ty + w / 2.0 * f.ny;
    const float angle = normalizeAngle(static_cast<float>(static_cast<double>(start.angle) +
                                                          crossing.crossingAngle +
                                                          (fromLeft ? std::numbers::pi : 0.0)));
    const Axes b(angle);
    const double l = crossing.crossingLength;
    return stored(cx - l / 2.0 * b.tx - w / 2.0 * b.nx, cy - l / 2.0 * b.ty - w / 2.0 * b.ny,
                  angle);
}

} // namespace pellorin
