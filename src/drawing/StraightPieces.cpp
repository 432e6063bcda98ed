// The straight pieces and the special pieces built on a straight footprint.
#include "drawing/PieceFrame.h"
#include "drawing/PieceRoutines.h"

namespace pellorin {

using pieces::corner;
using pieces::Frame;
using pieces::Point;

namespace {

// Shared by the skid chicane and both chicane forms. The narrowed end of drawChicane and the start
// of drawChicaneEnd meet because they use this same value.
constexpr double chicaneInset = chicaneLaneInset;

// The piece's own width and inset. A converter's width and inset on its other side come from
// startWidth and startLaneInset instead.
SystemSize sizeOf(const PieceShape& shape) {
    return {shape.trackWidth, shape.laneInset};
}

// With the pen at (0, 0), angle 0, length 10 and width 8, P2 is (0, 10), P3 is (8, 10) and P4 is
// (8, 0).
PenState straightPiece(const PenState& pen, const PieceContext& context, Surface& surface,
                       std::int16_t index, double l, SystemSize sys) {
    const Frame f(pen);
    const Point p1 = f.p;
    const Point p2 = corner(p1 + l * f.t);
    const Point p3 = corner(p2 + sys.width * f.n);
    // P4 is reached by going back from the rounded P3, so it can differ in the last bits from the
    // P4 of a Footprint, which starts at P1.
    const Point p4 = corner(p3 - l * f.t);
    pieces::straightRails(context, surface, f, p2, l, sys);
    pieces::outline(pen, surface, p1, p2, p3, p4);
    return pieces::finishPiece(pen, context, surface, p2, p4, index);
}

// The corners of a special piece: P4 is taken straight from P1.
struct Footprint {
    // The order of the members matters: they are initialised as declared, and each corner is
    // computed from the frame, the sizes and the corners before it.
    Frame f;
    double l;
    double w;
    Point p1, p2, p3, p4;

    Footprint(const PenState& pen, double length, double width)
        : f(pen), l(length), w(width), p1(f.p), p2(corner(p1 + l * f.t)), p3(corner(p2 + w * f.n)),
          p4(corner(p1 + w * f.n)) {}

