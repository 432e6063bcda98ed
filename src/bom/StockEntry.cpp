// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/StockEntry.h"

#include "numbers/Money.h"
#include "numbers/NumberText.h"

#include <cmath>

namespace pellorin {

// Carries counts and prices between the stock and the dialog's text boxes. A row's tag is resolved
// to a group head, and that entry's stockCode is the key into the stock. stockBoxTexts and
// applyStockEntries both resolve tags through stockGroupOfTag, so a row is written back to the
// group it was read from.
int stockGroupOfTag(const PieceTable& table, std::string_view tag) {
    for (int j = 0; j < table.pieceCount; ++j) {
        if (!table.isGroupHead(j)) {
            continue;
        }
        std::string padded = table.entry(j).code;
        // Padding lets a tag with trailing spaces match: "C151" is widened to "C151  " for a
        // six-character tag. A code longer than the tag needs none, as only its beginning is
        // compared.
        if (padded.size() < tag.size()) {
            padded.append(tag.size() - padded.size(), ' ');
        }
        if (padded.starts_with(tag)) {
            return j;
        }
    }
    return -1;
}

StockBoxTexts stockBoxTexts(const PieceTable& table, const Stock& stock, std::string_view tag,
                            std::string label) {
    StockBoxTexts texts{std::string(tag), std::move(label), {}, {}};
    // For a tag without a group both boxes stay empty, which differs from a known group with a
    // count of 0.
    if (const int j = stockGroupOfTag(table, tag); j >= 0) {
        const StockItem item = stock.of(table.entry(j).stockCode);
        texts.owned = std::to_string(item.owned);
        texts.price = moneyText(priceCents(item.price));
    }
    return texts;
}

StockEntryResult applyStockEntries(const PieceTable& table, const Stock& stock,
                                   const std::vector<StockBoxTexts>& rows) {
    // The rows are applied to a copy, so the caller's stock is untouched. On an error the copy
    // already holds the rows before the bad one; it is complete only when ok() is true.
    StockEntryResult result{stock, {}};
    for (const StockBoxTexts& row : rows) {
        const int j = stockGroupOfTag(table, row.tag);
        if (j < 0) {
            result.error = row.label + ": this row names no piece of the catalogue.";
            return result;
        }
        const std::optional<double> owned = strictNumber(row.owned);
        // The range is checked before the cast to int16_t below, whose largest value is 32767. The
        // floor comparison turns away 2.5 but lets 3.0 through.
        if (!owned || *owned < 0.0 || *owned > 32767.0 || std::floor(*owned) != *owned) {
            result.error = row.label + ": the number owned must be a whole number from 0 to 32767.";
            return result;
        }
        const std::optional<Cents> price = priceValue(row.price);
        if (!price) {
            result.error = row.label + ": the price must be a number from 0 to " +
                           moneyText(highestPriceCents) + " with at most two decimals.";
            return result;
        }
        // The nearest float reads back as the same cents (priceCents).
        result.stock.set(table.entry(j).stockCode,
                         {static_cast<std::int16_t>(*owned),
                          static_cast<float>(static_cast<double>(*price) / 100.0)});
    }
    return result;
}

} // namespace pellorin
