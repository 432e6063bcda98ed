// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/Tally.h"

#include <algorithm>

namespace pellorin {

// Keeps the statistics' sums in tables built once from the catalogue and then filled track by
// track. rows_ and heads_ run in parallel, and rowOfHead_ leads back from a group head to its row,
// which is how addTrack gets from a piece to its counter. Prices are read from the stock here, so
// a changed price shows only after another zeroIt, while subtractOwned reads the owned counts when
// it is called.
void Tally::zeroIt() {
    rows_.clear();
    heads_.clear();
    rowOfHead_.assign(static_cast<std::size_t>(table_.pieceCount), -1);
    pieceCents_.assign(static_cast<std::size_t>(table_.pieceCount), 0);
    for (int j = 0; j < table_.pieceCount; ++j) {
        if (table_.isGroupHead(j)) {
            pieceCents_[static_cast<std::size_t>(j)] =
                priceCents(stock_.price(table_.entry(j).stockCode));
            rowOfHead_[static_cast<std::size_t>(j)] = static_cast<int>(rows_.size());
            rows_.push_back({table_.entry(j).stockCode, 0});
            heads_.push_back(j);
        } else {
            // Copies the price already stored for the head, so a head has to come before its
            // members in the table; otherwise this would copy the initial 0.
            pieceCents_[static_cast<std::size_t>(j)] =
                pieceCents_[static_cast<std::size_t>(table_.entry(j).stockGroup)];
        }
    }
    clearSums();
}

// The row counts stay, so a caller can read lengths and price for one track at a time while the
// counts add up over several.
void Tally::clearSums() {
    leftLength_ = 0.0F;
    rightLength_ = 0.0F;
    priceSum_ = 0;
}

bool Tally::crossingMarked(const Document& document, std::int16_t pass) const {
    for (int t = 0; t < trackCount; ++t) {
        for (int i = 0; i <= document.last(t); ++i) {
            // A second pass carries the negated number of its crossing: pass -3 looks for the
            // element with link 3. The first element with that number decides the answer.
            if (document.link(t, i) == -pass) {
                const PieceRecord* row = table_.row(document.code(t, i));
                return row != nullptr && row->shape.crossing();
            }
        }
    }
    return false;
}

void Tally::addTrack(const Document& document, int track) {
    bool lanesSwapped = false;
    for (int e = 0; e <= document.last(track); ++e) {
        const int j = table_.find(document.code(track, e));
        if (j < 0) {
            continue;
        }
        const PieceRecord& piece = table_.entry(j);
        // Second passes leave the loop body before price, lane swap and count are touched.
        if (const std::int16_t link = document.link(track, e); link < 0) {
            // A second pass over a crossing is no piece of its own: its lanes
            // count, the crossing does once. One that names no crossing of
            // the circuit is passed over, as the drawing does.
            if (piece.shape.crossing() && crossingMarked(document, link)) {
                const float length = piece.passShape.length;
                leftLength_ += length;
                rightLength_ += length;
            }
            continue;
        }
        priceSum_ += pieceCents_[static_cast<std::size_t>(j)];
        // The flag flips before the lengths are added, so the change-over itself counts as
        // swapped. After one change-over, a piece with lanes of 30 and 40 adds 40 to the left and
        // 30 to the right; a second one restores the sides.
        if (piece.changeOver) {
            lanesSwapped = !lanesSwapped;
        }
        leftLength_ += lanesSwapped ? piece.laneLength2 : piece.laneLength1;
        rightLength_ += lanesSwapped ? piece.laneLength1 : piece.laneLength2;
        // A known code's row is its stock group's: the prefix rule gives the
        // same for every code of the catalogue.
        if (const int row = rowOfHead_[static_cast<std::size_t>(piece.stockGroup)]; row >= 0) {
            std::int16_t& count = rows_[static_cast<std::size_t>(row)].count;
            count = static_cast<std::int16_t>(count + 1);
        }
    }
}

void Tally::subtractOwned() {
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const int owned = stock_.owned(table_.entry(heads_[k]).stockCode);
        // With 5 laid and 2 owned, 3 remain; with 7 owned, 0. The result replaces the count, so a
        // second call would take the owned pieces off again.
        rows_[k].count = static_cast<std::int16_t>(std::max(0, rows_[k].count - owned));
    }
}

Cents Tally::totalPrice() const {
    Cents total = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        // Uses the counts as they stand: after subtractOwned this is the cost of the pieces still
        // to buy, whereas priceSum_ keeps the price of everything added.
        total += rows_[k].count * pieceCents_[static_cast<std::size_t>(heads_[k])];
    }
    return total;
}

int Tally::rowNamed(std::string_view name) const {
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k].name == name) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

} // namespace pellorin
