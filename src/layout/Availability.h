#pragma once

#include "layout/State.h"

#include <array>

namespace pellorin {

// Counts one track's elements into usedCount and colours each element
// colorOwned while its stock item lasts, colorNonOwned after. The caller zeroes
// the counts first; an unknown code counts against nothing and keeps its colour.
void dryRun(State& state, int track);

// Zeroes every usedCount, then dryRun for tracks 0, 1, 2: stock is allocated
// in drawing order.
void recountAvailability(State& state);

// Sums over the group heads whose sizeClass is sizeClass.
int ownedOfSizeClass(const PieceTable& table, int sizeClass);
int usedOfSizeClass(const PieceTable& table, int sizeClass);

// Per piece button (index = catalogue entry 0..27): true when the user owns
// any piece of the button's size, so the button shows its normal face.
std::array<bool, pieceButtonCount> pieceButtonsWithStock(const PieceTable& table);

// Free pieces of the size of a button's code, never below 0 (the caption
// shown while the button is held down).
int remainingForButton(const PieceTable& table, std::string_view code);

// Free pieces of that size, negative when more are placed than owned.
int freeForButton(const PieceTable& table, std::string_view code);

} // namespace pellorin
