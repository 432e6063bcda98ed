// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// What the user owns of one stock group, and the best price of one piece.
struct StockItem {
    std::int16_t owned = 0;
    float price = 0.0F;

    bool operator==(const StockItem&) const = default;
};

// The user's loose track and prices, by stock group code ("C151", "N10104"):
// it belongs to the user, not to the catalogue, and outlives any choice of
// geometry. A group never set owns nothing and costs nothing.
class Stock {
public:
    StockItem of(std::string_view group) const;
    std::int16_t owned(std::string_view group) const { return of(group).owned; }
    float price(std::string_view group) const { return of(group).price; }
    void set(std::string_view group, StockItem item);
    void setOwned(std::string_view group, std::int16_t owned);
    void setPrice(std::string_view group, float price);

    // Every group set to something, by code.
    const std::map<std::string, StockItem, std::less<>>& items() const { return items_; }
    bool operator==(const Stock&) const = default;

private:
    std::map<std::string, StockItem, std::less<>> items_;
};

// The stock of each catalogue row's group, on its group head (0 elsewhere):
// what loops over the rows read instead of looking codes up.
std::vector<std::int16_t> ownedByRow(const PieceTable& table, const Stock& stock);

} // namespace pellorin
