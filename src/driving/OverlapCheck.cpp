// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/OverlapCheck.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pellorin {
namespace {

// Finds pairs of track pieces that run into each other, and pieces that pass over others. Each
// track is laid out, its pieces become entries with an outline and heights, and every entry is
// filed under the grid cells its box touches. Queries then compare only entries that share a cell,
// going from boxes to parts to heights, so the costly tests come last. Cells refer to entries by
// index, so the entries must be complete before the cells are built. The extension check tries new
// pieces against such an index without adding them to it.
constexpr double cellSize = 40.0; // cm, about one piece
// Pieces this far out are past any plan and left out of the index.
constexpr double farthest = 1.0e6; // cm
// Shifts cell numbers above zero so that each fills its own half of the key. Usable boxes give
// cells from -25000 to 24999, far inside the offset of 16777216.
constexpr std::int64_t cellOffset = std::int64_t{1} << 24;

std::int64_t cellOf(double v) {
    // Floor, not truncation: -10 cm belongs to cell -1, where a plain cast would put it in cell 0
    // together with +10 cm.
    return static_cast<std::int64_t>(std::floor(v / cellSize));
}

std::uint64_t cellKey(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx + cellOffset) << 32) |
           static_cast<std::uint64_t>(cy + cellOffset);
}

// Must hold before a box reaches cellOf: casting NaN, infinity or a huge value to an integer is
// undefined.
bool usable(const OutlineBox& b) {
    return std::isfinite(b.left) && std::isfinite(b.right) && std::isfinite(b.bottom) &&
           std::isfinite(b.top) && b.left > -farthest && b.right < farthest &&
           b.bottom > -farthest && b.top < farthest;
}

bool boxesOverlap(const OutlineBox& a, const OutlineBox& b) {
    // The shared width and the shared height must both exceed the tolerance. Boxes spanning 0 to
    // 10 and 9.9 to 20 share 0.1 cm and so count as touching.
    return std::min(a.right, b.right) - std::max(a.left, b.left) > overlapTolerance &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > overlapTolerance;
}

Overlap ordered(int trackA, int elementA, int trackB, int elementB) {
    // Compares track first, then element: (1, 5) with (0, 9) comes out as track 0, element 9
    // first. Callers that hold values for each side must follow the swap.
    if (std::make_pair(trackB, elementB) < std::make_pair(trackA, elementA)) {
        return {trackB, elementB, trackA, elementA};
    }
    return {trackA, elementA, trackB, elementB};
}

} // namespace

bool OverlapReport::involves(int track, int element) const {
    return std::any_of(overlaps.begin(), overlaps.end(), [&](const Overlap& o) {
        return (o.track == track && o.element == element) ||
               (o.otherTrack == track && o.otherElement == element);
    });
}

// Narrows down in three steps: whole boxes, one part's box against the other whole box, then pairs
// of parts. The exact penetration is worked out only where two part boxes overlap, and the first
// hit ends the search.
bool outlinesOverlap(const PieceOutline& a, const PieceOutline& b) {
    if (!boxesOverlap(a.box, b.box)) {
        return false;
    }
    for (const OutlineQuad& p : a.parts) {
        const OutlineBox pb = boxAround(p);
        if (!boxesOverlap(pb, b.box)) {
            continue;
        }
        for (const OutlineQuad& q : b.parts) {
            if (boxesOverlap(pb, boxAround(q)) && penetration(p, q) > overlapTolerance) {
                return true;
            }
        }
    }
    return false;
}

OutlineIndex::OutlineIndex(const PieceTable& table, const Document& document) {
    std::array<LaidTrack, trackCount> laid;
    std::vector<std::int16_t> passed;
    // All tracks are laid and their marks gathered before any is added, because a crossing on one
    // track may be run over by a later track.
    for (int t = 0; t < trackCount; ++t) {
        laid[static_cast<std::size_t>(t)] = layTrack(table, document, t);
        addPassedCrossings(document, t, laid[static_cast<std::size_t>(t)], passed);
    }
    for (int t = 0; t < trackCount; ++t) {
        addTrack(table, document, t, std::move(laid[static_cast<std::size_t>(t)]), passed);
    }
    indexCells();
}