    // A point at `across` from the left-hand edge and `along` from the start.
    Point at(double across, double along) const { return p1 + across * f.n + along * f.t; }
    // Measured from the rounded P2, so a rail ending here meets the far edge as drawn; at(across,
    // l) could differ slightly by rounding.
    Point atEnd(double across) const { return p2 + across * f.n; }
};

void rail(const PieceContext& context, Surface& surface, Point a, Point b) {
    pieces::line(surface, a, b, context.colors.colorRail);
}

void outlineOf(const PenState& pen, Surface& surface, const Footprint& fp) {
    pieces::outline(pen, surface, fp.p1, fp.p2, fp.p3, fp.p4);
}

// Passes the footprint's own P2 and P4. Pieces whose label anchor uses another corner call
// finishPiece directly.
PenState finishOf(const PenState& pen, const PieceContext& context, Surface& surface,
                  const Footprint& fp, std::int16_t index) {
    return pieces::finishPiece(pen, context, surface, fp.p2, fp.p4, index);
}

// Lanes from `startInset` at the start to `endInset` at the far end, on both sides.
PenState drawTaperedRails(const PenState& pen, const PieceContext& context, Surface& surface,
                          std::int16_t index, double l, SystemSize sys, double startInset,
                          double endInset) {
    const Footprint fp(pen, l, sys.width);
    // The right lane comes first and each runs from the far end back, as in straightRails. With
    // width 16, start inset 4 and end inset 6, the right lane goes from 10 across at the far end
    // to 12 at the start, and the left one from 6 to 4.
    rail(context, surface, fp.atEnd(fp.w - endInset), fp.at(fp.w - startInset, 0.0));
    rail(context, surface, fp.atEnd(endInset), fp.at(startInset, 0.0));
    outlineOf(pen, surface, fp);
    return finishOf(pen, context, surface, fp, index);
}

// The lanes cross, each continuing in the other's place.
PenState crossedLanes(const PenState& pen, const PieceContext& context, Surface& surface,
                      std::int16_t index, double l, SystemSize sys) {
    const Footprint fp(pen, l, sys.width);
    // This lane joins the right-hand position at the far end to the left-hand one at the start;
    // the next line does the opposite. At both ends the lanes sit at the normal inset, so
    // neighbouring pieces of the same system line up.
    rail(context, surface, fp.atEnd(fp.w - sys.inset), fp.at(sys.inset, 0.0));
    rail(context, surface, fp.atEnd(sys.inset), fp.at(fp.w - sys.inset, 0.0));
    outlineOf(pen, surface, fp);
    return finishOf(pen, context, surface, fp, index);
}

// The conversion piece in either direction: `from` at the start, `to` at the
// far end, centred on the same line, so the left-hand edge steps sideways.
PenState conversion(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index, double l, SystemSize from, SystemSize to) {
    const Frame f(pen);
    // Half the difference in width, signed. From 16 to 20 it is 2: P2 lies 2 to the left of
    // straight ahead and P3 at 18, so the centre stays at 8. When the track gets narrower it is
    // negative and the edge steps to the right.
    const double d = (static_cast<double>(to.width) - from.width) / 2.0;
    const Point p1 = f.p;
    const Point p2 = corner(p1 + l * f.t - d * f.n);
    const Point p3 = corner(p2 + to.width * f.n);
    // Uses the starting width, as the two ends differ; going back from P3 would give the wrong
    // corner.
    const Point p4 = corner(p1 + from.width * f.n);
    rail(context, surface, p1 + from.inset * f.n, p2 + to.inset * f.n);
    // The right lane is measured inwards from P3 and P4, so each end keeps its own system's inset
    // from the right-hand edge.
    rail(context, surface, p3 - to.inset * f.n, p4 - from.inset * f.n);
    pieces::outline(pen, surface, p1, p2, p3, p4);
    // The pen lands on the shifted edge with its angle unchanged, so a following piece of the new
    // width continues on the same centre line.
    return pieces::finishPiece(pen, context, surface, p2, p4, index);
}

} // namespace

PenState drawStraight(const PenState& pen, const PieceContext& context, Surface& surface,
                      const PieceShape& shape, std::int16_t index) {
    return straightPiece(pen, context, surface, index, shape.length, sizeOf(shape));
}

PenState drawRoughTerrain(const PenState& pen, const PieceContext& context, Surface& surface,
                          const PieceShape& shape, std::int16_t index) {
    const Footprint fp(pen, shape.length, shape.trackWidth);
    for (int k = 1; k <= 5; ++k) {
        // Five centres on the middle line at sixths of the length, counted back from the far end:
        // for length 30 they lie 5, 10, 15, 20 and 25 from it. The divisor must stay a
        // floating-point number, as k / 6 in integers would be 0 throughout.
        const Point c = fp.atEnd(fp.w / 2.0) - (k / 6.0 * fp.l) * fp.f.t;
        // The size is fixed and does not follow the length or width of the piece.
        surface.ellipse(static_cast<float>(c.x), static_cast<float>(c.y), 3.5F,
                        context.colors.colorRail, 0.3F);
    }
    pieces::straightRails(context, surface, fp.f, fp.p2, fp.l, sizeOf(shape));
    outlineOf(pen, surface, fp);
    return finishOf(pen, context, surface, fp, index);
}

PenState drawHumpBackBridge(const PenState& pen, const PieceContext& context, Surface& surface,
                            const PieceShape& shape, std::int16_t index) {
    const Footprint fp(pen, shape.length, shape.trackWidth);
    pieces::straightRails(context, surface, fp.f, fp.p2, fp.l, sizeOf(shape));
    outlineOf(pen, surface, fp);
    // The parapets stand 2 cm outside both edges.
    const Point q1 = corner(fp.p1 - 2.0 * fp.f.n);
    const Point q2 = corner(q1 + fp.l * fp.f.t);
    // The extra 4 is the 2 on each side: at width 16 this outline runs from -2 to 18 across the
    // track.
    const Point q3 = corner(q2 + (fp.w + 4.0) * fp.f.n);
    const Point q4 = corner(q3 - fp.l * fp.f.t);
    pieces::outline(pen, surface, q1, q2, q3, q4);
    // The pen moves to the track's own P2, so the next piece joins the track and not the parapet.
    // The label anchor is taken from Q4, however, which puts it 1 unit further across than P4
    // would.
    return pieces::finishPiece(pen, context, surface, fp.p2, q4, index);
}

PenState drawSkidChicane(const PenState& pen, const PieceContext& context, Surface& surface,
                         const PieceShape& shape, std::int16_t index) {
    const Footprint fp(pen, shape.length, shape.trackWidth);
    const double w = fp.w;
    const double i = shape.laneInset;
    // Each lane is three strokes: a slant over the first third, a parallel run through the middle
    // and a slant back over the last.
    const double third = fp.l / 3.0;
    // Right rail, then left: from the normal inset over to the chicane inset and back.
    const double insets[2][2] = {{w - i, w - chicaneInset}, {i, chicaneInset}};
    // Positions are measured from the left-hand edge, which is why the right lane's pair is the
    // width minus the inset. Starting and ending at the normal position lets the piece join
    // ordinary track on both sides.
    for (const auto& [normal, skid] : insets) {
        const Point a = fp.at(normal, 0.0);
        const Point b = fp.at(skid, third);
        const Point c = fp.at(skid, 2.0 * third);
        const Point d = fp.atEnd(normal);
        rail(context, surface, a, b);
        rail(context, surface, b, c);
        rail(context, surface, c, d);
    }
    outlineOf(pen, surface, fp);
    return finishOf(pen, context, surface, fp, index);
}

PenState drawChangeOver(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index) {
    return crossedLanes(pen, context, surface, index, shape.length, sizeOf(shape));
}

// Goes from the piece's normal inset to the chicane inset at the far end, so the piece laid next
// has to start with narrowed lanes to match.
PenState drawChicane(const PenState& pen, const PieceContext& context, Surface& surface,
                     const PieceShape& shape, std::int16_t index) {
    return drawTaperedRails(pen, context, surface, index, shape.length, sizeOf(shape),
                            shape.laneInset, chicaneInset);
}

// The same taper with the two insets exchanged. drawRow picks this form when the preceding piece
// leaves its lanes narrowed.
PenState drawChicaneEnd(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index) {
    return drawTaperedRails(pen, context, surface, index, shape.length, sizeOf(shape), chicaneInset,
                            shape.laneInset);
}

PenState drawChicaneExtension(const PenState& pen, const PieceContext& context, Surface& surface,
                              const PieceShape& shape, std::int16_t index) {
    // Both insets come from the shape, not from the chicane constant; equal values give parallel
    // lanes.
    return drawTaperedRails(pen, context, surface, index, shape.length, sizeOf(shape),
                            shape.startLaneInset, shape.laneInset);
}

PenState drawLapCounter(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index) {
    const Footprint fp(pen, shape.length, shape.trackWidth);
    pieces::straightRails(context, surface, fp.f, fp.p2, fp.l, sizeOf(shape));
    outlineOf(pen, surface, fp);
    // The counter box reaches 0.8 track widths beyond the left-hand edge.
    const Point b1 = corner(fp.p1 - (0.8 * fp.w) * fp.f.n);
    const Point b2 = corner(b1 + fp.l * fp.f.t);
    // The 1.8 is the 0.8 outside plus the track itself, so the box ends on the right-hand edge: at
    // width 10 it runs from -8 to 10.
    const Point b3 = corner(b2 + (1.8 * fp.w) * fp.f.n);
    const Point b4 = corner(b3 - fp.l * fp.f.t);
    pieces::outline(pen, surface, b1, b2, b3, b4);
    for (int k = 1; k <= 2; ++k) {
        // Negative means left of the track: -0.4 widths is the middle of the strip that the box
        // adds. The two circles sit at a third and two thirds of the length, 10 and 20 for length
        // 30.
        const Point c = fp.at(-0.4 * fp.w, k / 3.0 * fp.l);
        surface.circle(static_cast<float>(c.x), static_cast<float>(c.y), 2.3F, pen.penColor);
    }
    // Pen and label follow the track's corners, not those of the wider box.
    return finishOf(pen, context, surface, fp, index);
}

PenState drawRevStart(const PenState& pen, const PieceContext& context, Surface& surface,
                      const PieceShape& shape, std::int16_t index) {
    const Footprint fp(pen, shape.length, shape.trackWidth);
    // On the centre line at two thirds of the length, 20 for length 30. The lines from P1 and P4
    // meet here and point in the direction of travel, and the P4 to P1 side of the outline closes
    // the triangle.
    const Point tip = fp.at(fp.w / 2.0, 2.0 * fp.l / 3.0);
    pieces::line(surface, fp.p1, tip, pen.penColor);
    pieces::line(surface, tip, fp.p4, pen.penColor);
    pieces::straightRails(context, surface, fp.f, fp.p2, fp.l, sizeOf(shape));
    outlineOf(pen, surface, fp);
    return finishOf(pen, context, surface, fp, index);
}

PenState drawConversion(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index) {
    // Starts with the shape's start width and inset and ends with its own, so the pen leaves on
    // the edge of the system converted into.
    return conversion(pen, context, surface, index, shape.length,
                      {shape.startWidth, shape.startLaneInset}, sizeOf(shape));
}

PenState drawConversionEnd(const PenState& pen, const PieceContext& context, Surface& surface,
                           const PieceShape& shape, std::int16_t index) {
    // The same pair in reverse order, which flips the sign of the sideways step. With widths 16
    // and 20 the opening form moves the edge 2 to the left and this one moves it 2 back to the
    // right.
    return conversion(pen, context, surface, index, shape.length, sizeOf(shape),
                      {shape.startWidth, shape.startLaneInset});
}

} // namespace pellorin
