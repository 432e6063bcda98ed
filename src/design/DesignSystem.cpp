// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/DesignSystem.h"

#include <vector>

namespace pellorin {

// Returns at the first step that yields a system: a scan of the track's elements, then the
// caller's choice, then a tally of owned plain pieces.
SystemId designSystem(const PieceTable& table, const Stock& stock, const Document& document,
                      int track, SystemId chosen) {
    if (track >= 0 && track < trackCount) {
        for (int e = 0; e <= document.last(track); ++e) {
            if (const SystemId s = systemOfCode(table, document.code(track, e)); s != noSystem) {
                return s;
            }
        }
    }
    if (table.system(chosen) != nullptr) {
        return chosen;
    }
    // Ids count from 1 and index this directly, hence the extra slot.
    std::vector<int> owned(table.systems.size() + 1, 0);
    for (int i = 0; i < table.pieceCount; ++i) {
        const PieceRecord& r = table.entry(i);
        // Rows of a group share one stock count, so only its head adds it.
        if (table.isGroupHead(i) && isPlainPiece(r)) {
            owned[static_cast<std::size_t>(r.system)] += stock.owned(r.stockCode);
        }
    }
    SystemId best = table.systems.empty() ? noSystem : SystemId{1};
    for (std::size_t s = 1; s < owned.size(); ++s) {
        // Strictly greater, so a tie keeps the earlier system.
        if (owned[s] > owned[static_cast<std::size_t>(best)]) {
            best = static_cast<SystemId>(s);
        }
    }
    return best;
}

} // namespace pellorin