// The slots of the other tracks stay empty with a count of 0. Since only this track is seen here,
// the caller must have gathered the marks in `passed` beforehand.
OutlineIndex::OutlineIndex(const PieceTable& table, const Document& document, int track,
                           LaidTrack laid, const std::vector<std::int16_t>& passed) {
    addTrack(table, document, track, std::move(laid), passed);
    indexCells();
}

void addPassedCrossings(const Document& document, int track, const LaidTrack& laid,
                        std::vector<std::int16_t>& passed) {
    for (const LaidElement& p : laid.elements) {
        if (p.pass) {
            // A second pass carries its crossing's mark negated, so a link of -7 records mark 7,
            // which addTrack compares with the crossing's own link.
            passed.push_back(static_cast<std::int16_t>(-document.link(track, p.index)));
        }
    }
}

void OutlineIndex::addTrack(const PieceTable& table, const Document& document, int t,
                            LaidTrack laid, const std::vector<std::int16_t>& passed) {
    int k = 0;
    for (const LaidElement& p : laid.elements) {
        if (!p.laid()) {
            continue;
        }
        const std::int16_t link = document.link(t, p.index);
        PieceShape shape = p.shape();
        // The shape is a copy, so making it plain leaves the catalogue row as it was. Without this
        // the second path would lie in two outlines, the crossing's and the pass's. A link of 0 is
        // no mark and never matches.
        if (!p.pass && shape.crossing() && link > 0 &&
            std::find(passed.begin(), passed.end(), link) != passed.end()) {
            shape.figure = PieceFigure::Plain;
        }
        // The position counts every laid piece, including one whose box is then found unusable.
        // The pieces on either side of such a gap therefore do not become neighbours by mistake.
        Entry e{t, p.index, k++, pieceOutline(shape, p.start, p.reversed)};
        e.link = link;
        e.startHeight = p.startHeight;
        e.endHeight = p.endHeight;
        raised_ = raised_ || p.startHeight != 0.0F || p.endHeight != 0.0F;
        // A system the table does not know leaves the clearance at 0, and the other piece's
        // clearance then decides for the pair.
        if (const SystemInfo* system = table.system(p.row->system)) {
            e.clearance = system->clearance;
        }
        if (usable(e.outline.box)) {
            entries_.push_back(std::move(e));
        }
    }
    // Moved only now, as the loop above still reads its elements.
    laid_[static_cast<std::size_t>(t)] = std::move(laid);
    laidCount_[static_cast<std::size_t>(t)] = k;
}

void OutlineIndex::indexCells() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const OutlineBox& b = entries_[i].outline.box;
        // A box from 30 to 90 across and 5 to 35 up is filed three times, in columns 0, 1 and 2 of
        // row 0.
        for (std::int64_t cx = cellOf(b.left); cx <= cellOf(b.right); ++cx) {
            for (std::int64_t cy = cellOf(b.bottom); cy <= cellOf(b.top); ++cy) {
                cells_.push_back({cellKey(cx, cy), static_cast<int>(i)});
            }
        }
    }
    // Sorting puts equal keys side by side, which both the pair walk and the binary search in near
    // rely on. Within a cell the entries ascend, so a pair is visited with the lower index first.
    std::sort(cells_.begin(), cells_.end());
}

