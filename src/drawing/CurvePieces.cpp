// The curves of both systems and the curved chicane extension: a ring sector
// around a centre, the pen walking along the track's left-hand edge.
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

struct CurveShape {
    double sweep;     // the angle the pen turns by
    float inner;      // radius of the edge nearer the centre
    float outer;      // radius of the farther edge
    double threshold; // a wider span between the arc angles means they lie across angle 0
    float width;
    double railInset; // of each lane from its nearer edge
};

constexpr double pi = geo.PI;
constexpr double chicaneInset = 6.5;

constexpr CurveShape scalextricCurve(double sweep, float inner, float outer,
                                     double threshold = pi / 2.0) {
    return {sweep, inner, outer, threshold, geo.trackWidth, geo.railInset};
}
constexpr CurveShape nincoCurve(double sweep, float inner, float outer) {
    return {sweep, inner, outer, pi / 2.0, geo.nincoTrackWidth, geo.nincoRailInset};
}

constexpr CurveShape c151 =
    scalextricCurve(pi / 4.0, geo.standardCurveInnerRadius, geo.standardCurveOuterRadius);
constexpr CurveShape c152 =
    scalextricCurve(pi / 4.0, geo.innerCurveInnerRadius, geo.innerCurveOuterRadius);
constexpr CurveShape c153 =
    scalextricCurve(pi / 8.0, geo.outerCurveInnerRadius, geo.outerCurveOuterRadius);
constexpr CurveShape c154 =
    scalextricCurve(pi / 8.0, geo.standardCurveInnerRadius, geo.standardCurveOuterRadius);
constexpr CurveShape c156 =
    scalextricCurve(pi / 2.0, geo.innerCurveInnerRadius, geo.innerCurveOuterRadius, pi / 1.8);
// Drawn with its own sweep, which is not the angle of its catalogue description.
constexpr CurveShape c187 =
    scalextricCurve(pi / 3.2, geo.bankedCurveInnerRadius, geo.bankedCurveOuterRadius);
constexpr CurveShape c8010{c151.sweep,     c151.inner, c151.outer,
                           c151.threshold, c151.width, chicaneInset};
constexpr CurveShape n10105 =
    nincoCurve(pi / 4.0, geo.nincoStandardCurveInnerRadius, geo.nincoStandardCurveOuterRadius);
constexpr CurveShape n10106 =
    nincoCurve(pi / 4.0, geo.nincoInnerCurveInnerRadius, geo.nincoInnerCurveOuterRadius);
constexpr CurveShape n10107 =
    nincoCurve(pi / 8.0, geo.nincoOuterCurveInnerRadius, geo.nincoOuterCurveOuterRadius);
constexpr CurveShape n10108 =
    nincoCurve(pi / 8.0, geo.nincoOutmostCurveInnerRadius, geo.nincoOutmostCurveOuterRadius);

float normalized(double a) {
    return normalizeAngle(static_cast<float>(a));
}

// Draws the rails and outline once the centre and the end corners are known.
PenState drawSector(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index, const CurveShape& c, Point m, float edgeStart,
                    float edgeEnd, Point p1, Point p2, Point p3, Point p4) {
    float start = smallerOf(edgeEnd, edgeStart);
    float end = largerOf(edgeEnd, edgeStart);
    if (static_cast<double>(end) - start > c.threshold) {
        // The sector lies across angle 0: run from the larger angle through 0.
        std::swap(start, end);
    }
    const double r1 = c.inner;
    const double r2 = c.outer;
    const Rgb rail = context.colors.colorRail;
    pieces::arc(surface, m, r1 + c.railInset, start, end, rail);
    pieces::arc(surface, m, r2 - c.railInset, start, end, rail);
    const Rgb edge = pen.penColor;
    pieces::arc(surface, m, r1, start, end, edge);
    pieces::arc(surface, m, r2, start, end, edge);
    pieces::line(surface, p4, p1, edge);
    pieces::line(surface, p2, p3, edge);
    return pieces::finishPiece(pen, context, surface, p2, p4, index);
}

// Turns clockwise: the pen is on the outer edge.
PenState drawRightCurve(const PenState& pen, const PieceContext& context, Surface& surface,
                        std::int16_t index, const CurveShape& c) {
    const Frame f(pen);
    const double a = f.angle;
    const Point p1 = f.p;
    const Point p4 = corner(p1 + c.width * f.n);
    const Point m = p1 + static_cast<double>(c.outer) * f.n;
    const float startEdge = normalized(a + pi);
    const float endEdge = normalized(a + pi - c.sweep);
    const float b = normalized(a - c.sweep);
    PenState turned = pen;
    turned.penAngle = b;
    const Point radial{std::cos(static_cast<double>(b)), std::sin(static_cast<double>(b))};
    const Point p2 = corner(m - static_cast<double>(c.outer) * radial);
    const Point p3 = corner(m - static_cast<double>(c.inner) * radial);
    return drawSector(turned, context, surface, index, c, m, startEdge, endEdge, p1, p2, p3, p4);
}

// Turns counter-clockwise: the pen is on the inner edge.
PenState drawLeftCurve(const PenState& pen, const PieceContext& context, Surface& surface,
                       std::int16_t index, const CurveShape& c) {
    const Frame f(pen);
    const double a = f.angle;
    const Point p1 = f.p;
    const Point p4 = corner(p1 + c.width * f.n);
    const Point m = p1 - static_cast<double>(c.inner) * f.n;
    const float startEdge = normalizeAngle(f.angle);
    const float endEdge = normalized(a + c.sweep);
    const float b = normalized(a + c.sweep);
    PenState turned = pen;
    turned.penAngle = b;
    const Point radial{std::cos(static_cast<double>(b)), std::sin(static_cast<double>(b))};
    const Point p2 = corner(m + static_cast<double>(c.inner) * radial);
    const Point p3 = corner(m + static_cast<double>(c.outer) * radial);
    return drawSector(turned, context, surface, index, c, m, startEdge, endEdge, p1, p2, p3, p4);
}

} // namespace

PenState drawC151R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c151);
}
PenState drawC151L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c151);
}
PenState drawC152R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c152);
}
PenState drawC152L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c152);
}
PenState drawC153R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c153);
}
PenState drawC153L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c153);
}
PenState drawC154R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c154);
}
PenState drawC154L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c154);
}
PenState drawC156R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c156);
}
PenState drawC156L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c156);
}
PenState drawC187R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c187);
}
PenState drawC187L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c187);
}
PenState drawC8010R(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, c8010);
}
PenState drawC8010L(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, c8010);
}
PenState drawN10105R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, n10105);
}
PenState drawn10105L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, n10105);
}
PenState drawN10106R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, n10106);
}
PenState drawn10106L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, n10106);
}
PenState drawN10107R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, n10107);
}
PenState drawn10107L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, n10107);
}
PenState drawN10108R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawRightCurve(pen, context, surface, index, n10108);
}
PenState drawn10108L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index) {
    return drawLeftCurve(pen, context, surface, index, n10108);
}

} // namespace pellorin
