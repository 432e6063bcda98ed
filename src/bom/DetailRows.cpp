// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/DetailRows.h"

#include <algorithm>
#include <utility>

namespace pellorin {

// Builds the detail list in two passes over one vector of (order, entry) pairs: the first keeps
// the catalogue rows that pass the filter, the second, after the sort, turns each pair into its
// tag and caption.
std::vector<DetailRowInfo> detailRows(const PieceTable& table, const std::vector<bool>& listed) {
    // (order, entry) of the listed rows.
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < table.pieceCount; ++i) {
        const PieceRecord& r = table.entry(i);
        const auto system = static_cast<std::size_t>(r.system);
        // A negative detail order keeps a row out of the list. With a non-empty filter, a system
        // id beyond its end counts as not listed.
        if (const int order = r.captions.detailOrder;
            order >= 0 && (listed.empty() || (system < listed.size() && listed[system]))) {
            shown.emplace_back(order, i);
        }
    }
    // Rows with equal detail order fall back to the entry index, so they stay in catalogue order.
    std::sort(shown.begin(), shown.end());
    std::vector<DetailRowInfo> rows;
    rows.reserve(shown.size());
    for (const auto& [order, i] : shown) {
        const PieceRecord& r = table.entry(i);
        rows.push_back({r.stockCode, r.captions.detail});
    }
    return rows;
}

} // namespace pellorin
