#include "bom/PieceLookup.h"

namespace pellorin {

PieceLookup::PieceLookup(const PieceTable& table) {
    index_.reserve(static_cast<std::size_t>(table.pieceCount));
    for (int i = 0; i < table.pieceCount; ++i) {
        index_.emplace(table.entry(i).code, i); // the first of equal codes stays
    }
}

int PieceLookup::find(std::string_view code) const {
    const auto it = index_.find(code);
    return it == index_.end() ? -1 : it->second;
}

} // namespace pellorin
