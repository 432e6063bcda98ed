// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/KeptOverlaps.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace pellorin {

// Puts the overlap report together from kept parts. A lookup by catalogue generation and document
// revision comes first; on a miss one outline index per track and one report per pair of tracks
// are fetched or built, and the pair reports are then joined, sorted and matched with the outlines
// they name. current_ holds the result that the returned reference points into, and the next call
// replaces it.
const KeptOverlaps::Found& KeptOverlaps::of(const PieceTable& table, const Document& document,
                                            const DocumentRevision& revision, const ReachOf& reach,
                                            const WalkOf& walk) {
    const std::uint64_t catalogue = table.generation;
    current_ = found_.get(DocumentKey{catalogue, revision}, [&] {
        std::array<DocumentRevision, trackCount> reaches;
        std::array<std::shared_ptr<const OutlineIndex>, trackCount> index;
        // Filled by the first track whose index is not kept and shared by the others that miss,
        // since marking the crossings needs a walk of every track.
        std::optional<std::vector<std::int16_t>> passed;
        for (int t = 0; t < trackCount; ++t) {
            reaches[static_cast<std::size_t>(t)] = reach(t);
            index[static_cast<std::size_t>(t)] = tracks_[static_cast<std::size_t>(t)].get(
                TrackKey{catalogue, reaches[static_cast<std::size_t>(t)]}, [&] {
                    if (!passed) {
                        passed.emplace();
                        for (int u = 0; u < trackCount; ++u) {
                            addPassedCrossings(document, u, walk(u), *passed);
                        }
                    }
                    return OutlineIndex(table, document, t, walk(t), *passed);
                });
        }
        // Heights are checked as the whole check does: for every pair once
        // any piece of the layout lies above the table.
        const bool raised = std::any_of(index.begin(), index.end(),
                                        [](const auto& track) { return track->raised(); });
        Found found;
        bool past = false;
        // Counts the pairs with a <= b row by row: with three tracks 0-0, 0-1, 0-2, 1-1, 1-2 and
        // 2-2 take the places 0 to 5. The order must stay the same from call to call, as each pair
        // has its own store in pairs_.
        std::size_t pair = 0;
        for (int a = 0; a < trackCount; ++a) {
            for (int b = a; b < trackCount; ++b, ++pair) {
                const auto& first = *index[static_cast<std::size_t>(a)];
                const auto& second = *index[static_cast<std::size_t>(b)];
                // raised is part of the key because a third track can change it while the
                // revisions of these two stay the same.
                const auto report = pairs_[pair].get(
                    PairKey{catalogue, reaches[static_cast<std::size_t>(a)],
                            reaches[static_cast<std::size_t>(b)], raised},
                    [&] {
                        return a == b ? first.overlapping(mostOverlaps, raised)
                                      : first.overlappingWith(second, mostOverlaps, raised);
                    });
                past = past || report->truncated;
                found.report.overlaps.insert(found.report.overlaps.end(), report->overlaps.begin(),
                                             report->overlaps.end());
            }
        }
        // Each pair may keep within mostOverlaps while the joined list goes past it, so both are
        // tested.
        if (past || found.report.overlaps.size() > mostOverlaps) {
            const OutlineIndex whole(table, document);
            found.report = whole.overlapping(mostOverlaps);
            found.outlines = whole.outlinesOf(found.report);
            return found;
        }
        std::sort(found.report.overlaps.begin(), found.report.overlaps.end());
        // A piece in several overlaps stands here several times, but its outline is added once, as
        // the loop below runs over the entries.
        std::vector<std::pair<int, int>> marked;
        marked.reserve(2 * found.report.overlaps.size());
        for (const Overlap& o : found.report.overlaps) {
            marked.emplace_back(o.track, o.element);
            marked.emplace_back(o.otherTrack, o.otherElement);
        }
        std::sort(marked.begin(), marked.end());
        // Each index holds its track's entries in the order of their elements,
        // as the whole one does.
        for (const auto& track : index) {
            for (const OutlineIndex::Entry& e : track->entries()) {
                if (std::binary_search(marked.begin(), marked.end(),
                                       std::pair{e.track, e.element})) {
                    found.outlines.push_back(e.outline);
                }
            }
        }
        return found;
    });
    return *current_;
}

} // namespace pellorin
