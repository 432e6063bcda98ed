// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/DesignSearch.h"

#include "catalogue/AngleMath.h"
#include "driving/OverlapCheck.h"
#include "driving/TrackLaps.h"
#include "layout/Crossings.h"
#include "layout/TrackLaying.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <numbers>
#include <unordered_map>

namespace pellorin {
namespace {

constexpr double fullTurn = 2.0 * std::numbers::pi;
// How many sequences pass between looks at the clock and the cancel flag.
constexpr std::uint64_t checkEvery = 1024;
// How many more pieces each pass of the search allows.
constexpr int passPieces = 4;
// Piece outlines kept at the headings met, at most this many.
constexpr std::size_t mostShapes = 4096;
// How many directions over a half turn the extent of a design is kept in:
// a design turned to fit the space fits near one of them.
constexpr int directions = 32;

// A piece the search may lay: its row, the stock group its count is kept
// in, and the piece it becomes in the mirror image.
struct Kind {
    const PieceRecord* row = nullptr;
    int group = 0;
    int mirror = 0;
    double turn = 0.0;  // radians, to the left
    double reach = 0.0; // cm, how far it moves the pen
    // A crossing: laid once, and run over again where the circuit comes
    // back to its second path, which takes no piece.
    bool crossing = false;
};

// A crossing laid in the sequence, and where its second path begins.
struct SequenceCrossing {
    std::size_t at = 0;
    std::array<Pose, 2> entry{};
    bool passed = false;
};

struct GroupBound {
    int group = 0;
    double reach = 0.0;
    double sweep = 0.0;
};

OutlineBox joined(const OutlineBox& a, const OutlineBox& b) {
    return {std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
            std::max(a.top, b.top)};
}

// How far the pieces laid so far reach along each direction, lowest and
// highest.
struct Extent {
    std::array<double, directions> low;
    std::array<double, directions> high;

    static Extent none() {
        Extent e;
        e.low.fill(std::numeric_limits<double>::infinity());
        e.high.fill(-std::numeric_limits<double>::infinity());
        return e;
    }
};

struct Direction {
    double x = 0.0;
    double y = 0.0;
};

std::array<Direction, directions> directionsOver() {
    std::array<Direction, directions> d;
    for (int k = 0; k < directions; ++k) {
        const double a = k * std::numbers::pi / directions;
        d[static_cast<std::size_t>(k)] = {std::cos(a), std::sin(a)};
    }
    return d;
}

const std::array<Direction, directions> along = directionsOver();

// A piece's outline at one heading laid from the origin, and its extent.
struct PlacedShape {
    PieceOutline outline;
    Extent extent;
};

class Search {
public:
    Search(const PieceTable& table, const DesignRequest& request)
        : table_(table), request_(request), counts_(request.counts),
          began_(std::chrono::steady_clock::now()) {
        counts_.resize(static_cast<std::size_t>(table.pieceCount), 0);
        collectKinds();
        const OutlineBox area = request.space.box();
        if (request.space.bounded()) {
            const double w = area.right - area.left - 2.0 * designMargin;
            const double d = area.top - area.bottom - 2.0 * designMargin;
            longSide_ = std::max(w, d);
            shortSide_ = std::min(w, d);
            // Turned by up to half a direction's step away from its side, a
            // rectangle reaches this much further along it.
            const double slant = std::sin(std::numbers::pi / directions / 2.0);
            longReach_ = longSide_ + shortSide_ * slant;
            shortReach_ = shortSide_ + longSide_ * slant;
        }
    }

