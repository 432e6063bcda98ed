// SPDX-License-Identifier: GPL-3.0-or-later
// The curves of every system, the curved chicane extension among them: a
// ring sector around a centre, the track's left-hand edge on the walk.
#include "catalogue/AngleMath.h"
#include "drawing/ShapeRoutines.h"

#include <numbers>
#include <utility>

namespace pellorin {

using pieces::Drawn;
using pieces::Point;

namespace {

constexpr double pi = std::numbers::pi;

float normalized(double a) {
    return normalizeAngle(static_cast<float>(a));
}

// Draws the rails and outline once the centre and the edge angles are known.
void drawSector(const Drawn& d, const PieceContext& context, Surface& surface, Point m,
                float edgeStart, float edgeEnd) {
    const PieceShape& c = d.shape;
    float start = smallerOf(edgeEnd, edgeStart);
    float end = largerOf(edgeEnd, edgeStart);
    // No piece turns by half a circle or more, so angles further apart than
    // that lie on both sides of angle 0: the arc runs from the larger through 0.
    if (static_cast<double>(end) - start > pi) {
        std::swap(start, end);
    }
    const double r1 = c.innerRadius;
    const double r2 = c.outerRadius;
    const Rgb rail = context.colors.colorRail;
    pieces::arc(surface, m, r1 + c.laneInset, start, end, rail);
    pieces::arc(surface, m, r2 - c.laneInset, start, end, rail);
    pieces::arc(surface, m, r1, start, end, d.color);
    pieces::arc(surface, m, r2, start, end, d.color);
    pieces::line(surface, d.p4(), d.p1(), d.color);
    pieces::line(surface, d.p2(), d.p3(), d.color);
}

} // namespace

void drawCurve(const Drawn& d, const PieceContext& context, Surface& surface) {
    const PieceShape& c = d.shape;
    const double a = d.f.angle;
    if (c.hand == Hand::Right) {
        // Turns clockwise: the walk is on the outer edge.
        const Point m = d.p1() + static_cast<double>(c.outerRadius) * d.f.n;
        drawSector(d, context, surface, m, normalized(a + pi), normalized(a + pi - c.sweep));
        return;
    }
    // Turns counter-clockwise: the walk is on the inner edge.
    const Point m = d.p1() - static_cast<double>(c.innerRadius) * d.f.n;
    drawSector(d, context, surface, m, normalizeAngle(d.f.angle), normalized(a + c.sweep));
}

} // namespace pellorin
