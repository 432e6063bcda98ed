/*
 * Finds a catalogue index by binary search over numeric keys that the constructor sorts once. The
 * table is kept by reference and its codes are read again on each search, so it must outlive the
 * lookup and keep its codes unchanged.
 */
#include "bom/PieceLookup.h"

#include <algorithm>

namespace pellorin {

PieceLookup::PieceLookup(const PieceTable& table) : table_(table), count_(table.pieceCount) {
    for (int i = 0; i < count_; ++i) {
        sorted_[static_cast<std::size_t>(i)] = {pieceCodeKey(table.entry(i).code),
                                                static_cast<std::int16_t>(i)};
    }
    // Equal keys stay in table order, so the first entry of equal codes is met first.
    std::stable_sort(sorted_.begin(), sorted_.begin() + count_,
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
}

int PieceLookup::find(std::string_view code) const {
    if (code.empty()) {
        return -1;
    }
    const std::uint64_t key = pieceCodeKey(code);
    const auto end = sorted_.begin() + count_;
    auto it = std::lower_bound(sorted_.begin(), end, key,
                               [](const Keyed& k, std::uint64_t wanted) { return k.key < wanted; });
    // An equal key alone is not taken as a match: the run of equal keys is walked until the full
    // code agrees.
    for (; it != end && it->key == key; ++it) {
        if (table_.entry(it->index).code == code) {
            return it->index;
        }
    }
    return -1;
}

} // namespace pellorin
