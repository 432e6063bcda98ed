// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/DesignSpace.h"

#include "driving/OverlapCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace pellorin {
namespace {

// Finds where, and turned by how much, a design can lie in a rectangle or a room, clear of other
// tracks where that is possible. DesignShape first turns the pieces into corners, outer arcs and
// piece outlines around the origin, and everything later turns and shifts those instead of laying
// the pieces again. For each angle, placeDesign rejects by the exact box before it tries single
// shifts. In a room fitsRoom then checks each shift against the walls, and OthersIndex checks what
// is left against the other tracks. The cheap tests come first because the later ones run for each
// piece at each place.
constexpr double pi = std::numbers::pi;
constexpr double fullTurn = 2.0 * pi;
// How finely a space is tried for a place, in cm.
constexpr double shiftStep = 5.0;
// Places in the space tried over the other tracks before the design is
// given up as lying over them, and places tried in a room before it is given
// up as not fitting: a crowded plan or a room of many walls must not hold up
// the search.
constexpr int mostPlacesOverOthers = 2000;
constexpr int mostRoomPlaces = 20000;
// Beyond this many pieces of the other tracks only their whole box is a
// place to lay a design against.
constexpr std::size_t mostAlignedPieces = 64;
// How large a cell of the other tracks' index is, in cm.
constexpr double cellSize = 40.0;

// Counter-clockwise about the origin. The cosine and sine are passed in so that a caller turning
// many points works them out once.
OutlinePoint turned(const OutlinePoint& p, double c, double s) {
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Counts the edges crossed by a ray running from the point towards larger x; an odd count is
// inside. In a square from 0 to 10 the point (5, 5) crosses only the edge at x = 10, so it is
// inside. A point exactly on an edge may come out either way.
bool inside(const std::vector<OutlinePoint>& poly, const OutlinePoint& p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const OutlinePoint& a = poly[i];
        const OutlinePoint& b = poly[j];
        // The first comparison lets through only edges with ends on different sides of the ray, so
        // a.y and b.y differ and the division is never by zero. A corner level with the point
        // counts as below it, so two edges meeting there are not miscounted.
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
    // A segment of no length has no direction, so its first end stands for all of it.
    double t = l2 > 0.0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey));
}

// Twice the signed area of the triangle: positive when b lies to the left of the line from o to a,
// zero when the three are in line.
double cross(const OutlinePoint& o, const OutlinePoint& a, const OutlinePoint& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double segmentDistance(const OutlinePoint& a, const OutlinePoint& b, const OutlinePoint& c,
                       const OutlinePoint& d) {
    const double d1 = cross(a, b, c);
    const double d2 = cross(a, b, d);
    const double d3 = cross(c, d, a);
    const double d4 = cross(c, d, b);
    // Each segment has its ends on different sides of the other, so they cross. Segments that only
    // touch or lie along each other may miss this test, but then an end lies on the other segment
    // and the distances below give 0.
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) {
        return 0.0;
    }
    return std::min({pointSegment(a, c, d), pointSegment(b, c, d), pointSegment(c, a, b),
                     pointSegment(d, a, b)});
}

// Needs both tests: a piece wholly outside the room can be far from every wall, and a piece with
// all its corners inside can still have a wall corner poking into it. The hull's corners are also
// corners of the pieces, so trying them first changes only the speed, not the answer.
bool fitsRoom(const std::vector<OutlinePoint>& room, const std::vector<OutlinePoint>& hull,
              const std::vector<PieceOutline>& pieces, double dx, double dy, double margin) {
    // The hull's corners are the likeliest to stray, and cheap to try first.
    for (const OutlinePoint& p : hull) {
        if (!inside(room, {p.x + dx, p.y + dy})) {
            return false;
        }
    }
    for (const PieceOutline& piece : pieces) {
        for (const OutlineQuad& q : piece.parts) {
            for (std::size_t k = 0; k < q.size(); ++k) {
                const OutlinePoint a{q[k].x + dx, q[k].y + dy};
                if (!inside(room, a)) {
                    return false;
                }
                const OutlinePoint& n = q[(k + 1) % q.size()];
                const OutlinePoint b{n.x + dx, n.y + dy};
                for (std::size_t i = 0, j = room.size() - 1; i < room.size(); j = i++) {
                    if (segmentDistance(a, b, room[j], room[i]) < margin) {
                        return false;
                    }
                }
            }
        }
    }
    return true;
}

