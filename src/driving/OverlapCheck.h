// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "driving/HeightGap.h"
#include "driving/PieceOutline.h"
#include "layout/Document.h"
#include "layout/TrackLaying.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellorin {

// Track surfaces that reach into each other by no more than this only touch.
inline constexpr double overlapTolerance = 0.2; // cm
// The check stops after this many pairs: a track wound round on itself
// overlaps in nearly every pair, and a list this long says enough.
inline constexpr std::size_t mostOverlaps = 1000;

// Two elements whose track surfaces overlap; (track, element) comes before
// (otherTrack, otherElement). Tracks 0..2, elements as numbered on the plan.
struct Overlap {
    int track = 0;
    int element = 0;
    int otherTrack = 0;
    int otherElement = 0;
    // Each piece's height where they come closest, cm.
    float height = 0.0F;
    float otherHeight = 0.0F;

    auto operator<=>(const Overlap&) const = default;
};

struct OverlapReport {
    std::vector<Overlap> overlaps; // in order of track and element
    bool truncated = false;        // mostOverlaps reached: there may be more

    bool involves(int track, int element) const;
};

// Every pair of elements, on one track or two, whose track surfaces overlap
// by more than overlapTolerance on the plan and lie closer in height than
// the clearance of their track system (the larger of two) where they do.
// Elements laid one after the other share a joint and never count, nor do
// the last and first of a closed track. A spatial index keeps the work near
// the number of pieces, not of pairs.
OverlapReport findOverlaps(const PieceTable& table, const Document& document);

// "Track 1: element 5 overlaps track 2 element 17", with the heights where
// either is raised: "Track 1: element 5 at 8 cm overlaps track 2 element 17
// at 0 cm".
std::string overlapText(const Overlap& overlap);

// The outlines of a layout's pieces, found by where they lie.
class OutlineIndex {
public:
    struct Entry {
        int track = 0;
        int element = 0;
        int position = 0; // among the track's laid pieces
        PieceOutline outline;
        float startHeight = 0.0F;
        float endHeight = 0.0F;
        float clearance = 0.0F; // its system's, cm
        std::int16_t link = 0;  // a crossing's mark, or a second pass's negated

        RaisedOutline raised() const { return {&outline, startHeight, endHeight}; }
    };

    OutlineIndex(const PieceTable& table, const Document& document);
    // The outlines of one track alone, laid as `laid`, its crossings whose
    // marks are in `passed` run over a second time: for checking a track
    // against itself and against the others one by one.
    OutlineIndex(const PieceTable& table, const Document& document, int track, LaidTrack laid,
                 const std::vector<std::int16_t>& passed);

    const std::vector<Entry>& entries() const { return entries_; }
    const LaidTrack& laid(int track) const { return laid_[static_cast<std::size_t>(track)]; }
    // How many of a track's elements are laid (have a piece).
    int laidCount(int track) const { return laidCount_[static_cast<std::size_t>(track)]; }
    // Whether the two entries are laid one after the other on their track,
    // or are a crossing and the second pass over it.
    bool neighbours(const Entry& a, const Entry& b) const;
    // The entries whose boxes may reach into `box`, each once, in index order.
    std::vector<int> near(const OutlineBox& box) const;
    // Every pair of entries that overlap, stopping after `most`.
    OverlapReport overlapping(std::size_t most) const;
    // The same with the check of heights on or off, as for a layout that
    // has pieces above the table or not; an index of one track takes the
    // layout's answer from whoever holds the others.
    OverlapReport overlapping(std::size_t most, bool raisedLayout) const;
    // Every pair of an entry here and one of `other`, an index of other
    // tracks, that overlap, stopping after `most`.
    OverlapReport overlappingWith(const OutlineIndex& other, std::size_t most,
                                  bool raisedLayout) const;
    // The outlines of the pieces a report names, in the order of track and
    // element: what the plan marks.
    std::vector<PieceOutline> outlinesOf(const OverlapReport& report) const;
    // Whether any piece lies above the table.
    bool raised() const { return raised_; }
    // Every pair of entries whose boxes share a cell of the index, apart from
    // neighbours, each once: visit(i, j) with the entries' indices, until it
    // returns false.
    template <typename Visit> void forEachCandidatePair(Visit visit) const;
    // Every pair of entries of which one passes over the other: they
    // overlap on the plan and lie apart in height where they do, however
    // little. visit(higher, lower, gap), the gap with the higher piece's
    // parts over the lower one where `parts` asks for them.
    template <typename Visit> void forEachPassOver(bool parts, Visit visit) const;

private:
    void addTrack(const PieceTable& table, const Document& document, int track, LaidTrack laid,
                  const std::vector<std::int16_t>& passed);
    void indexCells();
    // The two entries, not neighbours, as an overlap, or nothing where they
    // do not conflict.
    static std::optional<Overlap> conflict(const Entry& a, const Entry& b, bool raisedLayout);
    // The cell a pair sharing several cells is looked at in.
    static std::uint64_t firstCellOf(const Entry& a, const Entry& b);
    struct Cell {
        std::uint64_t key = 0;
        int entry = 0;
        bool operator<(const Cell& o) const { return key != o.key ? key < o.key : entry < o.entry; }
    };

