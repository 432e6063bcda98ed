/*
 * Holds the geometry shared by the piece routines. A routine builds a Frame from the pen, forms
 * its corners from the two unit vectors, draws through the helpers here and ends with finishPiece,
 * whose result is the pen for the next piece. Points stay in double precision until line and arc
 * narrow them for the surface.
 */
#include "drawing/PieceFrame.h"

#include <charconv>
#include <cmath>
#include <string>

namespace pellorin::pieces {

// At penAngle 0, n is (1, 0) and t is (0, 1): travel runs a quarter turn ahead of the pen angle.
Frame::Frame(const PenState& pen) : p{pen.penX, pen.penY}, angle(pen.penAngle) {
    const double c = std::cos(static_cast<double>(pen.penAngle));
    const double s = std::sin(static_cast<double>(pen.penAngle));
    n = {c, s};
    t = {-s, c};
}

void line(Surface& surface, Point a, Point b, Rgb color) {
    surface.line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                 static_cast<float>(b.y), color);
}

void arc(Surface& surface, Point centre, double radius, float start, float end, Rgb color) {
    surface.arc(static_cast<float>(centre.x), static_cast<float>(centre.y),
                static_cast<float>(radius), color, start, end);
}

void outline(const PenState& pen, Surface& surface, Point p1, Point p2, Point p3, Point p4) {
    const Rgb c = pen.penColor;
    line(surface, p1, p2, c);
    line(surface, p2, p3, c);
    line(surface, p3, p4, c);
    line(surface, p4, p1, c);
}

void straightRails(const PieceContext& context, Surface& surface, const Frame& f, Point p2,
                   double l, SystemSize sys) {
    const double w = sys.width;
    const double i = sys.inset;
    const Rgb c = context.colors.colorRail;
    const Point rightFar = p2 + (w - i) * f.n;
    line(surface, rightFar, rightFar - l * f.t, c);
    const Point leftFar = p2 + i * f.n;
    line(surface, leftFar, leftFar - l * f.t, c);
}

// The angle and colour pass through unchanged, so a routine that turns the pen must set penAngle
// before calling.
PenState finishPiece(PenState pen, const PieceContext& context, Surface& surface, Point p2,
                     Point p4, std::int16_t index) {
    pen.penX = static_cast<float>(p2.x);
    pen.penY = static_cast<float>(p2.y);
    // The midpoint of P2 and P4, moved by -5 and +4: (10, 20) and (30, 0) give (15, 14).
    pen.labelX = static_cast<float>((p4.x - p2.x) / 2.0 + (p2.x - 5.0));
    pen.labelY = static_cast<float>((p4.y - p2.y) / 2.0 + (p2.y + 4.0));
    if (context.numbersShown) {
        surface.point(pen.labelX, pen.labelY);
        // A blank, then the index: short enough to need no allocation.
        char digits[8] = {' '};
        // The longest 16-bit value, -32768, takes six characters after the blank, so it fits;
        // to_chars adds no terminator, hence the range below.
        const auto end = std::to_chars(digits + 1, digits + sizeof digits, index).ptr;
        surface.text(std::string(digits, end));
    }
    return pen;
}

} // namespace pellorin::pieces
