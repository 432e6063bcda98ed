// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/PieceFrame.h"

#include <cmath>

namespace pellorin::pieces {

// Turns the start pose of a laid piece into a local frame and carries points built in it to a
// surface. The vector n points along the pose's angle and t is n turned a quarter
// counter-clockwise, so angle 0 gives n = (1, 0) and t = (0, 1). Coordinates stay in double
// precision until line and arc narrow them for the surface.
Frame::Frame(const Pose& start) : p{start.x, start.y}, angle(start.angle) {
    const double c = std::cos(static_cast<double>(start.angle));
    const double s = std::sin(static_cast<double>(start.angle));
    n = {c, s};
    t = {-s, c};
}

// The element is held by reference, so it must outlive this object.
Drawn::Drawn(const LaidElement& e, Rgb penColor)
    : laid(e), shape(e.shape()), corners(cornersOf(e.shape(), e.start, e.reversed)),
      color(penColor), f(e.start) {}

void line(Surface& surface, Point a, Point b, Rgb color) {
    surface.line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                 static_cast<float>(b.y), color);
}

void arc(Surface& surface, Point centre, double radius, float start, float end, Rgb color) {
    surface.arc(static_cast<float>(centre.x), static_cast<float>(centre.y),
                static_cast<float>(radius), color, start, end);
}

void outline(Surface& surface, Rgb color, Point p1, Point p2, Point p3, Point p4) {
    line(surface, p1, p2, color);
    line(surface, p2, p3, color);
    line(surface, p3, p4, color);
    line(surface, p4, p1, color);
}

void straightRails(const PieceContext& context, Surface& surface, const Frame& f, Point p2,
                   double l, SystemSize sys) {
    const double w = sys.width;
    const double i = sys.inset;
    const Rgb c = context.colors.colorRail;
    // Both slots are measured from the left-hand edge: width 15 and inset 4 put the right one at
    // 11 and the left one at 4.
    const Point rightFar = p2 + (w - i) * f.n;
    line(surface, rightFar, rightFar - l * f.t, c);
    const Point leftFar = p2 + i * f.n;
    line(surface, leftFar, leftFar - l * f.t, c);
}

} // namespace pellorin::pieces
