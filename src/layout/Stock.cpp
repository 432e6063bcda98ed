// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Stock.h"

namespace pellorin {

// Keeps owned counts and prices by stock group, and spreads the counts over the catalogue rows.
// The setters for one field read the item, change it and write it back through set, so the other
// field survives. Reading an unset group adds no entry.
StockItem Stock::of(std::string_view group) const {
    const auto it = items_.find(group);
    return it == items_.end() ? StockItem{} : it->second;
}

void Stock::set(std::string_view group, StockItem item) {
    // An item back at its defaults is erased, so items() holds no default entries and two stocks
    // with equal contents compare equal.
    if (item == StockItem{}) {
        if (const auto it = items_.find(group); it != items_.end()) {
            items_.erase(it);
        }
        return;
    }
    if (const auto it = items_.find(group); it != items_.end()) {
        it->second = item;
        return;
    }
    items_.emplace(std::string(group), item);
}

void Stock::setOwned(std::string_view group, std::int16_t owned) {
    StockItem item = of(group);
    item.owned = owned;
    set(group, item);
}

void Stock::setPrice(std::string_view group, float price) {
    StockItem item = of(group);
    item.price = price;
    set(group, item);
}

std::vector<std::int16_t> ownedByRow(const PieceTable& table, const Stock& stock) {
    std::vector<std::int16_t> owned(static_cast<std::size_t>(table.pieceCount), 0);
    if (stock.items().empty()) {
        return owned;
    }
    for (int i = 0; i < table.pieceCount; ++i) {
        if (table.isGroupHead(i)) {
            owned[static_cast<std::size_t>(i)] = stock.owned(table.entry(i).stockCode);
        }
    }
    return owned;
}

} // namespace pellorin
