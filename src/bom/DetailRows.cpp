#include "bom/DetailRows.h"

#include <algorithm>

namespace pellorin {

std::vector<DetailRowInfo> detailRows(const PieceTable& table) {
    std::vector<int> listed;
    for (int i = 0; i < table.pieceCount; ++i) {
        if (table.entry(i).captions.detailOrder >= 0) {
            listed.push_back(i);
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [&](int a, int b) {
        return table.entry(a).captions.detailOrder < table.entry(b).captions.detailOrder;
    });
    std::vector<DetailRowInfo> rows;
    rows.reserve(listed.size());
    for (const int i : listed) {
        const PieceRecord& r = table.entry(i);
        rows.push_back({stockGroupName(r.code), r.captions.detail});
    }
    return rows;
}

} // namespace pellorin