    DesignResult run() {
        if (request_.maxPieces >= 2 && !kinds_.empty() && shortSide_ >= 0.0) {
            sequence_.reserve(static_cast<std::size_t>(request_.maxPieces));
            ties_.resize(static_cast<std::size_t>(request_.maxPieces) + 1);
            outlines_.resize(static_cast<std::size_t>(request_.maxPieces));
            pieceExtents_.resize(static_cast<std::size_t>(request_.maxPieces));
            spareExtents_.resize(static_cast<std::size_t>(request_.maxPieces));
            pens_.resize(static_cast<std::size_t>(request_.maxPieces));
            // Passes for a few more pieces each, fewest first: short circuits
            // are told at once however large the box, and a search cut short
            // has found every design up to some size. Each pass costs several
            // times the one before, so the repeated work stays small.
            for (shortest_ = 2; shortest_ <= request_.maxPieces && !stopped_;
                 shortest_ = length_ + 1) {
                length_ = std::min(request_.maxPieces, shortest_ + passPieces - 1);
                for (int k = 0; k < static_cast<int>(kinds_.size()) && !stopped_; ++k) {
                    if (k <= kinds_[static_cast<std::size_t>(k)].mirror) {
                        extend(k, Pose{}, 0.0, OutlineBox{});
                    }
                }
                if (!stopped_) {
                    result_.completeUpTo = length_;
                }
            }
        }
        result_.complete = !stopped_;
        if (result_.complete) {
            result_.completeUpTo = request_.maxPieces;
        }
        return std::move(result_);
    }

private:
    void collectKinds() {
        const auto add = [&](int index) {
            const PieceRecord& row = table_.entry(index);
            const int group = row.stockGroup;
            if (counts_[static_cast<std::size_t>(group)] <= 0) {
                return;
            }
            Kind kind;
            kind.row = &row;
            kind.group = group;
            const PieceShape& s = row.shape;
            if (s.kind == ShapeKind::Curve) {
                kind.turn = s.hand == Hand::Left ? s.sweep : -s.sweep;
            }
            const Pose end = poseAfter(s, Pose{});
            kind.reach = std::hypot(double{end.x}, double{end.y}) + 1e-3;
            kinds_.push_back(kind);
        };
        for (const int i : plainPieces(table_, request_.system)) {
            add(i);
        }
        for (int i = 0; i < table_.pieceCount; ++i) {
            const PieceRecord& row = table_.entry(i);
            if (row.shape.crossing() && row.system == request_.system && table_.isGroupHead(i)) {
                const std::size_t before = kinds_.size();
                add(i);
                if (kinds_.size() > before) {
                    kinds_.back().crossing = true;
                }
            }
        }
        if (request_.changeOvers) {
            for (int i = 0; i < table_.pieceCount; ++i) {
                const PieceRecord& row = table_.entry(i);
                if (row.changeOver && row.system == request_.system && !row.converter) {
                    add(i);
                }
            }
        }
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            Kind& kind = kinds_[k];
            kind.mirror = static_cast<int>(k);
            const PieceShape& s = kind.row->shape;
            if (s.kind != ShapeKind::Curve) {
                continue;
            }
            for (std::size_t m = 0; m < kinds_.size(); ++m) {
                const PieceShape& o = kinds_[m].row->shape;
                if (kinds_[m].group == kind.group && o.kind == ShapeKind::Curve &&
                    o.hand != s.hand) {
                    kind.mirror = static_cast<int>(m);
                }
            }
            auto it = std::find_if(groups_.begin(), groups_.end(),
                                   [&](const GroupBound& g) { return g.group == kind.group; });
            if (it == groups_.end()) {
                groups_.push_back({kind.group, kind.reach, std::abs(kind.turn)});
            } else {
                it->reach = std::max(it->reach, kind.reach);
            }
        }
        for (const Kind& kind : kinds_) {
            if (kind.row->shape.kind != ShapeKind::Curve &&
                std::none_of(groups_.begin(), groups_.end(),
                             [&](const GroupBound& g) { return g.group == kind.group; })) {
                groups_.push_back({kind.group, kind.reach, 0.0});
            }
        }
        std::sort(groups_.begin(), groups_.end(),
                  [](const GroupBound& a, const GroupBound& b) { return a.reach > b.reach; });
        std::copy_if(groups_.begin(), groups_.end(), std::back_inserter(turning_),
                     [](const GroupBound& g) { return g.sweep > 0.0; });
        std::sort(turning_.begin(), turning_.end(),
                  [](const GroupBound& a, const GroupBound& b) { return a.sweep > b.sweep; });
    }

    bool timeUp() {
        if (request_.cancel != nullptr && request_.cancel->load(std::memory_order_relaxed)) {
            return true;
        }
        if (request_.timeLimit > 0.0) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began_;
            return spent.count() >= request_.timeLimit;
        }
        return false;
    }

