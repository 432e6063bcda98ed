// SPDX-License-Identifier: GPL-3.0-or-later
#include "redraw/OverlapMarks.h"

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace pellorin {
namespace {

// Each part's first two corners run along one side of the piece, the other
// two back along the other: around the parts in turn is around the piece.
std::vector<SurfacePoint> boundary(const PieceOutline& o) {
    std::vector<SurfacePoint> corners;
    // front() needs at least one part, so an outline without parts gives no corners.
    if (o.parts.empty()) {
        return corners;
    }
    const auto add = [&](const OutlinePoint& p) {
        corners.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    };
    // Parts A and B give A0, A1, B1, B2, A2, A3: out along one side, back along the other. Corners
    // 0 and 3 are taken from the first part only, since a later part begins where the one before
    // it ends; n parts give 2n + 2 corners.
    add(o.parts.front()[0]);
    for (const OutlineQuad& q : o.parts) {
        add(q[1]);
    }
    for (auto q = o.parts.rbegin(); q != o.parts.rend(); ++q) {
        add((*q)[2]);
    }
    add(o.parts.front()[3]);
    return corners;
}

double distance(Rgb a, Rgb b) {
    return std::hypot(redOf(a) - redOf(b), greenOf(a) - greenOf(b), blueOf(a) - blueOf(b));
}

} // namespace

Rgb overlapMarkColor(const Colors& colors) {
    // Far enough from every drawing colour to be told from it at a glance.
    constexpr double apart = 160.0;
    constexpr std::array<Rgb, 5> candidates{rgb(255, 0, 255), rgb(0, 230, 255), rgb(255, 230, 0),
                                            rgb(120, 0, 255), rgb(0, 255, 90)};
    const std::array<Rgb, 6> drawn{colors.colorBackground, colors.colorInactive,
                                   colors.colorRail,       colors.colorOwned,
                                   colors.colorNonOwned,   colors.colorActive};
    // The order of the candidates is the order of preference: the first that is far enough from
    // all drawing colours is returned, even if a later one is farther. With an active colour of
    // (200, 0, 200), magenta is only about 78 away and is passed over; cyan, about 310 away, is
    // taken if the other colours are also at least 160 from it.
    Rgb best = candidates.front();
    double bestNearest = -1.0;
    for (const Rgb c : candidates) {
        double nearest = std::numeric_limits<double>::infinity();
        for (const Rgb d : drawn) {
            nearest = std::min(nearest, distance(c, d));
        }
        if (nearest >= apart) {
            return c;
        }
        // Reached only by candidates that are too near. The start value of -1 lets even a distance
        // of 0 count, and on a tie the earlier candidate stays.
        if (nearest > bestNearest) {
            best = c;
            bestNearest = nearest;
        }
    }
    return best;
}

void drawOverlapMarks(const State& state, const OverlapReport& report, Surface& surface) {
    drawOverlapMarks(markedOutlines(state.catalogue, state.document, report), surface,
                     overlapMarkColor(state.colors));
}

std::vector<PieceOutline> markedOutlines(const PieceTable& table, const Document& document,
                                         const OverlapReport& report) {
    // An empty report returns before an OutlineIndex is built for the whole document.
    return report.overlaps.empty() ? std::vector<PieceOutline>{}
                                   : OutlineIndex(table, document).outlinesOf(report);
}

void drawOverlapMarks(const std::vector<PieceOutline>& marked, Surface& surface, Rgb color) {
    for (const PieceOutline& o : marked) {
        surface.markArea(boundary(o), color);
    }
}

} // namespace pellorin
