// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/Supports.h"

#include "layout/TrackLaying.h"

#include <algorithm>

namespace pellorin {
namespace {

// Counts supports joint by joint along the laid tracks. supportsOf decides which joints stand
// above the table, and add charges each to the system of a piece, creating that system's counter
// on first use. A system that is unknown or needs no supports per joint returns early, so it gets
// no entry at all.
void add(std::vector<SupportCount>& counts, const PieceTable& table, const PieceRecord& row) {
    const SystemInfo* system = table.system(row.system);
    if (system == nullptr || system->supports.perJoint <= 0) {
        return;
    }
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const SupportCount& c) { return c.system == row.system; });
    if (it == counts.end()) {
        counts.push_back({row.system, 0});
        it = counts.end() - 1;
    }
    it->count += system->supports.perJoint;
}

} // namespace

std::vector<SupportCount> supportsOf(const PieceTable& table, const Document& document, int which) {
    std::vector<SupportCount> counts;
    if (!document.hasHeights()) {
        return counts;
    }
    for (int t = 0; t < trackCount; ++t) {
        // A value of which that is neither a track index nor trackCount matches no track and gives
        // an empty result.
        if (which != t && which != trackCount) {
            continue;
        }
        const LaidTrack laid = layTrack(table, document, t);
        const LaidElement* first = nullptr;
        for (const LaidElement& e : laid.elements) {
            if (!e.laid()) {
                continue;
            }
            first = first == nullptr ? &e : first;
            // Each piece answers for the joint at its end only, so a joint between two pieces is
            // not counted twice.
            if (e.endHeight > 0.0F) {
                add(counts, table, *e.row);
            }
        }
        // The start joint is no piece's end unless the loop closes. Three raised pieces with one
        // support per joint need 4 supports when open, 3 when closed.
        if (first != nullptr && first->startHeight > 0.0F && !laid.closedLoop()) {
            add(counts, table, *first->row);
        }
    }
    // The counters were created in the order the pieces were met, so they are sorted by system id
    // here.
    std::sort(counts.begin(), counts.end(),
              [](const SupportCount& a, const SupportCount& b) { return a.system < b.system; });
    return counts;
}

std::string supportCaption(const PieceTable& table, SystemId system) {
    const SystemInfo* s = table.system(system);
    if (s == nullptr) {
        return {};
    }
    // Without a part number the description stands alone, with no leading dash.
    return s->supports.partNumber.empty()
               ? s->supports.description
               : s->supports.partNumber + " - " + s->supports.description;
}

} // namespace pellorin
