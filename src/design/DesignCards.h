// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "design/DesignSearch.h"

#include <cstddef>
#include <string>
#include <vector>

namespace pellorin {

// "8 x C151, 6 x C160, 2 x C159": a design's pieces by stock group (both
// hands of a curve as one, a crossing once for its two passes), the most
// used first, then in catalogue order.
std::string designPieces(const PieceTable& table, const Design& design);

// The designs of a search gathered as they come in, look-alikes on one card:
// the same pieces, the same lap length and the same size to the tenth of a
// centimetre the cards show, differing only in the order of the pieces. A
// card's first design is its best, and the cards are in the order of their
// first designs, at most `most` of them.
class DesignCards {
public:
    DesignCards(const PieceTable& table, std::size_t most);

    struct Card {
        std::vector<Design> arrangements; // best first
        std::string pieces;               // designPieces of them all
    };
    // Where a design went: the card it is on now, where that card stood
    // before (-1 for a new card), and whether a card fell off the end.
    struct Added {
        int card = -1; // -1: it is not among the cards kept
        int from = -1;
        bool dropped = false;
    };
    Added add(const Design& design);
    const std::vector<Card>& cards() const { return cards_; }
    void clear() {
        cards_.clear();
        keys_.clear();
    }

private:
    struct Key {
        std::string pieces;
        long long length = 0; // tenths of a centimetre
        long long shorter = 0;
        long long longer = 0;
        bool operator==(const Key&) const = default;
    };
    Key keyOf(const Design& design, const std::string& pieces) const;

    const PieceTable& table_;
    std::size_t most_;
    std::vector<Card> cards_;
    std::vector<Key> keys_; // of each card
};

} // namespace pellorin
