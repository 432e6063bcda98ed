// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Colors.h"
#include "layout/Document.h"
#include "layout/Stock.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pellorin {

// Which elements the user's stock covers: stock is allocated in drawing
// order, track 1 first, so an element is colorOwned while its stock item
// lasts and colorNonOwned after. An unknown code counts against nothing and
// gets colorNonOwned. Worked out from the document and the stock whenever it
// is needed, never kept as truth.
struct Availability {
    std::array<std::array<Rgb, maxElements>, trackCount> trackColor{};
    // Placed pieces per catalogue entry, counted on its stock group's head.
    std::vector<std::int16_t> usedCount;
    // What the user owns, on the same rows.
    std::vector<std::int16_t> ownedCount;

    std::int16_t used(int row) const { return usedCount[static_cast<std::size_t>(row)]; }
    std::int16_t owned(int row) const { return ownedCount[static_cast<std::size_t>(row)]; }
};

// Zero counts for a catalogue, with the stock on its rows.
Availability noneCounted(const PieceTable& table, const Stock& stock);

// Counts one track into the running counts of a.
void dryRun(const PieceTable& table, const Document& document, const Colors& colors, int track,
            Availability& a);

// dryRun for tracks 0, 1, 2 from zero counts.
Availability availability(const PieceTable& table, const Stock& stock, const Document& document,
                          const Colors& colors);

// Sums over the group heads whose sizeClass is sizeClass.
int ownedOfSizeClass(const PieceTable& table, const Availability& a, int sizeClass);
int usedOfSizeClass(const PieceTable& table, const Availability& a, int sizeClass);

// Per catalogue entry: true when the user owns any piece of the entry's
// size, so that its button shows its normal face.
std::vector<bool> pieceButtonsWithStock(const PieceTable& table, const Stock& stock);

// Free pieces of the size of a button's code, negative when more are placed
// than owned (the caption shown while the button is held down, and on every
// button while the see-remaining button is).
int freeForButton(const PieceTable& table, const Availability& a, std::string_view code);

} // namespace pellorin
