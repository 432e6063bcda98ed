// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/PieceLines.h"

#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace pellorin {
namespace {

constexpr double pi = std::numbers::pi;
// Ends closer than this are one point; the frame's numbers are small, so
// the 32-bit values the routines draw with are good to far less.
constexpr double sameEnd = 1e-3; // cm

// The routines draw the outline in the element's colour and the lanes in
// the rail colour: these two tell them apart.
constexpr Rgb markInk = 1;
constexpr Rgb laneInk = 2;

// An ellipse's outline as a polygon of this many sides.
constexpr int ellipseSides = 16;

PieceSegment lineOf(double x1, double y1, double x2, double y2) {
    PieceSegment s;
    s.x1 = x1;
    s.y1 = y1;
    s.x2 = x2;
    s.y2 = y2;
    return s;
}

PieceSegment arcOf(double cx, double cy, double r, double from, double sweep) {
    PieceSegment s;
    s.arc = true;
    s.cx = cx;
    s.cy = cy;
    s.r = r;
    s.from = from;
    s.sweep = sweep;
    s.x1 = cx + r * std::cos(from);
    s.y1 = cy + r * std::sin(from);
    s.x2 = cx + r * std::cos(from + sweep);
    s.y2 = cy + r * std::sin(from + sweep);
    return s;
}

PieceSegment reversed(const PieceSegment& s) {
    if (s.arc) {
        return arcOf(s.cx, s.cy, s.r, s.from + s.sweep, -s.sweep);
    }
    return lineOf(s.x2, s.y2, s.x1, s.y1);
}

// The segments a surface call drew: an arc counter-clockwise from start to
// end, a full circle, or an ellipse with axes along x and y.
void addDrawn(const SurfaceOp& op, std::vector<PieceSegment>& to) {
    if (op.kind == SurfaceOp::Kind::Line) {
        to.push_back(lineOf(op.x1, op.y1, op.x2, op.y2));
        return;
    }
    if (op.aspect && *op.aspect < 1.0F) {
        const double rx = op.r;
        const double ry = static_cast<double>(*op.aspect) * op.r;
        for (int k = 0; k < ellipseSides; ++k) {
            const double a = 2.0 * pi * k / ellipseSides;
            const double b = 2.0 * pi * (k + 1) / ellipseSides;
            to.push_back(lineOf(op.x1 + rx * std::cos(a), op.y1 + ry * std::sin(a),
                                op.x1 + rx * std::cos(b), op.y1 + ry * std::sin(b)));
        }
        return;
    }
    if (!op.angles) {
        to.push_back(arcOf(op.x1, op.y1, op.r, 0.0, 2.0 * pi));
        return;
    }
    double sweep = static_cast<double>(op.angles->end) - op.angles->start;
    if (sweep <= 0.0) {
        sweep += 2.0 * pi;
    }
    to.push_back(arcOf(op.x1, op.y1, op.r, op.angles->start, sweep));
}

bool near(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1) < sameEnd;
}

// How far a point lies across the track from the left-hand edge at p.
double acrossFrom(double x, double y, const Pose& p) {
    const double a = p.angle;
    return (x - p.x) * std::cos(a) + (y - p.y) * std::sin(a);
}

// How far a point lies beyond an edge through p, along the travel t there.
double beyond(double x, double y, const Pose& p) {
    const double a = p.angle;
    return (x - p.x) * -std::sin(a) + (y - p.y) * std::cos(a);
}

