// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceShape.h"

#include <array>
#include <numbers>
#include <span>
#include <vector>

namespace pellorin {

struct OutlinePoint {
    double x = 0.0;
    double y = 0.0;
};

// A convex four-cornered part of a piece's track surface, corners in order
// around it.
using OutlineQuad = std::array<OutlinePoint, 4>;

struct OutlineBox {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

// The track surface of a piece laid at `start`, the outline its drawing
// routine draws (without the bridge's parapets or the lap counter's box):
// one quad for a straight, the conversion piece a trapezoid, a curve cut
// into quads of at most 5 degrees each, whose chords stray from the true
// arcs by less than a millimetre.
struct PieceOutline {
    std::vector<OutlineQuad> parts;
    OutlineBox box;
};

// The largest sweep of one part of a curve's outline.
inline constexpr double outlinePartSweep = std::numbers::pi / 36.0; // 5 degrees

PieceOutline pieceOutline(const PieceShape& shape, const Pose& start, bool reversed = false);

// The smallest upright box around the points (none: an empty box at 0, 0).
OutlineBox boxAround(std::span<const OutlinePoint> points);
// The smallest upright box around all corners of the parts.
OutlineBox outlineBox(const std::vector<OutlineQuad>& parts);

// How deep two convex quads reach into each other: the least distance one
// must move to part them, 0 when they only touch or lie apart.
double penetration(const OutlineQuad& a, const OutlineQuad& b);

} // namespace pellorin