    // Whether the pieces still free can bring the pen back to the start and
    // round to a whole turn either way.
    bool reachable(const Pose& pen, double turn, int slots) const {
        double reach = 0.0;
        double sweep = 0.0;
        int left = slots;
        for (const GroupBound& g : groups_) {
            const int n = std::min(left, counts_[static_cast<std::size_t>(g.group)]);
            reach += n * g.reach;
            left -= n;
            if (left == 0) {
                break;
            }
        }
        left = slots;
        for (const GroupBound& g : turning_) {
            const int n = std::min(left, counts_[static_cast<std::size_t>(g.group)]);
            sweep += n * g.sweep;
            left -= n;
            if (left == 0) {
                break;
            }
        }
        // A crossing laid and not yet run over again gives a path for free.
        for (const SequenceCrossing& c : crossings_) {
            if (!c.passed) {
                reach += kinds_[static_cast<std::size_t>(sequence_[c.at])].reach;
            }
        }
        const double x = pen.x;
        const double y = pen.y;
        const double gap = std::sqrt(x * x + y * y);
        if (gap - closedGap > reach + 1e-9) {
            return false;
        }
        double need = std::min(std::abs(fullTurn - turn), std::abs(-fullTurn - turn));
        // A circuit over a crossing of its own, a figure of eight, turns
        // back to its heading without a full turn.
        if (!crossings_.empty() || (slots > 0 && crossingsLeft())) {
            need = std::min(need, std::abs(turn));
        }
        return need - closedHeadingDegrees * std::numbers::pi / 180.0 <= sweep;
    }

    // Whether the pieces laid so far, up to the one at `last`, could lie in
    // the space at some angle: square to it by their box, or else along one
    // of the directions and the one square to it they reach no further than
    // the space turned to it would.
    bool fits(const OutlineBox& box, std::size_t last) const {
        if (!request_.space.bounded()) {
            return true;
        }
        const double w = box.right - box.left;
        const double d = box.top - box.bottom;
        if (std::max(w, d) <= longSide_ && std::min(w, d) <= shortSide_) {
            return true;
        }
        Extent e = Extent::none();
        for (std::size_t i = 0; i <= last; ++i) {
            const Extent& piece = *pieceExtents_[i];
            const double x = pens_[i].x;
            const double y = pens_[i].y;
            for (std::size_t k = 0; k < along.size(); ++k) {
                const double v = x * along[k].x + y * along[k].y;
                e.low[k] = std::min(e.low[k], piece.low[k] + v);
                e.high[k] = std::max(e.high[k], piece.high[k] + v);
            }
        }
        constexpr std::size_t quarter = directions / 2;
        for (std::size_t k = 0; k < along.size(); ++k) {
            const std::size_t q = (k + quarter) % along.size();
            if (e.high[k] - e.low[k] <= longReach_ && e.high[q] - e.low[q] <= shortReach_) {
                return true;
            }
        }
        return false;
    }

