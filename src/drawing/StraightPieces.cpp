// The straight pieces and the special pieces built on a straight footprint.
#include "catalogue/Geometry.h"
#include "drawing/PieceFrame.h"
#include "drawing/PieceRoutines.h"

#include <string>

namespace pellorin {

using pieces::corner;
using pieces::Frame;
using pieces::Point;
using pieces::SystemSize;

namespace {

constexpr SystemSize scalextric{geo.trackWidth, geo.railInset};
constexpr SystemSize ninco{geo.nincoTrackWidth, geo.nincoRailInset};

// The chicane pieces run their lanes at this fixed distance from each edge.
constexpr double chicaneInset = 6.5;

void drawStraight(State& state, Surface& surface, std::int16_t index, double l, SystemSize sys) {
    const Frame f(state.pen);
    const Point p1 = f.p;
    const Point p2 = corner(p1 + l * f.t);
    const Point p3 = corner(p2 + sys.width * f.n);
    const Point p4 = corner(p3 - l * f.t);
    pieces::straightRails(state, surface, f, p2, l, sys);
    pieces::outline(state, surface, p1, p2, p3, p4);
    pieces::finishPiece(state, surface, p2, p4, index);
}

// The corners of a special piece: P4 is taken straight from P1.
struct Footprint {
    Frame f;
    double l;
    double w;
    Point p1, p2, p3, p4;

    Footprint(const PenState& pen, double length, double width)
        : f(pen), l(length), w(width), p1(f.p), p2(corner(p1 + l * f.t)), p3(corner(p2 + w * f.n)),
          p4(corner(p1 + w * f.n)) {}

    // A point at `across` from the left-hand edge and `along` from the start.
    Point at(double across, double along) const { return p1 + across * f.n + along * f.t; }
    Point atEnd(double across) const { return p2 + across * f.n; }
};

void rail(State& state, Surface& surface, Point a, Point b) {
    pieces::line(surface, a, b, state.colors.colorRail);
}

void outlineOf(State& state, Surface& surface, const Footprint& fp) {
    pieces::outline(state, surface, fp.p1, fp.p2, fp.p3, fp.p4);
}

void finishOf(State& state, Surface& surface, const Footprint& fp, std::int16_t index) {
    pieces::finishPiece(state, surface, fp.p2, fp.p4, index);
}

// Lanes from `startInset` at the start to `endInset` at the far end, on both sides.
void drawTaperedRails(State& state, Surface& surface, std::int16_t index, double l, SystemSize sys,
                      double startInset, double endInset) {
    const Footprint fp(state.pen, l, sys.width);
    rail(state, surface, fp.atEnd(fp.w - endInset), fp.at(fp.w - startInset, 0.0));
    rail(state, surface, fp.atEnd(endInset), fp.at(startInset, 0.0));
    outlineOf(state, surface, fp);
    finishOf(state, surface, fp, index);
}

// The lanes cross, each continuing in the other's place.
void drawChangeOver(State& state, Surface& surface, std::int16_t index, double l, SystemSize sys) {
    const Footprint fp(state.pen, l, sys.width);
    rail(state, surface, fp.atEnd(fp.w - sys.inset), fp.at(sys.inset, 0.0));
    rail(state, surface, fp.atEnd(sys.inset), fp.at(fp.w - sys.inset, 0.0));
    outlineOf(state, surface, fp);
    finishOf(state, surface, fp, index);
}

// The element before `index` in `track`, or nothing for the first element.
const std::string* previousCode(const State& state, std::int16_t index, int track) {
    if (index <= 0 || index > maxElements || track < 0 || track >= trackCount) {
        return nullptr;
    }
    return &state.layout.code(track, index - 1);
}

} // namespace

void drawC157(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.shortStraightLength, scalextric);
}
void drawC158(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.quarterStraightLength, scalextric);
}
void drawC159(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.halfStraightLength, scalextric);
}
void drawC160(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.standardStraightLength, scalextric);
}
void drawN10102(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.nincoStandardStraightLength, ninco);
}
void drawN10103(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.nincoHalfStraightLength, ninco);
}
void drawN10104(State& s, Surface& f, std::int16_t i) {
    drawStraight(s, f, i, geo.nincoQuarterStraightLength, ninco);
}

void drawC164(State& state, Surface& surface, std::int16_t index) {
    const Footprint fp(state.pen, geo.standardStraightLength, scalextric.width);
    for (int k = 1; k <= 5; ++k) {
        const Point c = fp.atEnd(fp.w / 2.0) - (k / 6.0 * fp.l) * fp.f.t;
        surface.ellipse(static_cast<float>(c.x), static_cast<float>(c.y), 3.5F,
                        state.colors.colorRail, 0.3F);
    }
    pieces::straightRails(state, surface, fp.f, fp.p2, fp.l, scalextric);
    outlineOf(state, surface, fp);
    finishOf(state, surface, fp, index);
}

void drawC248(State& state, Surface& surface, std::int16_t index) {
    const Footprint fp(state.pen, geo.standardStraightLength, scalextric.width);
    pieces::straightRails(state, surface, fp.f, fp.p2, fp.l, scalextric);
    outlineOf(state, surface, fp);
    // The parapets stand 2 cm outside both edges.
    const Point q1 = corner(fp.p1 - 2.0 * fp.f.n);
    const Point q2 = corner(q1 + fp.l * fp.f.t);
    const Point q3 = corner(q2 + (fp.w + 4.0) * fp.f.n);
    const Point q4 = corner(q3 - fp.l * fp.f.t);
    pieces::outline(state, surface, q1, q2, q3, q4);
    pieces::finishPiece(state, surface, fp.p2, q4, index);
}