std::optional<Overlap> OutlineIndex::conflict(const Entry& a, const Entry& b, bool raisedLayout) {
    // Apart in height by a car's clearance all along, one passes over the
    // other wherever they meet on the plan.
    const float clearance = std::max(a.clearance, b.clearance);
    if (raisedLayout) {
        // Compares whole height ranges before any plan geometry. Heights 0 to 2 and 10 to 12 are 8
        // apart, which is enough for a clearance of 8.
        const auto [aLow, aHigh] = std::minmax(a.startHeight, a.endHeight);
        const auto [bLow, bHigh] = std::minmax(b.startHeight, b.endHeight);
        if (std::max(bLow - aHigh, aLow - bHigh) >= clearance) {
            return std::nullopt;
        }
    }
    if (!outlinesOverlap(a.outline, b.outline)) {
        return std::nullopt;
    }
    Overlap o = ordered(a.track, a.element, b.track, b.element);
    if (raisedLayout) {
        float heightA = a.startHeight;
        float heightB = b.startHeight;
        // For two flat pieces the range test above has already settled the gap. With a slope the
        // ranges may come close while the crossing point does not: a ramp from 0 to 10 that
        // crosses a piece at 0 where it is 9 high clears 8 cm, though the ranges touch.
        if (!a.raised().flat() || !b.raised().flat()) {
            const HeightGap g = heightGap(a.raised(), b.raised(), overlapTolerance, false);
            if (!g.overlap || g.gap >= clearance) {
                return std::nullopt;
            }
            heightA = g.heightA;
            heightB = g.heightB;
        }
        // ordered may have swapped the pair, so the heights are matched to the sides again.
        const bool aFirst = o.track == a.track && o.element == a.element;
        o.height = aFirst ? heightA : heightB;
        o.otherHeight = aFirst ? heightB : heightA;
    }
    return o;
}

bool OutlineIndex::neighbours(const Entry& a, const Entry& b) const {
    // The test for 0 matters: two unlinked entries would otherwise satisfy 0 == -0 and count as
    // neighbours.
    if (a.link != 0 && a.link == -b.link) {
        return true;
    }
    if (a.track != b.track) {
        return false;
    }
    const int d = std::abs(a.position - b.position);
    const LaidTrack& laid = laid_[static_cast<std::size_t>(a.track)];
    const int count = laidCount_[static_cast<std::size_t>(a.track)];
    // On a closed track of 12 pieces, positions 0 and 11 also share a joint. With two pieces the
    // distance of 1 already covers it.
    return d == 1 || (laid.closedLoop() && count > 2 && d == count - 1);
}

std::vector<int> OutlineIndex::near(const OutlineBox& box) const {
    std::vector<int> found;
    // An unusable box yields an empty list, which reads the same as nothing nearby, so a caller
    // that must tell them apart checks the box first.
    if (!usable(box)) {
        return found;
    }
    for (std::int64_t cx = cellOf(box.left); cx <= cellOf(box.right); ++cx) {
        for (std::int64_t cy = cellOf(box.bottom); cy <= cellOf(box.top); ++cy) {
            // Entry 0 is the lowest index, so the search lands on the first record of the cell.
            const Cell low{cellKey(cx, cy), 0};
            for (auto it = std::lower_bound(cells_.begin(), cells_.end(), low);
                 it != cells_.end() && it->key == low.key; ++it) {
                found.push_back(it->entry);
            }
        }
    }
    // A piece spanning several cells is found once in each, so repeats are sorted together and
    // dropped.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Takes the larger left column and the larger bottom row, the lowest corner of the shared cells.
// Columns 0 to 2 and 1 to 3 in rows 0 to 1 share four cells, and the pair is looked at only in
// column 1, row 0.
std::uint64_t OutlineIndex::firstCellOf(const Entry& a, const Entry& b) {
    return cellKey(std::max(cellOf(a.outline.box.left), cellOf(b.outline.box.left)),
                   std::max(cellOf(a.outline.box.bottom), cellOf(b.outline.box.bottom)));
}

OverlapReport OutlineIndex::overlapping(std::size_t most) const {
    return overlapping(most, raised_);
}

OverlapReport OutlineIndex::overlapping(std::size_t most, bool raisedLayout) const {
    OverlapReport report;
    forEachCandidatePair([&](int i, int j) {
        const std::optional<Overlap> o =
            conflict(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)],
                     raisedLayout);
        if (!o) {
            return true;
        }
        // Checked before adding, so exactly `most` overlaps do not count as truncated; one more
        // does. Pairs arrive in cell order, so a truncated list is not the first ones by track and
        // element, and the sort comes afterwards.
        if (report.overlaps.size() == most) {
            report.truncated = true;
            return false;
        }
        report.overlaps.push_back(*o);
        return true;
    });
    std::sort(report.overlaps.begin(), report.overlaps.end());
    return report;
}

