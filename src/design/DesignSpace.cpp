/*
 * Finds where a closed design can lie in a rectangle or a drawn room. placeDesign takes the piece
 * outlines as laid from the origin, tries them as they are and then turned a quarter, and first
 * compares the size of their bounding box with that of the space. A rectangle is settled by that
 * comparison alone; in a room, candidate shifts are tested one by one against the real walls by
 * fitsRoom, which rests on the small geometry helpers above it. roomOutline prepares the wall
 * points in plan coordinates.
 */
#include "design/DesignSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellorin {
namespace {

// How finely a room is tried for a place, in cm.
constexpr double roomStep = 5.0;

// About the origin, so (1, 0) becomes (0, 1). The shift of a placement is worked out after this
// turn and must be applied after it.
OutlinePoint turnedLeft(const OutlinePoint& p) {
    return {-p.y, p.x};
}

// Even-odd rule: a ray from p towards larger x flips the answer at each edge it crosses. j trails
// i by one and starts at the last point, which closes the outline.
bool inside(const std::vector<OutlinePoint>& poly, const OutlinePoint& p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const OutlinePoint& a = poly[i];
        const OutlinePoint& b = poly[j];
        // The first test skips edges with both ends on the same side of p.y, horizontal ones among
        // them, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

double pointSegment(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b) {
    const double ex = b.x - a.x;
    const double ey = b.y - a.y;
    const double l2 = ex * ex + ey * ey;
    // t is the foot of the perpendicular as a fraction of the segment, clamped below to its ends.
    // A segment of no length takes t = 0, which gives the distance to a.
    double t = l2 > 0.0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey));
}

double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double segmentDistance(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c,
                       const OutlinePoint& d) {
    const double d1 = cross(a, b, c);
    const double d2 = cross(a, b, d);
    const double d3 = cross(c, d, a);
    const double d4 = cross(c, d, b);
    // Each segment has its ends on different sides of the other, so they cross. Without a crossing
    // the shortest distance starts at one of the four ends, which the minimum below covers;
    // parallel segments end up there too.
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) {
        return 0.0;
    }
    return std::min({pointSegment(a, c, d), pointSegment(b, c, d), pointSegment(c, a, b),
                     pointSegment(d, a, b)});
}

bool fitsRoom(const std::vector<OutlinePoint>& room, const std::vector<OutlineQuad>& parts,
              double dx, double dy) {
    for (const OutlineQuad& q : parts) {
        for (std::size_t k = 0; k < q.size(); ++k) {
            const OutlinePoint a{q[k].x + dx, q[k].y + dy};
            if (!inside(room, a)) {
                return false;
            }
            // Corners inside are not enough: in a room with a recess a wall can jut in between two
            // of them, so each side of the piece is measured against each wall.
            const OutlinePoint& n = q[(k + 1) % q.size()];
            const OutlinePoint b{n.x + dx, n.y + dy};
            for (std::size_t i = 0, j = room.size() - 1; i < room.size(); j = i++) {
                if (segmentDistance(a, b, room[j], room[i]) < designMargin) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

OutlineBox DesignSpace::box() const {
    if (!room()) {
        return {0.0, 0.0, width, depth};
    }
    return boxAround(outline);
}

std::vector<OutlinePoint> roomOutline(const Room& room) {
    std::vector<OutlinePoint> points;
    const double count = room.roomPointCount;
    // Written as a negation so that a count that is not a number also gives an empty outline.
    if (!(count >= 3.0)) {
        return points;
    }
    // A fractional count is rounded down, 4.7 to 4, and capped before the cast so that the loop
    // stays within maxRoomPoints. The points are read from index 1.
    const int last = static_cast<int>(std::min(std::floor(count), double{maxRoomPoints}));
    const double c = std::cos(static_cast<double>(room.roomAngle));
    const double s = std::sin(static_cast<double>(room.roomAngle));
    for (int i = 1; i <= last; ++i) {
        const auto& p = room.roomPoints[static_cast<std::size_t>(i)];
        const double x = p[0];
        const double y = p[1];
        // Turns by minus the room angle, in radians: at a quarter turn (1, 0) becomes (0, -1).
        points.push_back({x * c + y * s, -x * s + y * c});
    }
    return points;
}

std::optional<DesignPlacement> placeDesign(const DesignSpace& space,
                                           const std::vector<OutlineQuad>& parts) {
    if (!space.bounded()) {
        return DesignPlacement{};
    }
    const OutlineBox area = space.box();
    for (const bool turned : {false, true}) {
        std::vector<OutlineQuad> shown = parts;
        if (turned) {
            for (OutlineQuad& q : shown) {
                for (OutlinePoint& p : q) {
                    p = turnedLeft(p);
                }
            }
        }
        // Measured again after the turn, since width and depth change places and the box lies
        // elsewhere relative to the origin.
        const OutlineBox b = outlineBox(shown);
        const double w = b.right - b.left;
        const double d = b.top - b.bottom;
        const double roomW = area.right - area.left - 2.0 * designMargin;
        const double roomD = area.top - area.bottom - 2.0 * designMargin;
        // Too large for this orientation, even for the box around a room; the other one may still
        // fit.
        if (!(w <= roomW && d <= roomD)) {
            continue;
        }
        // The shift that puts the design's box at the lower left margin. With area.left 0 and
        // b.left -10 it is 0 + 2 + 10 = 12.
        const double x0 = area.left + designMargin - b.left;
        const double y0 = area.bottom + designMargin - b.bottom;
        if (!space.room()) {
            return DesignPlacement{x0, y0, turned};
        }
        // Shifts on a grid, and those that put the design against a corner
        // of the room, where a tight place is.
        std::vector<double> xs;
        std::vector<double> ys;
        for (double ox = 0.0; ox <= roomW - w; ox += roomStep) {
            xs.push_back(ox);
        }
        for (double oy = 0.0; oy <= roomD - d; oy += roomStep) {
            ys.push_back(oy);
        }
        for (const OutlinePoint& p : space.outline) {
            // The first offset leaves the design's left edge designMargin to the right of the
            // corner, the second its right edge designMargin to the left of it. Offsets are
            // counted from x0, hence the two margins in the second.
            for (const double ox : {p.x - area.left, p.x - area.left - 2.0 * designMargin - w}) {
                if (ox > 0.0 && ox < roomW - w) {
                    xs.push_back(ox);
                }
            }
            for (const double oy :
                 {p.y - area.bottom, p.y - area.bottom - 2.0 * designMargin - d}) {
                if (oy > 0.0 && oy < roomD - d) {
                    ys.push_back(oy);
                }
            }
        }
        for (const double ox : xs) {
            for (const double oy : ys) {
                // The first fit wins, not the best one, so the order of xs and ys decides the
                // place, and a turned design is returned only when no unturned shift fitted.
                if (fitsRoom(space.outline, shown, x0 + ox, y0 + oy)) {
                    return DesignPlacement{x0 + ox, y0 + oy, turned};
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace pellorin