// Strict comparisons, so boxes that share only an edge do not meet. A design laid right beside
// another track relies on this to count as clear.
bool boxesMeet(const OutlineBox& a, const OutlineBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

OutlineBox shifted(const OutlineBox& b, double dx, double dy) {
    return {b.left + dx, b.bottom + dy, b.right + dx, b.top + dy};
}

OutlineBox joined(const OutlineBox& a, const OutlineBox& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// The box to start a union from: its sides are inside out, so joining it with any box gives that
// box. It meets nothing, so an index without pieces finds every design clear.
constexpr OutlineBox noBox{
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

// The other tracks' pieces by where they lie, so that a design's piece is
// checked only against those near it.
class OthersIndex {
public:
    explicit OthersIndex(const std::vector<PieceOutline>& others) : others_(others) {
        for (const PieceOutline& o : others) {
            box_ = joined(box_, o.box);
        }
        // A piece is filed under every cell its box touches, so a query need look only in the
        // cells under its own box.
        for (std::size_t i = 0; i < others.size(); ++i) {
            forCells(others[i].box, [&](std::int64_t key) { cells_[key].push_back(i); });
        }
    }

    const OutlineBox& box() const { return box_; }

    // Whether the pieces, shifted, lie clear of every other piece as the
    // overlap check counts it.
    bool clear(const std::vector<PieceOutline>& pieces, double dx, double dy) const {
        for (const PieceOutline& piece : pieces) {
            const OutlineBox at = shifted(piece.box, dx, dy);
            if (!boxesMeet(at, box_)) {
                continue;
            }
            bool met = false;
            forCells(at, [&](std::int64_t key) {
                const auto cell = cells_.find(key);
                // forCells has no way to stop early, so once a hit is found the remaining cells
                // return at once.
                if (met || cell == cells_.end()) {
                    return;
                }
                for (const std::size_t i : cell->second) {
                    // A neighbour spanning several cells can come up more than once; that repeats
                    // work but cannot change the answer.
                    if (boxesMeet(at, others_[i].box) && overlaps(piece, dx, dy, others_[i])) {
                        met = true;
                        return;
                    }
                }
            });
            if (met) {
                return false;
            }
        }
        return true;
    }

private:
    template <typename Visit> static void forCells(const OutlineBox& b, Visit visit) {
        // Rounds down, so cells go on evenly below zero: -10 cm gives -0.25 and so cell -1. A box
        // from -10 to 50 covers cells -1, 0 and 1.
        const auto cell = [](double v) {
            return static_cast<std::int64_t>(std::floor(v / cellSize));
        };
        for (std::int64_t x = cell(b.left); x <= cell(b.right); ++x) {
            for (std::int64_t y = cell(b.bottom); y <= cell(b.top); ++y) {
                // Folds both cell numbers into one key. Should two cells ever share a key, the
                // query would only get extra candidates, since clear compares the boxes again.
                visit(x * 1000003 + y);
            }
        }
    }

    // Compares part by part, because a curve's whole box covers much ground the curve itself
    // leaves free. Parts that go into each other by no more than overlapTolerance do not count.
    static bool overlaps(const PieceOutline& piece, double dx, double dy,
                         const PieceOutline& other) {
        for (const OutlineQuad& p : piece.parts) {
            OutlineQuad q = p;
            for (OutlinePoint& c : q) {
                c = {c.x + dx, c.y + dy};
            }
            const OutlineBox qb = boxAround(q);
            if (!boxesMeet(qb, other.box)) {
                continue;
            }
            for (const OutlineQuad& o : other.parts) {
                if (boxesMeet(qb, boxAround(o)) && penetration(q, o) > overlapTolerance) {
                    return true;
                }
            }
        }
        return false;
    }

    // Held by reference and addressed by index, so the caller's vector must outlive the index and
    // stay unchanged.
    const std::vector<PieceOutline>& others_;
    OutlineBox box_ = noBox;
    std::map<std::int64_t, std::vector<std::size_t>> cells_;
};

// Where along one axis to try the design: from `low` to `high`, both ends,
// on the grid when asked, and against every wall corner and other piece
// given.
std::vector<double> shiftsAlong(double low, double high, const std::vector<double>& against,
                                bool grid) {
    // From 2 to 13 on the grid this gives 2, 7, 12 and 13, and a wall shift of 9 goes in between.
    // The result is in rising order, so the caller's first fit is the one with the smallest x,
    // then the smallest y.
    std::vector<double> at{low, high};
    for (double v = low + shiftStep; grid && v < high; v += shiftStep) {
        at.push_back(v);
    }
    for (const double v : against) {
        // A shift outside the range would push the design's box over the margin of the space; the
        // ends themselves are already in.
        if (v > low && v < high) {
            at.push_back(v);
        }
    }
    std::sort(at.begin(), at.end());
    // Shifts that differ only by rounding are one place; left in, they would use up the limits on
    // places tried.
    at.erase(std::unique(at.begin(), at.end(),
                         [](double a, double b) { return std::abs(a - b) < 1e-6; }),
             at.end());
    return at;
}

// Adds a piece's exact corners and, for a curve, its outer edge.
template <typename Arc>
void addSurface(const PieceShape& shape, const Pose& start, std::vector<OutlinePoint>& corners,
                std::vector<Arc>& arcs, PieceOutline* outline) {
    PieceOutline o = pieceOutline(shape, start);
    for (const OutlineQuad& q : o.parts) {
        corners.insert(corners.end(), q.begin(), q.end());
    }
    if (shape.kind == ShapeKind::Curve) {
        // As the outline lays it: the pen on the inner edge of a left-hand
        // curve and on the outer edge of a right-hand one.
        const double a = start.angle;
        const bool right = shape.hand == Hand::Right;
        // The direction (cos a, sin a) points across the track to the right of the heading, so the
        // centre lies that way for a right-hand curve and the opposite way for a left-hand one.
        const double toCentre = right ? shape.outerRadius : -double{shape.innerRadius};
        const OutlinePoint centre{start.x + toCentre * std::cos(a),
                                  start.y + toCentre * std::sin(a)};
        const double sweep = std::abs(shape.sweep);
        // Arcs are always stored counter-clockwise. A right-hand curve runs clockwise from a + pi,
        // so its far end becomes the start: at heading 0 with a 60 degree sweep the arc goes from
        // 120 to 180 degrees.
        arcs.push_back({centre, shape.outerRadius, right ? a + pi - sweep : a, sweep});
    }
    if (outline != nullptr) {
        *outline = std::move(o);
    }
}

template <typename Arc>
OutlineBox extentOf(const std::vector<OutlinePoint>& corners, const std::vector<Arc>& arcs,
                    double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    OutlineBox b = noBox;
    const auto take = [&](const OutlinePoint& p) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    };
    for (const OutlinePoint& p : corners) {
        take(turned(p, c, s));
    }
    // The ends of every edge are corners; between them an outer edge reaches
    // furthest where it faces straight along an axis.
    for (const Arc& arc : arcs) {
        const OutlinePoint m = turned(arc.centre, c, s);
        for (int k = 0; k < 4; ++k) {
            // How far the axis direction lies counter-clockwise past the start of the turned arc;
            // fmod keeps the sign, so a negative result gets a full turn added. For an arc from
            // 120 degrees with a sweep of 60, the direction at 180 gives 60 and is taken, while
            // the one at 0 gives 240 and is not.
            const double at = std::fmod(k * pi / 2.0 - (arc.from + angle), fullTurn);
            if ((at < 0.0 ? at + fullTurn : at) <= arc.sweep) {
                // Written out instead of using cos and sin, so that the axis directions are
                // exactly 0 and 1.
                const double ux = k == 0 ? 1.0 : k == 2 ? -1.0 : 0.0;
                const double uy = k == 1 ? 1.0 : k == 3 ? -1.0 : 0.0;
                take({m.x + arc.radius * ux, m.y + arc.radius * uy});
            }
        }
    }
    return b;
}

// Builds the lower chain from left to right, then the upper one back, giving the corners
// counter-clockwise. Popping at zero as well as below drops repeated points and points along a
// side, so each side gives placementAngles one direction. Fewer than three points come back merely
// sorted.
std::vector<OutlinePoint> convexHull(std::vector<OutlinePoint> points) {
    std::sort(points.begin(), points.end(), [](const OutlinePoint& a, const OutlinePoint& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    if (points.size() < 3) {
        return points;
    }
    std::vector<OutlinePoint> hull(2 * points.size());
    std::size_t k = 0;
    for (const OutlinePoint& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0) {
            --k;
        }
        hull[k++] = p;
    }
    // The rightmost point already ends the lower chain, so this starts one before it; `lower`
    // keeps the pops from eating into the lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The upper chain ends on the point the lower one began with, so the last entry is a repeat.
    hull.resize(k - 1);
    return hull;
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
    // Written as a negation so that a count that is not a number is turned away too.
    if (!(count >= 3.0)) {
        return points;
    }
    // Limited before the conversion, since a double too large for an int has no defined result.
    // Slot 0 of the points is not read; they run from 1 to this count.
    const int last = static_cast<int>(std::min(std::floor(count), double{maxRoomPoints}));
    const double c = std::cos(static_cast<double>(room.roomAngle));
    const double s = std::sin(static_cast<double>(room.roomAngle));
    for (int i = 1; i <= last; ++i) {
        const auto& p = room.roomPoints[static_cast<std::size_t>(i)];
        const double x = p[0];
        const double y = p[1];
        // Turns clockwise by the room angle, the opposite way to turned(): at 90 degrees (1, 0)
        // becomes (0, -1).
        points.push_back({x * c + y * s, -x * s + y * c});
    }
    return points;
}

// Each piece is laid where the one before it ends, so the order of the pieces matters and the
// pointers must not be null.
DesignShape::DesignShape(const std::vector<const PieceShape*>& pieces) {
    Pose pen;
    for (const PieceShape* shape : pieces) {
        pieces_.emplace_back();
        addSurface(*shape, pen, corners_, arcs_, &pieces_.back());
        pen = poseAfter(*shape, pen);
    }
    for (const Arc& arc : arcs_) {
        // The slack is the height of the arc above its chord: at radius 50 with parts of 10
        // degrees it is 50 * (1 - cos 5°), about 0.19 cm. The small subtraction keeps a sweep that
        // is an exact multiple from gaining a part by rounding. The parts counted here must match
        // how pieceOutline divides a curve.
        const double parts = std::max(1.0, std::ceil(arc.sweep / outlinePartSweep - 1e-9));
        chordSlack_ = std::max(chordSlack_, arc.radius * (1.0 - std::cos(arc.sweep / parts / 2.0)));
    }
}

// Fills the cache inside a const method without a lock, so one shape must not get its first call
// from two threads at once. The reference lasts as long as the shape.
const std::vector<OutlinePoint>& DesignShape::hull() const {
    if (hull_.empty() && !corners_.empty()) {
        hull_ = convexHull(corners_);
    }
    return hull_;
}

OutlineBox DesignShape::turnedBox(double angle) const {
    return extentOf(corners_, arcs_, angle);
}

OutlineBox surfaceBox(const PieceShape& shape, const Pose& start) {
    // DesignShape's own Arc is private, which is why addSurface takes the type as a parameter. It
    // fills the fields by position, so their order here must stay centre, radius, from, sweep.
    struct Arc {
        OutlinePoint centre;
        double radius = 0.0;
        double from = 0.0;
        double sweep = 0.0;
    };
    std::vector<OutlinePoint> corners;
    std::vector<Arc> arcs;
    addSurface(shape, start, corners, arcs, nullptr);
    return extentOf(corners, arcs, 0.0);
}

std::vector<double> placementAngles(const DesignSpace& space,
                                    const std::vector<OutlinePoint>& hull) {
    std::vector<double> angles{0.0, pi / 2.0, pi, 3.0 * pi / 2.0};
    std::vector<double> walls;
    if (space.room()) {
        const std::vector<OutlinePoint>& o = space.outline;
        for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
            // A repeated point makes a wall of no length, which has no direction.
            if (o[i].x != o[j].x || o[i].y != o[j].y) {
                walls.push_back(std::atan2(o[i].y - o[j].y, o[i].x - o[j].x));
            }
        }
    } else {
        walls = {0.0, pi / 2.0};
    }
    const auto norm = [](double a) {
        a = std::fmod(a, fullTurn);
        return a < 0.0 ? a + fullTurn : a;
    };
    // Measured round the circle, so an angle just short of a full turn counts as near 0.
    const auto near = [&](double a, double b) {
        const double d = std::abs(a - b);
        return std::min(d, fullTurn - d) < 1e-9;
    };
    std::vector<double> flush;
    for (std::size_t i = 0, j = hull.empty() ? 0 : hull.size() - 1; i < hull.size(); j = i++) {
        const double side = std::atan2(hull[i].y - hull[j].y, hull[i].x - hull[j].x);
        for (const double wall : walls) {
            // Turning a side by the difference makes it parallel to the wall: a side at 30 degrees
            // and a wall at 90 give 60, and 240 for the other way round.
            flush.push_back(norm(wall - side));
            flush.push_back(norm(wall - side + pi));
        }
    }
    std::sort(flush.begin(), flush.end());
    // Sorted, so equal angles are neighbours and comparing with the last one added is enough.
    // Those split across the full turn are both near 0, which the list already holds.
    for (const double a : flush) {
        if (std::none_of(angles.begin(), angles.end(), [&](double b) { return near(a, b); }) &&
            (angles.size() == 4 || !near(a, angles.back()))) {
            angles.push_back(a);
        }
    }
    for (int degree = 1; degree < 360; ++degree) {
        if (degree % 90 != 0) {
            angles.push_back(degree * pi / 180.0);
        }
    }
    return angles;
}

std::optional<DesignPlacement> placeDesign(const DesignSpace& space, const DesignShape& shape,
                                           const std::vector<PieceOutline>& others) {
    const OthersIndex index(others);
    // With no walls the design stays at the origin; it is only reported whether it is clear there,
    // and no shift is tried.
    if (!space.bounded()) {
        return DesignPlacement{0.0, 0.0, 0.0, index.clear(shape.pieces(), 0.0, 0.0)};
    }
    const OutlineBox area = space.box();
    // The outline's chords lie inside the curves' true edges: a room's walls,
    // tried against the outline, keep the margin from the edges themselves.
    const double margin = space.room() ? designMargin + shape.chordSlack() : designMargin;
    const double width = area.right - area.left - 2.0 * margin;
    const double depth = area.top - area.bottom - 2.0 * margin;
    std::optional<DesignPlacement> overOthers;
    int placesOverOthers = 0;
    int roomPlaces = 0;
    // The square angles first, without the hull: most designs fit one.
    std::vector<double> angles{0.0, pi / 2.0, pi, 3.0 * pi / 2.0};
    bool everyAngle = false;
    for (std::size_t turn = 0;; ++turn) {
        // The new list begins with the same four square angles, so `turn` stays at 4 and goes on
        // with the first slanted one. placementAngles must keep those four in front, or angles
        // would be skipped or tried twice.
        if (turn == angles.size()) {
            if (everyAngle) {
                break;
            }
            angles = placementAngles(space, shape.hull());
            everyAngle = true;
        }
        const double angle = angles[turn];
        const OutlineBox b = shape.turnedBox(angle);
        // The tolerance lets in a design that fits exactly but for rounding.
        if (!(b.right - b.left <= width + 1e-9 && b.top - b.bottom <= depth + 1e-9)) {
            continue;
        }
        // The shift that puts the box's left side on the margin: with the space from 0 to 100, a
        // margin of 2 and a box from -30 to 40, x0 is 32 and x1 below is 58.
        const double x0 = area.left + margin - b.left;
        const double y0 = area.bottom + margin - b.bottom;
        // In a plain rectangle a box that fits is all that is needed, so the first such angle
        // wins, laid into the lower left corner.
        if (!space.room() && others.empty()) {
            return DesignPlacement{x0, y0, angle, true};
        }
        // A fit let in by the tolerance can put the far end slightly below the near one; the
        // maximum keeps the range from turning inside out.
        const double x1 = std::max(x0, area.right - margin - b.right);
        const double y1 = std::max(y0, area.top - margin - b.top);
        // Shifts that put the design against a wall or a corner of the room,
        // where a tight place is, and those beside the other tracks; square
        // to the space, on a grid as well. A design that fits only at a slant
        // fits tightly, against the walls.
        std::vector<double> againstX;
        std::vector<double> againstY;
        for (const OutlinePoint& p : space.outline) {
            againstX.insert(againstX.end(), {p.x + margin - b.left, p.x - margin - b.right});
            againstY.insert(againstY.end(), {p.y + margin - b.bottom, p.y - margin - b.top});
        }
        if (!others.empty()) {
            const auto besides = [&](const OutlineBox& o) {
                // Puts the boxes edge to edge with no gap: designMargin holds towards walls, not
                // between tracks.
                againstX.insert(againstX.end(), {o.right - b.left, o.left - b.right});
                againstY.insert(againstY.end(), {o.top - b.bottom, o.bottom - b.top});
            };
            besides(index.box());
            if (others.size() <= mostAlignedPieces) {
                for (const PieceOutline& o : others) {
                    besides(o.box);
                }
            }
        }
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        std::vector<PieceOutline> pieces = shape.pieces();
        for (PieceOutline& piece : pieces) {
            for (OutlineQuad& q : piece.parts) {
                for (OutlinePoint& p : q) {
                    p = turned(p, c, s);
                }
            }
            // Worked out afresh from the turned parts, since the box made at heading 0 no longer
            // surrounds them.
            piece.box = outlineBox(piece.parts);
        }
        std::vector<OutlinePoint> hull;
        for (const OutlinePoint& p : shape.hull()) {
            hull.push_back(turned(p, c, s));
        }
        const bool square = turn < squareAngles;
        for (const double x : shiftsAlong(x0, x1, againstX, square)) {
            for (const double y : shiftsAlong(y0, y1, againstY, square)) {
                if (space.room()) {
                    // Counted over all angles together, so the limit is on the whole call. A place
                    // found over the other tracks is still returned when it is reached.
                    if (++roomPlaces > mostRoomPlaces) {
                        return overOthers;
                    }
                    if (!fitsRoom(space.outline, hull, pieces, x, y, margin)) {
                        continue;
                    }
                }
                if (others.empty() || index.clear(pieces, x, y)) {
                    return DesignPlacement{x, y, angle, true};
                }
                // Only the first such place is kept, as a fallback; the search goes on through the
                // other shifts and angles for a clear one.
                if (!overOthers) {
                    overOthers = DesignPlacement{x, y, angle, false};
                }
                if (++placesOverOthers >= mostPlacesOverOthers) {
                    return overOthers;
                }
            }
        }
    }
    // Still empty when no place tried lies within the walls.
    return overOthers;
}

} // namespace pellorin