void drawC8005(State& state, Surface& surface, std::int16_t index) {
    const Footprint fp(state.pen, geo.standardStraightLength, scalextric.width);
    const double w = fp.w;
    const double i = scalextric.inset;
    const double third = fp.l / 3.0;
    // Right rail, then left: from the normal inset over to the chicane inset and back.
    const double insets[2][2] = {{w - i, w - chicaneInset}, {i, chicaneInset}};
    for (const auto& [normal, skid] : insets) {
        const Point a = fp.at(normal, 0.0);
        const Point b = fp.at(skid, third);
        const Point c = fp.at(skid, 2.0 * third);
        const Point d = fp.atEnd(normal);
        rail(state, surface, a, b);
        rail(state, surface, b, c);
        rail(state, surface, c, d);
    }
    outlineOf(state, surface, fp);
    finishOf(state, surface, fp, index);
}

void drawC8006(State& s, Surface& f, std::int16_t i) {
    drawChangeOver(s, f, i, geo.standardStraightLength, scalextric);
}

void drawN10111(State& s, Surface& f, std::int16_t i) {
    drawChangeOver(s, f, i, geo.nincoStandardStraightLength, ninco);
}

void drawC8007(State& state, Surface& surface, std::int16_t index, int track) {
    const std::string* prev = previousCode(state, index, track);
    if (prev != nullptr &&
        (*prev == "C8007" || *prev == "C8009" || *prev == "C8010L" || *prev == "C8010R")) {
        drawC8007end(state, surface, index);
        return;
    }
    drawTaperedRails(state, surface, index, geo.standardStraightLength, scalextric,
                     scalextric.inset, chicaneInset);
}

void drawC8007end(State& state, Surface& surface, std::int16_t index) {
    drawTaperedRails(state, surface, index, geo.standardStraightLength, scalextric, chicaneInset,
                     scalextric.inset);
}

void drawC8009(State& state, Surface& surface, std::int16_t index) {
    drawTaperedRails(state, surface, index, geo.standardStraightLength, scalextric, chicaneInset,
                     chicaneInset);
}

void drawC277(State& state, Surface& surface, std::int16_t index) {
    const Footprint fp(state.pen, geo.halfStraightLength, scalextric.width);
    pieces::straightRails(state, surface, fp.f, fp.p2, fp.l, scalextric);
    outlineOf(state, surface, fp);
    // The counter box reaches 0.8 track widths beyond the left-hand edge.
    const Point b1 = corner(fp.p1 - (0.8 * fp.w) * fp.f.n);
    const Point b2 = corner(b1 + fp.l * fp.f.t);
    const Point b3 = corner(b2 + (1.8 * fp.w) * fp.f.n);
    const Point b4 = corner(b3 - fp.l * fp.f.t);
    pieces::outline(state, surface, b1, b2, b3, b4);
    for (int k = 1; k <= 2; ++k) {
        const Point c = fp.at(-0.4 * fp.w, k / 3.0 * fp.l);
        surface.circle(static_cast<float>(c.x), static_cast<float>(c.y), 2.3F, state.pen.penColor);
    }
    finishOf(state, surface, fp, index);
}

void drawC367(State& state, Surface& surface, std::int16_t index) {
    const Footprint fp(state.pen, geo.halfStraightLength, scalextric.width);
    const Point tip = fp.at(fp.w / 2.0, 2.0 * fp.l / 3.0);
    pieces::line(surface, fp.p1, tip, state.pen.penColor);
    pieces::line(surface, tip, fp.p4, state.pen.penColor);
    pieces::straightRails(state, surface, fp.f, fp.p2, fp.l, scalextric);
    outlineOf(state, surface, fp);
    finishOf(state, surface, fp, index);
}

namespace {

// The conversion piece in either direction: `from` at the start, `to` at the
// far end, centred on the same line, so the left-hand edge steps sideways.
void drawConversion(State& state, Surface& surface, std::int16_t index, SystemSize from,
                    SystemSize to) {
    const Frame f(state.pen);
    const double l = geo.nincoHalfStraightLength;
    const double d = (static_cast<double>(to.width) - from.width) / 2.0;
    const Point p1 = f.p;
    const Point p2 = corner(p1 + l * f.t - d * f.n);
    const Point p3 = corner(p2 + to.width * f.n);
    const Point p4 = corner(p1 + from.width * f.n);
    rail(state, surface, p1 + from.inset * f.n, p2 + to.inset * f.n);
    rail(state, surface, p3 - to.inset * f.n, p4 - from.inset * f.n);
    pieces::outline(state, surface, p1, p2, p3, p4);
    pieces::finishPiece(state, surface, p2, p4, index);
}

} // namespace

void drawN10110(State& state, Surface& surface, std::int16_t index, int track) {
    const std::string* prev = previousCode(state, index, track);
    if (prev != nullptr && !prev->empty() && prev->front() == 'N') {
        drawN10110end(state, surface, index);
        return;
    }
    drawConversion(state, surface, index, scalextric, ninco);
}

void drawN10110end(State& state, Surface& surface, std::int16_t index) {
    drawConversion(state, surface, index, ninco, scalextric);
}

} // namespace pellorin