    void extend(int k, const Pose& pen, double turn, const OutlineBox& box) {
        const Kind& kind = kinds_[static_cast<std::size_t>(k)];
        ++result_.searched;
        if (result_.searched % checkEvery == 0 && timeUp()) {
            stopped_ = true;
        }
        if (stopped_) {
            return;
        }
        // The cheap tests first: the order of the pieces, the space, then
        // the pieces laid before.
        const std::size_t n = sequence_.size();
        if (!stillLeast(k, n)) {
            return;
        }
        const int passing = kind.crossing ? passAt(pen) : -1;
        if (passing < 0 && counts_[static_cast<std::size_t>(kind.group)] <= 0) {
            return;
        }
        PieceOutline& outline = outlines_[n];
        placeOutline(k, pen, n, outline, passing >= 0);
        const OutlineBox grown = n == 0 ? outline.box : joined(box, outline.box);
        if (!fits(grown, n)) {
            result_.spaceCut = true;
            return;
        }
        bool touchesFirst = false;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (passing >= 0 && i == crossings_[static_cast<std::size_t>(passing)].at) {
                continue; // it runs over its crossing by right
            }
            if (outlinesOverlap(outline, outlines_[i])) {
                if (i != 0) {
                    return;
                }
                touchesFirst = true;
            }
        }
        const Pose next = poseAfter(passing >= 0 ? kind.row->passShape : kind.row->shape, pen);
        const double nextTurn = turn + kind.turn;
        auto& count = counts_[static_cast<std::size_t>(kind.group)];
        if (passing >= 0) {
            crossings_[static_cast<std::size_t>(passing)].passed = true;
        } else {
            --count;
            if (kind.crossing) {
                crossings_.push_back({n,
                                      {crossingPathStart(kind.row->shape, pen, false),
                                       crossingPathStart(kind.row->shape, pen, true)},
                                      false});
            }
        }
        sequence_.push_back(k);
        const int laid = static_cast<int>(n) + 1;
        if (laid >= 2 && closes(next)) {
            if (laid >= shortest_ && allPassed() && canonical()) {
                report();
            }
        } else if (!touchesFirst && laid < length_ && reachable(next, nextTurn, length_ - laid)) {
            const int first = sequence_.front();
            for (int c = 0; c < static_cast<int>(kinds_.size()) && !stopped_; ++c) {
                const Kind& candidate = kinds_[static_cast<std::size_t>(c)];
                if ((counts_[static_cast<std::size_t>(candidate.group)] > 0 ||
                     (candidate.crossing && passAt(next) >= 0)) &&
                    std::min(c, candidate.mirror) >= first) {
                    extend(c, next, nextTurn, grown);
                }
            }
        }
        sequence_.pop_back();
        if (passing >= 0) {
            crossings_[static_cast<std::size_t>(passing)].passed = false;
        } else {
            ++count;
            if (kind.crossing) {
                crossings_.pop_back();
            }
        }
    }

    // The crossing of the sequence whose second path a pen at `pen` enters,
    // not yet run over again, or -1.
    int passAt(const Pose& pen) const {
        for (std::size_t c = 0; c < crossings_.size(); ++c) {
            const SequenceCrossing& laid = crossings_[c];
            if (!laid.passed && (closureBetween(laid.entry[0], pen).closes() ||
                                 closureBetween(laid.entry[1], pen).closes())) {
                return static_cast<int>(c);
            }
        }
        return -1;
    }

    // Whether a crossing may still be laid.
    bool crossingsLeft() const {
        return std::any_of(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
            return k.crossing && counts_[static_cast<std::size_t>(k.group)] > 0;
        });
    }

    // A circuit runs over each crossing it lays a second time.
    bool allPassed() const {
        return std::all_of(crossings_.begin(), crossings_.end(),
                           [](const SequenceCrossing& c) { return c.passed; });
    }

    // Whether the sequence with `k` laid at `at` can still be the least of
    // its rotations and of its mirror image's: every place the sequence, or
    // its mirror image, has so far repeated its own beginning must not go on
    // with a smaller piece. The places still tied are kept for the next piece.
    bool stillLeast(int k, std::size_t at) {
        Ties& now = ties_[at];
        now.same.clear();
        now.mirrored.clear();
        const int m = kinds_[static_cast<std::size_t>(k)].mirror;
        const int first = at == 0 ? k : sequence_.front();
        const auto follow = [&](const std::vector<std::size_t>& before,
                                std::vector<std::size_t>& after, int piece) {
            for (const std::size_t r : before) {
                const int own = r == 0 ? k : sequence_[at - r];
                if (piece < own) {
                    return false;
                }
                if (piece == own) {
                    after.push_back(r);
                }
            }
            if (piece == first) {
                after.push_back(at);
            }
            return true;
        };
        if (at == 0) {
            if (m == k) {
                now.mirrored.push_back(0);
            }
            return true;
        }
        const Ties& before = ties_[at - 1];
        return follow(before.same, now.same, k) && follow(before.mirrored, now.mirrored, m);
    }

    // The outline of kind k laid at pen as the piece at `at` (over its
    // crossing's second path for a pass), and its extent kept for the fit:
    // the same shape at the same heading comes up again and again, so it is
    // worked out once and moved.
    void placeOutline(int k, const Pose& pen, std::size_t at, PieceOutline& out, bool pass) {
        const std::uint64_t key = (static_cast<std::uint64_t>(k) << 33) |
                                  (static_cast<std::uint64_t>(pass) << 32) |
                                  std::bit_cast<std::uint32_t>(pen.angle);
        auto it = shapes_.find(key);
        const PlacedShape* shape = nullptr;
        PlacedShape spare;
        if (it == shapes_.end()) {
            const PieceRecord& row = *kinds_[static_cast<std::size_t>(k)].row;
            const PieceShape& s = pass ? row.passShape : row.shape;
            PlacedShape made{pieceOutline(s, Pose{0.0F, 0.0F, pen.angle}), Extent::none()};
            for (const OutlineQuad& q : made.outline.parts) {
                for (const OutlinePoint& c : q) {
                    for (std::size_t d = 0; d < along.size(); ++d) {
                        const double v = c.x * along[d].x + c.y * along[d].y;
                        made.extent.low[d] = std::min(made.extent.low[d], v);
                        made.extent.high[d] = std::max(made.extent.high[d], v);
                    }
                }
            }
            if (shapes_.size() >= mostShapes) {
                spare = std::move(made);
                spareExtents_[at] = spare.extent;
                shape = &spare;
            } else {
                shape = &shapes_.emplace(key, std::move(made)).first->second;
            }
        } else {
            shape = &it->second;
        }
        pieceExtents_[at] = shape == &spare ? &spareExtents_[at] : &shape->extent;
        pens_[at] = pen;
        const double x = pen.x;
        const double y = pen.y;
        const PieceOutline& o = shape->outline;
        out.parts.resize(o.parts.size());
        for (std::size_t q = 0; q < o.parts.size(); ++q) {
            for (std::size_t c = 0; c < 4; ++c) {
                out.parts[q][c] = {o.parts[q][c].x + x, o.parts[q][c].y + y};
            }
        }
        out.box = {o.box.left + x, o.box.bottom + y, o.box.right + x, o.box.top + y};
    }

    static bool closes(const Pose& end) {
        // Most ends are far off; the exact test, as the status bar makes it,
        // only near the start.
        const double x = end.x;
        const double y = end.y;
        if (x * x + y * y > 0.3) {
            return false;
        }
        return closureBetween(Pose{}, end).closes();
    }

    // Whether the sequence is the least of its rotations, reversals and
    // mirror images, the one form each design is reported in.
    bool canonical() const {
        const std::vector<int>& s = sequence_;
        const std::size_t n = s.size();
        const auto mirrored = [&](int k) { return kinds_[static_cast<std::size_t>(k)].mirror; };
        for (int variant = 0; variant < 4; ++variant) {
            const bool mirror = variant == 1 || variant == 2;
            const bool reverse = variant >= 2;
            for (std::size_t r = 0; r < n; ++r) {
                for (std::size_t i = 0; i < n; ++i) {
                    const std::size_t at = reverse ? (r + n - i) % n : (r + i) % n;
                    const int v = mirror ? mirrored(s[at]) : s[at];
                    if (v != s[i]) {
                        if (v < s[i]) {
                            return false;
                        }
                        break;
                    }
                }
            }
        }
        return true;
    }

    void report() {
        Design design;
        auto document = std::make_unique<Document>();
        int changeOvers = 0;
        for (const int k : sequence_) {
            const PieceRecord& row = *kinds_[static_cast<std::size_t>(k)].row;
            design.codes.push_back(row.code);
            document->code(0, ++document->trackLast[0]) = design.codes.back();
            changeOvers += row.changeOver ? 1 : 0;
        }
        // An odd number of change-overs leaves each car in the other lane
        // after a lap, which the statistics warn about.
        if (changeOvers % 2 != 0) {
            ++result_.oddChangeOvers;
            return;
        }
        // The second crossing of a pair is the pass over the first.
        linkCrossingPasses(table_, *document, 0);
        // The shapes as the plan lays them, a pass along its second path.
        std::vector<const PieceShape*> shapes;
        const LaidTrack atOrigin = layTrack(table_, *document, 0);
        for (const LaidElement& e : atOrigin.elements) {
            if (e.laid()) {
                shapes.push_back(&e.shape());
            }
        }
        const auto placement = placeDesign(request_.space, DesignShape(shapes), request_.others);
        if (!placement) {
            ++result_.unplaced;
            return;
        }
        const TrackLaps laps = trackLaps(table_, *document, 0, request_.car, false);
        design.length = (laps.lanes[0].length + laps.lanes[1].length) / 2.0;
        design.laneDifference = std::abs(laps.lanes[0].length - laps.lanes[1].length);
        design.seconds = {laps.lanes[0].seconds, laps.lanes[1].seconds};
        design.start = Pose{static_cast<float>(placement->x), static_cast<float>(placement->y),
                            static_cast<float>(placement->angle)};
        design.clear = placement->clear;
        // The box of the surface as the plan lays it from that start.
        document->startX[0] = design.start.x;
        document->startY[0] = design.start.y;
        document->startAngle[0] = design.start.angle;
        bool first = true;
        const LaidTrack placed = layTrack(table_, *document, 0);
        for (const LaidElement& e : placed.elements) {
            if (e.laid()) {
                const OutlineBox b = surfaceBox(e.shape(), e.start);
                design.bounds = first ? b : joined(design.bounds, b);
                first = false;
            }
        }
        design.width = design.bounds.right - design.bounds.left;
        design.depth = design.bounds.top - design.bounds.bottom;
        // Each crossing is laid once and run over once more.
        design.piecesUsed = static_cast<int>(sequence_.size() - crossings_.size());
        ++result_.found;
        if (request_.found) {
            request_.found(design);
        }
        auto& kept = result_.designs;
        const auto at = std::upper_bound(kept.begin(), kept.end(), design, betterDesign);
        if (static_cast<std::size_t>(at - kept.begin()) < request_.keep) {
            kept.insert(at, std::move(design));
            if (kept.size() > request_.keep) {
                kept.pop_back();
            }
        }
    }

    const PieceTable& table_;
    const DesignRequest& request_;
    std::vector<int> counts_;
    std::chrono::steady_clock::time_point began_;
    std::vector<Kind> kinds_;
    std::vector<GroupBound> groups_;  // by reach, longest first
    std::vector<GroupBound> turning_; // the curves, by sweep, largest first
    double longSide_ = std::numeric_limits<double>::infinity();
    double shortSide_ = std::numeric_limits<double>::infinity();
    // How far the pieces may reach along a direction and the one square to
    // it, with the space turned to the nearer of them.
    double longReach_ = std::numeric_limits<double>::infinity();
    double shortReach_ = std::numeric_limits<double>::infinity();
    std::vector<int> sequence_;
    // Where the sequence (same) or its mirror image (mirrored) repeats the
    // beginning of the sequence up to each piece.
    struct Ties {
        std::vector<std::size_t> same;
        std::vector<std::size_t> mirrored;
    };
    std::vector<Ties> ties_;
    std::vector<PieceOutline> outlines_; // of the pieces in sequence_, and one more
    std::vector<SequenceCrossing> crossings_;
    // Of each piece in sequence_: its extent laid from the origin, and its pen.
    std::vector<const Extent*> pieceExtents_;
    std::vector<Extent> spareExtents_; // for shapes beyond mostShapes
    std::vector<Pose> pens_;
    std::unordered_map<std::uint64_t, PlacedShape> shapes_;
    DesignResult result_;
    bool stopped_ = false;
    // The pieces of the designs this pass looks for.
    int shortest_ = 0;
    int length_ = 0;
};

} // namespace

LaidTrack layDesign(const PieceTable& table, const Design& design) {
    auto document = std::make_unique<Document>();
    for (const std::string& code : design.codes) {
        document->code(0, ++document->trackLast[0]) = code;
    }
    document->startX[0] = design.start.x;
    document->startY[0] = design.start.y;
    document->startAngle[0] = design.start.angle;
    linkCrossingPasses(table, *document, 0);
    return layTrack(table, *document, 0);
}

bool betterDesign(const Design& a, const Design& b) {
    if (a.length != b.length) {
        return a.length > b.length;
    }
    if (a.laneDifference != b.laneDifference) {
        return a.laneDifference < b.laneDifference;
    }
    if (a.piecesUsed != b.piecesUsed) {
        return a.piecesUsed > b.piecesUsed;
    }
    return a.codes < b.codes;
}

DesignResult searchDesigns(const PieceTable& table, const DesignRequest& request) {
    return Search(table, request).run();
}

std::vector<int> ownedCounts(const PieceTable& table, const Stock& stock) {
    const std::vector<std::int16_t> owned = ownedByRow(table, stock);
    return {owned.begin(), owned.end()};
}

} // namespace pellorin
