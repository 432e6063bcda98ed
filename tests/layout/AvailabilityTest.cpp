// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Availability.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Sets the stock of the item the piece is counted under, which a left and a right piece share. A
// second call replaces the count and does not add to it.
void own(State& s, const char* code, int count) {
    s.stock.setOwned(s.catalogue.stockOf(s.catalogue.find(code)).stockCode,
                     static_cast<std::int16_t>(count));
}

Availability count(const State& s) {
    return availability(s.catalogue, s.stock, s.document, s.colors);
}

// Asks for exactly the given code. For a piece counted under another one the answer is 0, as the
// test on left and right shows.
int usedOf(const Availability& a, const State& s, const char* code) {
    return a.used(s.catalogue.find(code));
}

} // namespace

TEST(Availability, StockIsAllocatedInDrawingOrder) {
    auto s = makeState();
    own(*s, "C160", 2);
    // Track 1 is filled before track 0, so serving the pieces in the order they were added would
    // give other colours.
    selectTrack(s->session.selection, 1);
    addPieces(*s, {"C160"});
    selectTrack(s->session.selection, 0);
    addPieces(*s, {"C160", "C160", "C160"});
    Availability a = count(*s);
    const Rgb owned = s->colors.colorOwned;
    const Rgb missing = s->colors.colorNonOwned;
    EXPECT_EQ(a.trackColor[0][0], owned);
    EXPECT_EQ(a.trackColor[0][1], owned);
    EXPECT_EQ(a.trackColor[0][2], missing);
    EXPECT_EQ(a.trackColor[1][0], missing); // track 0 is served first
    // All four laid pieces count as used, though only two are owned.
    EXPECT_EQ(usedOf(a, *s, "C160"), 4);

    // Removing an element frees its piece for a later one at the next recount.
    selectElement(s->document, s->session.selection, 0);
    deleteElement(s->document, s->session.selection);
    a = count(*s);
    EXPECT_EQ(a.trackColor[0][1], owned);
    // Track 0 still has two pieces and they take both owned ones, so nothing is left for track 1.
    EXPECT_EQ(a.trackColor[1][0], missing);
}

TEST(Availability, LeftAndRightShareOneStockItem) {
    auto s = makeState();
    own(*s, "C151L", 1);
    own(*s, "C8010L", 3);
    // The first pair shares one owned piece, so the second goes without. The other four share
    // three, so the last goes without.
    addPieces(*s, {"C151L", "C151R", "C8010R", "C8010L", "C8010R", "C8010L"});
    const Availability a = count(*s);
    const auto& colors = a.trackColor[0];
    EXPECT_EQ(colors[0], s->colors.colorOwned);
    EXPECT_EQ(colors[1], s->colors.colorNonOwned);
    EXPECT_EQ(colors[2], s->colors.colorOwned);
    EXPECT_EQ(colors[3], s->colors.colorOwned);
    EXPECT_EQ(colors[4], s->colors.colorOwned);
    EXPECT_EQ(colors[5], s->colors.colorNonOwned);
    EXPECT_EQ(usedOf(a, *s, "C151R"), 0); // not a head
    EXPECT_EQ(usedOf(a, *s, "C151L"), 2);
}

TEST(Availability, UnknownCodesCountAgainstNothing) {
    auto s = makeState();
    own(*s, "C160", 1);
    // The unknown code comes first and must not take the only owned piece from the one behind it.
    addPieces(*s, {"XYZ", "C160"});
    const Availability a = count(*s);
    EXPECT_EQ(a.usedCount[static_cast<std::size_t>(s->catalogue.find("C160"))], 1);
    EXPECT_EQ(a.trackColor[0][1], s->colors.colorOwned);
}

TEST(Availability, ButtonTotalsPoolASizeClass) {
    auto s = makeState();
    const auto& t = s->catalogue;
    // With nothing owned, no button has stock.
    EXPECT_EQ(pieceButtonsWithStock(t, s->stock),
              std::vector<bool>(static_cast<std::size_t>(t.pieceCount), false));

    // Neither piece has to be the button's own: each gives stock to the buttons of its size class.
    own(*s, "C164", 1); // a special piece of straight size
    own(*s, "C8010L", 2);
    const auto withStock = pieceButtonsWithStock(t, s->stock);
    EXPECT_TRUE(withStock[13]);  // C160
    EXPECT_TRUE(withStock[0]);   // C151L
    EXPECT_TRUE(withStock[1]);   // C151R
    EXPECT_FALSE(withStock[12]); // C159
    EXPECT_FALSE(withStock[16]); // N10102

    own(*s, "C160", 4);
    own(*s, "C8007", 2);
    // 4 of C160, 2 of C8007 and 1 of C164 make 7.
    EXPECT_EQ(ownedOfSizeClass(t, count(*s), 13), 7);
    addPieces(*s, {"C160", "C164", "C8005"});
    EXPECT_EQ(usedOfSizeClass(t, count(*s), 13), 3);
    // 7 owned less 3 used.
    EXPECT_EQ(freeForButton(t, count(*s), "C160"), 4);
    EXPECT_EQ(freeForButton(t, count(*s), "C151L"), 2);
    addPieces(*s, {"C151L", "C151R", "C8010R"});
    // 2 owned less 3 used: the result may fall below zero, which shows how many are lacking.
    EXPECT_EQ(freeForButton(t, count(*s), "C151R"), -1);
}
