// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/DesignCards.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pellorin {

// The text doubles as a card's caption and as part of the key by which add() finds look-alikes, so
// the same pieces must give the same text whatever order they were laid in. Codes the table does
// not know are left out.
std::string designPieces(const PieceTable& table, const Design& design) {
    std::map<int, int> used; // stock group head -> count
    for (const std::string& code : design.codes) {
        if (const int row = table.find(code); row >= 0) {
            ++used[table.entry(row).stockGroup];
        }
    }
    // A circuit runs over each crossing twice and lays it once.
    for (auto& [group, count] : used) {
        if (table.entry(group).shape.crossing()) {
            // Rounds up, so two passes count as one piece and three as two.
            count = (count + 1) / 2;
        }
    }
    std::vector<std::pair<int, int>> order(used.begin(), used.end());
    // The map yields groups in ascending order, and a stable sort keeps that order among equal
    // counts.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [group, count] : order) {
        if (!text.empty()) {
            text += ", ";
        }
        text += numberText(count) + " x " + table.entry(group).captions.stockLabel;
    }
    return text;
}

DesignCards::DesignCards(const PieceTable& table, std::size_t most) : table_(table), most_(most) {}

DesignCards::Key DesignCards::keyOf(const Design& design, const std::string& pieces) const {
    // Width and depth are keyed smaller first, so 80 x 120 cm and 120 x 80 cm share a card.
    const auto tenths = [](double cm) { return std::llround(cm * 10.0); };
    return {pieces, tenths(design.length), tenths(std::min(design.width, design.depth)),
            tenths(std::max(design.width, design.depth))};
}

DesignCards::Added DesignCards::add(const Design& design) {
    const std::string pieces = designPieces(table_, design);
    const Key key = keyOf(design, pieces);
    Added added;
    const auto same = std::find(keys_.begin(), keys_.end(), key);
    Card card;
    if (same != keys_.end()) {
        added.from = static_cast<int>(same - keys_.begin());
        // The card is taken out whole and ranked afresh below, since the new design may become its
        // best. keys_ must change in step with cards_, as both share an index.
        card = std::move(cards_[static_cast<std::size_t>(added.from)]);
        cards_.erase(cards_.begin() + added.from);
        keys_.erase(same);
    } else {
        card.pieces = pieces;
    }
    auto& a = card.arrangements;
    a.insert(std::upper_bound(a.begin(), a.end(), design, betterDesign), design);
    // The card stands where its best design ranks among the other cards' best.
    const auto at = std::upper_bound(
        cards_.begin(), cards_.end(), a.front(),
        [](const Design& d, const Card& c) { return betterDesign(d, c.arrangements.front()); });
    const auto index = static_cast<std::size_t>(at - cards_.begin());
    // Only a new card can end here: taking out an existing one left fewer than most_.
    if (index >= most_) {
        return added;
    }
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), key);
    cards_.insert(at, std::move(card));
    added.card = static_cast<int>(index);
    // The card that falls off is never the one just placed, whose index is below most_.
    if (cards_.size() > most_) {
        cards_.pop_back();
        keys_.pop_back();
        added.dropped = true;
    }
    return added;
}

} // namespace pellorin