OverlapReport OutlineIndex::overlappingWith(const OutlineIndex& other, std::size_t most,
                                            bool raisedLayout) const {
    OverlapReport report;
    for (const Entry& a : entries_) {
        // near returns each entry once, so no pair needs the first-cell rule here.
        for (const int j : other.near(a.outline.box)) {
            const Entry& b = other.entries_[static_cast<std::size_t>(j)];
            // A crossing and the pass over it from another track.
            if (neighbours(a, b)) {
                continue;
            }
            const std::optional<Overlap> o = conflict(a, b, raisedLayout);
            if (!o) {
                continue;
            }
            if (report.overlaps.size() == most) {
                report.truncated = true;
                std::sort(report.overlaps.begin(), report.overlaps.end());
                return report;
            }
            report.overlaps.push_back(*o);
        }
    }
    std::sort(report.overlaps.begin(), report.overlaps.end());
    return report;
}

std::vector<PieceOutline> OutlineIndex::outlinesOf(const OverlapReport& report) const {
    std::vector<PieceOutline> outlines;
    if (report.overlaps.empty()) {
        return outlines;
    }
    // A piece may appear in many overlaps; the set makes its outline come out once.
    std::set<std::pair<int, int>> marked;
    for (const Overlap& o : report.overlaps) {
        marked.emplace(o.track, o.element);
        marked.emplace(o.otherTrack, o.otherElement);
    }
    // The entries are in the order of track and element.
    for (const Entry& e : entries_) {
        if (marked.contains({e.track, e.element})) {
            outlines.push_back(e.outline);
        }
    }
    return outlines;
}

OverlapReport findOverlaps(const PieceTable& table, const Document& document) {
    return OutlineIndex(table, document).overlapping(mostOverlaps);
}

std::string overlapText(const Overlap& o) {
    const bool raised = o.height != 0.0F || o.otherHeight != 0.0F;
    const auto at = [raised](float h) {
        // Rounds to a tenth: 7.96 becomes 80 / 10 and reads as 8.
        return raised ? " at " + plainNumber(std::round(h * 10.0F) / 10.0F) + " cm" : std::string();
    };
    return "Track " + std::to_string(o.track + 1) + ": element " + std::to_string(o.element) +
           at(o.height) + " overlaps track " + std::to_string(o.otherTrack + 1) + " element " +
           std::to_string(o.otherElement) + at(o.otherHeight);
}

const Underpasses::Element* Underpasses::of(int track, int element) const {
    // Null also answers for a flat layout, whose element lists are empty.
    if (track < 0 || track >= trackCount) {
        return nullptr;
    }
    const auto& track_ = elements[static_cast<std::size_t>(track)];
    return element >= 0 && element < static_cast<int>(track_.size())
               ? &track_[static_cast<std::size_t>(element)]
               : nullptr;
}

