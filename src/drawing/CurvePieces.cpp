// The curves of both systems, the curved chicane extension among them: a ring
// sector around a centre, the pen walking along the track's left-hand edge.
#include "catalogue/AngleMath.h"
#include "catalogue/Geometry.h"
#include "drawing/PieceFrame.h"
#include "drawing/PieceRoutines.h"

#include <cmath>
#include <utility>

namespace pellorin {

using pieces::corner;
using pieces::Frame;
using pieces::Point;

namespace {

constexpr double pi = geo.PI;

float normalized(double a) {
    return normalizeAngle(static_cast<float>(a));
}

// Draws the rails and outline once the centre and the end corners are known.
PenState drawSector(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index, const PieceShape& c, Point m, float edgeStart,
                    float edgeEnd, Point p1, Point p2, Point p3, Point p4) {
    float start = smallerOf(edgeEnd, edgeStart);
    float end = largerOf(edgeEnd, edgeStart);
    if (static_cast<double>(end) - start > c.arcThreshold) {
        // The sector lies across angle 0: run from the larger angle through 0.
        std::swap(start, end);
    }
    const double r1 = c.innerRadius;
    const double r2 = c.outerRadius;
    const Rgb rail = context.colors.colorRail;
    pieces::arc(surface, m, r1 + c.laneInset, start, end, rail);
    pieces::arc(surface, m, r2 - c.laneInset, start, end, rail);
    const Rgb edge = pen.penColor;
    pieces::arc(surface, m, r1, start, end, edge);
    pieces::arc(surface, m, r2, start, end, edge);
    pieces::line(surface, p4, p1, edge);
    pieces::line(surface, p2, p3, edge);
    return pieces::finishPiece(pen, context, surface, p2, p4, index);
}

// Turns clockwise: the pen is on the outer edge.
PenState drawRightCurve(const PenState& pen, const PieceContext& context, Surface& surface,
                        std::int16_t index, const PieceShape& c) {
    const Frame f(pen);
    const double a = f.angle;
    const Point p1 = f.p;
    const Point p4 = corner(p1 + c.trackWidth * f.n);
    const Point m = p1 + static_cast<double>(c.outerRadius) * f.n;
    const float startEdge = normalized(a + pi);
    const float endEdge = normalized(a + pi - c.sweep);
    const float b = normalized(a - c.sweep);
    PenState turned = pen;
    turned.penAngle = b;
    const Point radial{std::cos(static_cast<double>(b)), std::sin(static_cast<double>(b))};
    const Point p2 = corner(m - static_cast<double>(c.outerRadius) * radial);
    const Point p3 = corner(m - static_cast<double>(c.innerRadius) * radial);
    return drawSector(turned, context, surface, index, c, m, startEdge, endEdge, p1, p2, p3, p4);
}

// Turns counter-clockwise: the pen is on the inner edge.
PenState drawLeftCurve(const PenState& pen, const PieceContext& context, Surface& surface,
                       std::int16_t index, const PieceShape& c) {
    const Frame f(pen);
    const double a = f.angle;
    const Point p1 = f.p;
    const Point p4 = corner(p1 + c.trackWidth * f.n);
    const Point m = p1 - static_cast<double>(c.innerRadius) * f.n;
    const float startEdge = normalizeAngle(f.angle);
    const float endEdge = normalized(a + c.sweep);
    const float b = normalized(a + c.sweep);
    PenState turned = pen;
    turned.penAngle = b;
    const Point radial{std::cos(static_cast<double>(b)), std::sin(static_cast<double>(b))};
    const Point p2 = corner(m + static_cast<double>(c.innerRadius) * radial);
    const Point p3 = corner(m + static_cast<double>(c.outerRadius) * radial);
    return drawSector(turned, context, surface, index, c, m, startEdge, endEdge, p1, p2, p3, p4);
}

} // namespace

PenState drawCurve(const PenState& pen, const PieceContext& context, Surface& surface,
                   const PieceShape& shape, std::int16_t index) {
    if (shape.hand == Hand::Right) {
        return drawRightCurve(pen, context, surface, index, shape);
    }
    return drawLeftCurve(pen, context, surface, index, shape);
}

} // namespace pellorin
