/*
 * Moves the drawing pose across one piece. The pose marks the left-hand edge of the track: at
 * angle 0 travel runs along +y, the right-hand edge lies towards +x, and angles grow to the left.
 */
#include "catalogue/PieceShape.h"

#include "catalogue/AngleMath.h"

#include <cmath>

namespace pellorin {

namespace {

// The pen keeps 32-bit values; the products in between are formed in double
// precision, as in the drawing.
Pose stored(double x, double y, float angle) {
    return {static_cast<float>(x), static_cast<float>(y), angle};
}

} // namespace

Pose poseAfter(const PieceShape& shape, const Pose& start, bool reversed) {
    const double c = std::cos(static_cast<double>(start.angle));
    const double s = std::sin(static_cast<double>(start.angle));
    const double x = start.x;
    const double y = start.y;
    if (shape.kind == ShapeKind::Straight) {
        const double l = shape.length;
        double side = 0.0; // how far the left-hand edge steps to the right
        if (shape.figure == PieceFigure::Conversion) {
            const double from = reversed ? shape.trackWidth : shape.startWidth;
            const double to = reversed ? shape.startWidth : shape.trackWidth;
            // Half the width change keeps the centre lines in line: from 15.5 to 17.5 cm the edge
            // steps 1 cm to the left.
            side = -(to - from) / 2.0;
        }
        return stored(x + l * -s + side * c, y + l * c + side * s, start.angle);
    }
    const double a = start.angle;
    if (shape.hand == Hand::Right) {
        const double r2 = shape.outerRadius;
        // On a right-hand curve the left edge is the outer one, so the centre lies outerRadius to
        // the right. C151R from (0, 0) at angle 0 ends near (10.9, 26.4) at 7*pi/4.
        const double mx = x + r2 * c;
        const double my = y + r2 * s;
        const float b = normalizeAngle(static_cast<float>(a - shape.sweep));
        const double bc = std::cos(static_cast<double>(b));
        const double bs = std::sin(static_cast<double>(b));
        return stored(mx - r2 * bc, my - r2 * bs, b);
    }
    const double r1 = shape.innerRadius;
    const double mx = x - r1 * c;
    const double my = y - r1 * s;
    const float b = normalizeAngle(static_cast<float>(a + shape.sweep));
    const double bc = std::cos(static_cast<double>(b));
    const double bs = std::sin(static_cast<double>(b));
    return stored(mx + r1 * bc, my + r1 * bs, b);
}

} // namespace pellorin