Underpasses underpasses(const OutlineIndex& index) {
    Underpasses u;
    if (!index.raised()) {
        return u;
    }
    for (int t = 0; t < trackCount; ++t) {
        // Sized before the walk, since the visitor indexes by element number and holds references
        // into these lists.
        u.elements[static_cast<std::size_t>(t)].resize(index.laid(t).elements.size());
    }
    index.forEachPassOver(true, [&](const OutlineIndex::Entry& high, const OutlineIndex::Entry& low,
                                    const HeightGap& g) {
        auto& over = u.elements[static_cast<std::size_t>(high.track)]
                               [static_cast<std::size_t>(high.element)];
        // The gap's A and B follow the pair's order, not higher and lower, so the larger of the
        // two is the upper piece's height.
        const float at = std::max(g.heightA, g.heightB);
        // The first pass sets the height outright and later ones can only raise it: passing over
        // at 8 and then at 12 keeps 12.
        over.height = over.bridge ? std::max(over.height, at) : at;
        over.bridge = true;
        if (std::find(over.tracksUnder.begin(), over.tracksUnder.end(), low.track) ==
            over.tracksUnder.end()) {
            over.tracksUnder.push_back(low.track);
        }
        auto& under =
            u.elements[static_cast<std::size_t>(low.track)][static_cast<std::size_t>(low.element)];
        under.covered.insert(under.covered.end(), g.over.begin(), g.over.end());
    });
    return u;
}

Underpasses underpasses(const PieceTable& table, const Document& document) {
    if (!document.hasHeights()) {
        return {};
    }
    return underpasses(OutlineIndex(table, document));
}

// Judges the plan alone and compares no heights. Each new piece is placed at the pen, tested
// against nearby entries and then against earlier new pieces, and the first overlap ends the
// search.
bool extensionOverlaps(const PieceTable& table, const OutlineIndex& index, const Document& document,
                       int track, const std::vector<std::string>& codes,
                       const std::vector<ExtensionPass>& passes) {
    const LaidTrack& laid = index.laid(track);
    const int count = index.laidCount(track);
    const int added = static_cast<int>(codes.size());
    Pose pen = laid.end;
    const PieceRecord* previous =
        document.last(track) >= 0 ? table.row(document.code(track, document.last(track))) : nullptr;
    std::vector<PieceOutline> laidNew;
    for (int k = 0; k < added; ++k) {
        const PieceRecord* row = table.row(codes[static_cast<std::size_t>(k)]);
        const PieceRecord* before = previous;
        // Updated even when the code has no row, so the piece after an unknown code is laid as if
        // nothing came before it.
        previous = row;
        if (row == nullptr) {
            continue;
        }
        const auto pass = std::find_if(passes.begin(), passes.end(),
                                       [k](const ExtensionPass& p) { return p.at == k; });
        // `pass` may be the end iterator; it is read further down only behind this flag.
        const bool passing = pass != passes.end() && row->shape.crossing();
        const PieceShape& shape = passing ? row->passShape : row->shape;
        const bool reversed = leadsBack(*row, before);
        PieceOutline outline = pieceOutline(shape, pen, reversed);
        pen = poseAfter(shape, pen, reversed);
        // Answers true because near would find nothing for such a box and the piece would seem to
        // fit.
        if (!usable(outline.box)) {
            return true;
        }
        for (const int i : index.near(outline.box)) {
            const OutlineIndex::Entry& e = index.entries()[static_cast<std::size_t>(i)];
            // Adding two pieces to a track of five laid ones, new piece 0 may touch position 4 and
            // new piece 1 may touch position 0. A single new piece may touch both.
            const bool joined =
                (e.track == track &&
                 ((k == 0 && e.position == count - 1) || (k == added - 1 && e.position == 0))) ||
                (passing && e.track == pass->crossingTrack && e.element == pass->crossingElement);
            if (!joined && outlinesOverlap(outline, e.outline)) {
                return true;
            }
        }
        // Leaves out the last new piece laid, which shares a joint with this one. Writing j + 1 on
        // the left avoids the unsigned wrap of size() - 1 when the list is empty.
        for (std::size_t j = 0; j + 1 < laidNew.size(); ++j) {
            if (outlinesOverlap(outline, laidNew[j])) {
                return true;
            }
        }
        laidNew.push_back(std::move(outline));
    }
    return false;
}

} // namespace pellorin
