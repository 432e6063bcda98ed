/*
 * Picks the catalogue entries whose detail order is 0 or more, sorts them by it and returns each
 * one's stock group name and caption.
 */
#include "bom/DetailRows.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pellorin {

std::vector<DetailRowInfo> detailRows(const PieceTable& table) {
    // (order, entry) of the listed rows, sorted without a heap allocation.
    std::array<std::pair<std::int16_t, std::int16_t>, pieceTableSize> listed{};
    std::size_t n = 0;
    for (int i = 0; i < table.pieceCount; ++i) {
        if (const std::int16_t order = table.entry(i).captions.detailOrder; order >= 0) {
            listed[n++] = {order, static_cast<std::int16_t>(i)};
        }
    }
    // Only the first n slots are filled. Pairs compare by order and then by entry, so equal orders
    // stay in catalogue order.
    std::sort(listed.begin(), listed.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<DetailRowInfo> rows;
    rows.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        const PieceRecord& r = table.entry(listed[k].second);
        rows.push_back({stockGroupName(r.code), r.captions.detail});
    }
    return rows;
}

} // namespace pellorin