    std::array<LaidTrack, trackCount> laid_;
    std::array<int, trackCount> laidCount_{};
    std::vector<Entry> entries_;
    std::vector<Cell> cells_; // sorted
    bool raised_ = false;
};

// Adds to `passed` the marks of the crossings that a track, laid as `laid`,
// runs over a second time: such a crossing's second path is its pass's to
// lie on.
void addPassedCrossings(const Document& document, int track, const LaidTrack& laid,
                        std::vector<std::int16_t>& passed);

// What the plan shows of the heights: for each element of each track, the
// parts of higher pieces that pass over it, and whether it passes over a
// lower one itself (and how high it lies there). Empty where the layout is
// flat.
struct Underpasses {
    struct Element {
        std::vector<OutlineQuad> covered; // parts of higher pieces over it
        bool bridge = false;              // it passes over a lower piece
        float height = 0.0F;              // where it does, cm
        std::vector<int> tracksUnder;     // the tracks of the pieces it passes over
    };
    std::array<std::vector<Element>, trackCount> elements;

    bool empty() const { return elements[0].empty() && elements[1].empty() && elements[2].empty(); }
    const Element* of(int track, int element) const;
};
Underpasses underpasses(const OutlineIndex& index);
Underpasses underpasses(const PieceTable& table, const Document& document);

// Whether two outlines reach into each other by more than overlapTolerance.
bool outlinesOverlap(const PieceOutline& a, const PieceOutline& b);

// Whether laying `codes` after the last element of `track` would put a new
// piece over the layout or over another new one. The first new piece joins
// the track's last element, and the last new one its first, as a sequence
// that closes the track does; those joints do not count.
// A new piece that runs over a crossing of the layout a second time: laid
// along its second path, and over that crossing by right.
struct ExtensionPass {
    int at = 0; // among the new pieces
    int crossingTrack = 0;
    int crossingElement = 0;
};
bool extensionOverlaps(const PieceTable& table, const OutlineIndex& index, const Document& document,
                       int track, const std::vector<std::string>& codes,
                       const std::vector<ExtensionPass>& passes = {});

template <typename Visit> void OutlineIndex::forEachCandidatePair(Visit visit) const {
    for (std::size_t run = 0; run < cells_.size();) {
        std::size_t end = run;
        while (end < cells_.size() && cells_[end].key == cells_[run].key) {
            ++end;
        }
        for (std::size_t i = run; i < end; ++i) {
            const Entry& a = entries_[static_cast<std::size_t>(cells_[i].entry)];
            for (std::size_t j = i + 1; j < end; ++j) {
                const Entry& b = entries_[static_cast<std::size_t>(cells_[j].entry)];
                if (firstCellOf(a, b) != cells_[run].key || neighbours(a, b)) {
                    continue;
                }
                if (!visit(cells_[i].entry, cells_[j].entry)) {
                    return;
                }
            }
        }
        run = end;
    }
}

template <typename Visit> void OutlineIndex::forEachPassOver(bool parts, Visit visit) const {
    forEachCandidatePair([&](int i, int j) {
        const Entry& a = entries_[static_cast<std::size_t>(i)];
        const Entry& b = entries_[static_cast<std::size_t>(j)];
        if (!outlinesOverlap(a.outline, b.outline)) {
            return true;
        }
        const HeightGap g = heightGap(a.raised(), b.raised(), overlapTolerance, parts);
        if (g.overlap && g.gap > 0.0) {
            const bool aHigher = g.heightA > g.heightB;
            visit(aHigher ? a : b, aHigher ? b : a, g);
        }
        return true;
    });
}

} // namespace pellorin
