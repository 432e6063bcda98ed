// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Stock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// One row of the Loose Track dialog as the user left it.
struct StockBoxTexts {
    std::string tag;   // the stock group ("C151", "N10104")
    std::string label; // the part number the row shows ("C151", "10104")
    std::string owned; // the number owned
    std::string price; // the price of one piece
};

// The group head that a dialog row's Tag stands for: the first group head
// whose code, padded with spaces, begins with the tag; -1 when none does.
int stockGroupOfTag(const PieceTable& table, std::string_view tag);

// The texts a row opens with: the group's owned count and price.
StockBoxTexts stockBoxTexts(const PieceTable& table, const Stock& stock, std::string_view tag,
                            std::string label);

// The stock with the rows' counts and prices, or the message for the
// first box that holds no acceptable value: a count must be a whole number
// from 0 to 32767, a price a number from 0 to 100000 with at most two
// decimals (priceValue).
struct StockEntryResult {
    Stock stock;
    std::string error; // empty when every box was accepted
    bool ok() const { return error.empty(); }
};
StockEntryResult applyStockEntries(const PieceTable& table, const Stock& stock,
                                   const std::vector<StockBoxTexts>& rows);

} // namespace pellorin
