// SPDX-License-Identifier: GPL-3.0-or-later
// The straight pieces and the special pieces built on a straight footprint.
#include "drawing/ShapeRoutines.h"

namespace pellorin {

using pieces::corner;
using pieces::Drawn;
using pieces::Frame;
using pieces::Point;

namespace {

// Draws the straights and the special figures on a straight footprint, with rails in the rail
// colour and outlines in the element's colour. Positions come from the corners and frame in the
// Drawn, mostly through a Footprint that turns distances across and along the piece into plan
// points. The plain straight and several figures share railsOf and outlineOf, and the chicane
// forms share taperedRails with different insets. Nothing is kept between calls.
SystemSize sizeOf(const PieceShape& shape) {
    return {shape.trackWidth, shape.laneInset};
}

// The footprint of a special piece: its length and width along the frame.
struct Footprint {
    // Refers into the Drawn, so a Footprint must not outlive it.
    const Frame& f;
    double l;
    double w;

    explicit Footprint(const Drawn& d) : f(d.f), l(d.shape.length), w(d.shape.trackWidth) {}

    // A point at `across` from the left-hand edge and `along` from the start.
    Point at(const Drawn& d, double across, double along) const {
        return d.p1() + across * f.n + along * f.t;
    }
    // Starts from the corner P2 rather than P1 plus the length, so that rail ends share the
    // rounding of the outline's far side.
    Point atEnd(const Drawn& d, double across) const { return d.p2() + across * f.n; }
};

void rail(const PieceContext& context, Surface& surface, Point a, Point b) {
    pieces::line(surface, a, b, context.colors.colorRail);
}

void outlineOf(const Drawn& d, Surface& surface) {
    pieces::outline(surface, d.color, d.p1(), d.p2(), d.p3(), d.p4());
}

void railsOf(const Drawn& d, const PieceContext& context, Surface& surface) {
    pieces::straightRails(context, surface, d.f, d.p2(), d.shape.length, sizeOf(d.shape));
}

// Lanes from `startInset` at the start to `endInset` at the far end, on both sides.
void taperedRails(const Drawn& d, const PieceContext& context, Surface& surface, double startInset,
                  double endInset) {
    const Footprint fp(d);
    // An inset counts from the nearer edge, hence the subtraction for the right rail. With width
    // 15 and insets 4 at the start and 3 at the end, it runs from 12 at the far end back to 11.
    rail(context, surface, fp.atEnd(d, fp.w - endInset), fp.at(d, fp.w - startInset, 0.0));
    rail(context, surface, fp.atEnd(d, endInset), fp.at(d, startInset, 0.0));
    outlineOf(d, surface);
}

} // namespace

void drawStraight(const Drawn& d, const PieceContext& context, Surface& surface) {
    railsOf(d, context, surface);
    outlineOf(d, surface);
}

void drawRoughTerrain(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    for (int k = 1; k <= 5; ++k) {
        // Five marks split the centre line into six equal parts, counted back from the far end:
        // for length 36 they lie 6, 12, 18, 24 and 30 before it.
        const Point c = fp.atEnd(d, fp.w / 2.0) - (k / 6.0 * fp.l) * fp.f.t;
        // The ellipse's axes follow the screen, so the marks do not turn with the piece.
        surface.ellipse(static_cast<float>(c.x), static_cast<float>(c.y), 3.5F,
                        context.colors.colorRail, 0.3F);
    }
    railsOf(d, context, surface);
    outlineOf(d, surface);
}

void drawHumpBackBridge(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    railsOf(d, context, surface);
    outlineOf(d, surface);
    // The parapets stand 2 cm outside both edges.
    const Point q1 = corner(d.p1() - 2.0 * fp.f.n);
    // Each corner is derived from the one before, already rounded to a float.
    const Point q2 = corner(q1 + fp.l * fp.f.t);
    // The extra 4 is the 2 cm on both sides: width 15 gives 19.
    const Point q3 = corner(q2 + (fp.w + 4.0) * fp.f.n);
    const Point q4 = corner(q3 - fp.l * fp.f.t);
    pieces::outline(surface, d.color, q1, q2, q3, q4);
}

void drawSkidChicane(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    const double w = fp.w;
    const double i = d.shape.laneInset;
    const double skidInset = d.shape.chicaneLaneInset;
    const double third = fp.l / 3.0;
    // Right rail, then left: from the normal inset over to the chicane inset and back.
    const double insets[2][2] = {{w - i, w - skidInset}, {i, skidInset}};
    // For length 36 the bends lie at 12 and 24.
    for (const auto& [normal, skid] : insets) {
        const Point a = fp.at(d, normal, 0.0);
        const Point b = fp.at(d, skid, third);
        const Point c = fp.at(d, skid, 2.0 * third);
        const Point e = fp.atEnd(d, normal);
        rail(context, surface, a, b);
        rail(context, surface, b, c);
        rail(context, surface, c, e);
    }
    outlineOf(d, surface);
}

void drawChangeOver(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    const double inset = d.shape.laneInset;
    // Each rail joins the inset of one side to that of the other, so the lanes swap: with width 15
    // and inset 4, this one runs from 11 at the far end to 4 at the start.
    rail(context, surface, fp.atEnd(d, fp.w - inset), fp.at(d, inset, 0.0));
    rail(context, surface, fp.atEnd(d, inset), fp.at(d, fp.w - inset, 0.0));
    outlineOf(d, surface);
}

void drawChicane(const Drawn& d, const PieceContext& context, Surface& surface) {
    taperedRails(d, context, surface, d.shape.laneInset, d.shape.chicaneLaneInset);
}

void drawChicaneEnd(const Drawn& d, const PieceContext& context, Surface& surface) {
    // The insets of drawChicane, exchanged.
    taperedRails(d, context, surface, d.shape.chicaneLaneInset, d.shape.laneInset);
}

void drawChicaneExtension(const Drawn& d, const PieceContext& context, Surface& surface) {
    // Equal insets would give parallel rails; a different start inset makes them taper.
    taperedRails(d, context, surface, d.shape.startLaneInset, d.shape.laneInset);
}

void drawLapCounter(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    railsOf(d, context, surface);
    outlineOf(d, surface);
    // The counter box reaches 0.8 track widths beyond the left-hand edge.
    const Point b1 = corner(d.p1() - (0.8 * fp.w) * fp.f.n);
    const Point b2 = corner(b1 + fp.l * fp.f.t);
    // 1.8 is the overhang of 0.8 plus the track itself: width 15 gives a box 27 wide, starting 12
    // outside the edge.
    const Point b3 = corner(b2 + (1.8 * fp.w) * fp.f.n);
    const Point b4 = corner(b3 - fp.l * fp.f.t);
    pieces::outline(surface, d.color, b1, b2, b3, b4);
    for (int k = 1; k <= 2; ++k) {
        // A negative distance lies outside the left-hand edge; 0.4 is half the overhang, which
        // centres the circles in it.
        const Point c = fp.at(d, -0.4 * fp.w, k / 3.0 * fp.l);
        surface.circle(static_cast<float>(c.x), static_cast<float>(c.y), 2.3F, d.color);
    }
}

void drawRevStart(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    // Lies on the centre line two thirds along, so the two lines from the start corners form an
    // arrow head in the direction of travel.
    const Point tip = fp.at(d, fp.w / 2.0, 2.0 * fp.l / 3.0);
    pieces::line(surface, d.p1(), tip, d.color);
    pieces::line(surface, tip, d.p4(), d.color);
    railsOf(d, context, surface);
    outlineOf(d, surface);
}

void drawConversion(const Drawn& d, const PieceContext& context, Surface& surface) {
    const PieceShape& s = d.shape;
    const SystemSize own = sizeOf(s);
    const SystemSize other{s.startWidth, s.startLaneInset};
    // These are the sizes at the start and at the far end as laid; reversing the piece exchanges
    // them.
    const SystemSize from = d.laid.reversed ? own : other;
    const SystemSize to = d.laid.reversed ? other : own;
    const Frame& f = d.f;
    rail(context, surface, d.p1() + from.inset * f.n, d.p2() + to.inset * f.n);
    // Measured inwards from the right-hand corners, because the width may differ between the two
    // ends and one width taken from the left would miss at one of them.
    rail(context, surface, d.p3() - to.inset * f.n, d.p4() - from.inset * f.n);
    outlineOf(d, surface);
}

void drawLaneChanger(const Drawn& d, const PieceContext& context, Surface& surface) {
    const Footprint fp(d);
    const double inset = d.shape.laneInset;
    railsOf(d, context, surface);
    // The links cross over the middle third.
    rail(context, surface, fp.at(d, inset, fp.l / 3.0), fp.at(d, fp.w - inset, 2.0 * fp.l / 3.0));
    // Mirrors the other link, so they cross on the centre line at half the length: for length 36
    // both run from 12 to 24 and meet at 18.
    rail(context, surface, fp.at(d, fp.w - inset, fp.l / 3.0), fp.at(d, inset, 2.0 * fp.l / 3.0));
    outlineOf(d, surface);
}

void drawCrossing(const Drawn& d, const PieceContext& context, Surface& surface) {
    drawStraight(d, context, surface);
    const PieceShape path = crossingPath(d.shape);
    // The second path has its own start pose and shape, so its frame, corners, length and size
    // must all come from these and not from the Drawn.
    const Pose start = crossingPathStart(d.shape, d.laid.start, false);
    const Frame f(start);
    const PieceCorners k = cornersOf(path, start);
    pieces::straightRails(context, surface, f, k.p2, path.length, sizeOf(path));
    pieces::outline(surface, d.color, k.p1, k.p2, k.p3, k.p4);
}

} // namespace pellorin