// Follows rail segments from one on the start edge to the far edge, each
// segment taken once; nothing when the rails do not lead there.
std::optional<std::vector<PieceSegment>> laneFrom(std::size_t first,
                                                  std::vector<PieceSegment>& rails,
                                                  std::vector<bool>& used, const Pose& start,
                                                  const Pose& end) {
    std::vector<PieceSegment> lane;
    PieceSegment s = rails[first];
    if (std::abs(beyond(s.x1, s.y1, start)) >= sameEnd) {
        s = reversed(s);
    }
    used[first] = true;
    lane.push_back(s);
    while (std::abs(beyond(lane.back().x2, lane.back().y2, end)) >= sameEnd) {
        const PieceSegment& last = lane.back();
        bool found = false;
        for (std::size_t k = 0; k < rails.size() && !found; ++k) {
            if (used[k]) {
                continue;
            }
            if (near(rails[k].x1, rails[k].y1, last.x2, last.y2)) {
                lane.push_back(rails[k]);
                found = true;
            } else if (near(rails[k].x2, rails[k].y2, last.x2, last.y2)) {
                lane.push_back(reversed(rails[k]));
                found = true;
            }
            if (found) {
                used[k] = true;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return lane;
}

} // namespace

double startWidthOf(const LaidElement& element) {
    const PieceShape& s = element.row->shape;
    if (s.figure == PieceFigure::Conversion && !element.reversed) {
        return s.startWidth;
    }
    return s.trackWidth;
}

PieceLines pieceLines(const LaidElement& element) {
    // Laid again with the frame's origin in the middle of its start edge.
    LaidElement local = element;
    const double halfWidth = startWidthOf(element) / 2.0;
    local.start = Pose{0.0F, static_cast<float>(halfWidth), static_cast<float>(-pi / 2.0)};
    local.end = poseAfter(element.row->shape, local.start, element.reversed);
    Colors inks;
    inks.colorRail = laneInk;
    RecordingSurface drawn;
    drawLaid(local, markInk, PieceContext{inks}, drawn);

    PieceLines lines;
    std::vector<PieceSegment> rails;
    for (const SurfaceOp& op : drawn.ops()) {
        if (op.kind != SurfaceOp::Kind::Line && op.kind != SurfaceOp::Kind::Circle) {
            continue;
        }
        // The bumps of a rough piece are drawn in the rail colour too.
        const bool bump = op.aspect && *op.aspect < 1.0F;
        addDrawn(op, op.color == laneInk && !bump ? rails : lines.marks);
    }
    // Two lanes, each from the start edge to the far edge; rails that are
    // part of neither (a lane changer's links) are marks.
    std::vector<bool> used(rails.size(), false);
    std::vector<std::vector<PieceSegment>> found;
    for (std::size_t k = 0; k < rails.size() && found.size() < 2; ++k) {
        const PieceSegment& s = rails[k];
        const bool onStart = std::abs(beyond(s.x1, s.y1, local.start)) < sameEnd ||
                             std::abs(beyond(s.x2, s.y2, local.start)) < sameEnd;
        if (used[k] || !onStart) {
            continue;
        }
        std::vector<bool> trial = used;
        if (auto lane = laneFrom(k, rails, trial, local.start, local.end)) {
            used = trial;
            found.push_back(std::move(*lane));
        }
    }
    if (found.size() == 2) {
        if (found[0].front().y1 < found[1].front().y1) {
            std::swap(found[0], found[1]);
        }
        lines.lanes = {std::move(found[0]), std::move(found[1])};
        for (std::size_t k = 0; k < rails.size(); ++k) {
            if (!used[k]) {
                lines.marks.push_back(rails[k]);
            }
        }
    } else {
        // A figure whose rails do not run through: the lanes straight from
        // edge to edge, the rails as marks.
        lines.marks.insert(lines.marks.end(), rails.begin(), rails.end());
        const PieceShape& shape = element.row->shape;
        const double inset = shape.laneInset;
        const double c = std::cos(static_cast<double>(local.end.angle));
        const double s = std::sin(static_cast<double>(local.end.angle));
        for (std::size_t lane = 0; lane < 2; ++lane) {
            const double across = lane == 0 ? inset : shape.trackWidth - inset;
            const double startAcross = lane == 0 ? inset : 2.0 * halfWidth - inset;
            lines.lanes[lane] = {lineOf(0.0, halfWidth - startAcross, local.end.x + across * c,
                                        local.end.y + across * s)};
        }
    }
    for (std::size_t lane = 0; lane < 2; ++lane) {
        const PieceSegment& first = lines.lanes[lane].front();
        const PieceSegment& last = lines.lanes[lane].back();
        lines.startAcross[lane] = acrossFrom(first.x1, first.y1, local.start);
        lines.endAcross[lane] = acrossFrom(last.x2, last.y2, local.end);
    }
    return lines;
}

void PieceFrame::place(double u, double v, double& px, double& py) const {
    px = x + u * cosine - v * sine;
    py = y + u * sine + v * cosine;
}

PieceFrame frameOf(const LaidElement& element) {
    const double a = element.start.angle;
    const double nx = std::cos(a);
    const double ny = std::sin(a);
    const double halfWidth = startWidthOf(element) / 2.0;
    PieceFrame f;
    f.x = element.start.x + halfWidth * nx;
    f.y = element.start.y + halfWidth * ny;
    // Travel runs at the start angle plus a quarter turn.
    f.cosine = -ny;
    f.sine = nx;
    return f;
}

} // namespace pellorin
