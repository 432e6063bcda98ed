// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Stock.h"
#include "numbers/Money.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// One row of the statistics: a stock group, named by its code without the
// side letter ("C151").
struct TallyRow {
    std::string name;
    std::int16_t count = 0; // pieces in the tracks added since the last zeroIt
};

// The running sums of the statistics window: piece counts per stock group,
// lane lengths and the price of the tracks added. Prices are summed in whole
// cents, each as priceCents counts it, so a sum is exact.
class Tally {
public:
    Tally(const PieceTable& table, const Stock& stock) : table_(table), stock_(stock) { zeroIt(); }

    // Rows rebuilt from the catalogue with zero counts; the sums zeroed.
    void zeroIt();
    // Clears the lane lengths and the price only, keeping the counts.
    void clearSums();
    // Adds one track's elements. A change-over piece swaps the lanes for
    // itself and everything after it; a code the catalogue does not know
    // adds nothing; a second pass over a crossing adds its lanes alone.
    void addTrack(const Document& document, int track);
    // Leaves in each row only the pieces still to buy: the owned count of
    // its group is taken off, never below 0.
    void subtractOwned();
    // The sum of count x price over the rows.
    Cents totalPrice() const;

    // The row of that name, or -1.
    int rowNamed(std::string_view name) const;
    // The catalogue's group head of a row.
    int headOf(int row) const { return heads_[static_cast<std::size_t>(row)]; }

    const std::vector<TallyRow>& rows() const { return rows_; }
    float leftLength() const { return leftLength_; }
    float rightLength() const { return rightLength_; }
    Cents priceSum() const { return priceSum_; }

private:
    // Whether the circuit has the crossing a second pass of that link names.
    bool crossingMarked(const Document& document, std::int16_t pass) const;

    const PieceTable& table_;
    const Stock& stock_;
    std::vector<TallyRow> rows_;
    std::vector<int> heads_;
    std::vector<int> rowOfHead_;    // per catalogue entry, the row of its group or -1
    std::vector<Cents> pieceCents_; // per catalogue entry, the price of its group
    float leftLength_ = 0.0F;
    float rightLength_ = 0.0F;
    Cents priceSum_ = 0;
};

} // namespace pellorin
