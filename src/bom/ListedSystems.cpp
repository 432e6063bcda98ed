// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/ListedSystems.h"

namespace pellorin {

// Marks systems in one vector of flags from three sources in turn: the core systems, the pieces
// laid in the tracks and the groups with owned pieces. A mark is set and not cleared again, so the
// sources could run in another order with the same result.
std::vector<bool> listedSystems(const PieceTable& table, const Stock& stock,
                                const Document& document) {
    // System ids index the flags directly and slot 0 stays false, hence one slot more than there
    // are systems.
    std::vector<bool> listed(table.systems.size() + 1, false);
    auto list = [&](SystemId id) {
        if (id > 0 && static_cast<std::size_t>(id) < listed.size()) {
            listed[static_cast<std::size_t>(id)] = true;
        }
    };
    for (const SystemInfo& s : table.systems) {
        if (s.core) {
            list(s.id);
        }
    }
    for (int t = 0; t < trackCount; ++t) {
        for (int e = 0; e <= document.last(t); ++e) {
            list(systemOfCode(table, document.code(t, e)));
        }
    }
    for (const auto& [group, item] : stock.items()) {
        // A group the stock names with a count of 0 does not bring its system into the list.
        if (item.owned > 0) {
            list(systemOfCode(table, group));
            // A curve's stock group is named without its hand.
            list(systemOfCode(table, group + "L"));
            list(systemOfCode(table, group + "R"));
        }
    }
    return listed;
}

} // namespace pellorin
