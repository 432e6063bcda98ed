// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "driving/OverlapCheck.h"
#include "layout/Document.h"
#include "layout/DocumentChange.h"
#include "layout/TrackLaying.h"
#include "project/RecentValues.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace pellorin {

// The overlap check of the project's document, kept track by track: each
// track's outlines and the pairs found within each track and between each
// two are worked out again only for the revisions not seen lately, so that
// an edit, an undo or a redo of one track checks that track against itself
// and the others and reuses the rest. A track with crossings or passes is
// keyed by every track's revision, as its paths follow the others' marks.
// The report is the one findOverlaps gives, pair for pair; past the cut of
// mostOverlaps, where which pairs it names depends on the order the whole
// check meets them in, the whole layout is checked at once as there.
class KeptOverlaps {
public:
    struct Found {
        OverlapReport report;
        // The outlines of the pieces the report names, for the plan's marks.
        std::vector<PieceOutline> outlines;
    };
    using WalkOf = std::function<const LaidTrack&(int track)>;
    using ReachOf = std::function<DocumentRevision(int track)>;

    // The overlaps of the document at `revision`, its tracks laid by walk;
    // reach gives the revisions each track's outlines follow from.
    const Found& of(const PieceTable& table, const Document& document,
                    const DocumentRevision& revision, const ReachOf& reach, const WalkOf& walk);

private:
    struct TrackKey {
        std::uint64_t catalogue = 0;
        DocumentRevision reach;
        bool operator==(const TrackKey&) const = default;
    };
    struct PairKey {
        std::uint64_t catalogue = 0;
        DocumentRevision first, second;
        bool raised = false;
        bool operator==(const PairKey&) const = default;
    };
    struct DocumentKey {
        std::uint64_t catalogue = 0;
        DocumentRevision revision;
        bool operator==(const DocumentKey&) const = default;
    };
    // A few revisions of each: the steps an undo or a redo goes back and forth over.
    static constexpr std::size_t kept = 4;
    static constexpr std::size_t pairCount = trackCount * (trackCount + 1) / 2;

    std::array<RecentValues<TrackKey, OutlineIndex, kept>, trackCount> tracks_;
    std::array<RecentValues<PairKey, OverlapReport, kept>, pairCount> pairs_;
    RecentValues<DocumentKey, Found, kept> found_;
    RecentValues<DocumentKey, Found, kept>::Kept current_;
};

} // namespace pellorin
