#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Colors.h"
#include "layout/Document.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace pellorin {

// Which elements the user's stock covers: stock is allocated in drawing
// order, track 1 first, so an element is colorOwned while its stock item
// lasts and colorNonOwned after. An unknown code counts against nothing and
// gets colorNonOwned.
struct Availability {
    std::array<std::array<Rgb, maxElements>, trackCount> trackColor{};
    // Placed pieces per catalogue entry, counted on its stock group's head.
    std::array<std::int16_t, pieceTableSize> usedCount{};
};

// Counts one track into the running counts of a.
void dryRun(const PieceTable& table, const Document& document, const Colors& colors, int track,
            Availability& a);

// dryRun for tracks 0, 1, 2 from zero counts.
Availability availability(const PieceTable& table, const Document& document, const Colors& colors);

// Fills the catalogue's usedCount cache from a count; the one place it is written.
void storeUsedCounts(PieceTable& table, const Availability& a);

// Sums over the group heads whose sizeClass is sizeClass.
int ownedOfSizeClass(const PieceTable& table, int sizeClass);
int usedOfSizeClass(const PieceTable& table, int sizeClass);

// Per piece button (index = catalogue entry 0..27): true when the user owns
// any piece of the button's size, so the button shows its normal face.
std::array<bool, pieceButtonCount> pieceButtonsWithStock(const PieceTable& table);

// Free pieces of the size of a button's code, negative when more are placed
// than owned (the caption shown while the button is held down, and on every
// button while the see-remaining button is).
int freeForButton(const PieceTable& table, std::string_view code);

} // namespace pellorin
