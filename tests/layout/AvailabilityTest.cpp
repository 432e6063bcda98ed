/*
 * Checks how owned pieces are shared out among the laid ones and how totals are formed for the
 * piece buttons. A test sets the owned numbers, lays pieces and recounts; the colour of each
 * element then tells whether stock was left for it. The button functions read only the catalogue,
 * so used counts must be stored there by a recount before they are asked.
 */
#include "layout/Availability.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Sets the number rather than adding to it, on the stock item the code belongs to, which for a
// curve may be shared with the other hand.
void own(State& s, const char* code, int count) {
    s.catalogue.stockOf(s.catalogue.find(code)).ownedCount = static_cast<std::int16_t>(count);
}

// Counts as the window's refresh does: the availability, stored into the cache.
Availability count(State& s) {
    Availability a = availability(s.catalogue, s.document, s.colors);
    storeUsedCounts(s.catalogue, a);
    return a;
}

} // namespace

TEST(Availability, StockIsAllocatedInDrawingOrder) {
    auto s = makeState();
    own(*s, "C160", 2);
    // Track 1 is filled first on purpose: the order of laying must not decide who gets the stock.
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
    // Used pieces are counted beyond the two owned: three on track 0 and one on track 1.
    EXPECT_EQ(s->catalogue.entry(s->catalogue.find("C160")).usedCount, 4);

    // Removing an element frees its piece for a later one at the next recount.
    selectElement(s->document, s->session.selection, 0);
    deleteElement(s->document, s->session.selection);
    // Track 0 now has two pieces for the two owned, so its second is served and track 1 still gets
    // none.
    a = count(*s);
    EXPECT_EQ(a.trackColor[0][1], owned);
    EXPECT_EQ(a.trackColor[1][0], missing);
}

TEST(Availability, LeftAndRightShareOneStockItem) {
    auto s = makeState();
    own(*s, "C151L", 1);
    own(*s, "C8010L", 3);
    // The single C151 goes to the left curve at index 0, leaving none for the right one. The three
    // C8010 serve indices 2 to 4, whichever hand they are, and index 5 goes without.
    addPieces(*s, {"C151L", "C151R", "C8010R", "C8010L", "C8010R", "C8010L"});
    const Availability a = count(*s);
    const auto& colors = a.trackColor[0];
    EXPECT_EQ(colors[0], s->colors.colorOwned);
    EXPECT_EQ(colors[1], s->colors.colorNonOwned);
    EXPECT_EQ(colors[2], s->colors.colorOwned);
    EXPECT_EQ(colors[3], s->colors.colorOwned);
    EXPECT_EQ(colors[4], s->colors.colorOwned);
    EXPECT_EQ(colors[5], s->colors.colorNonOwned);
    EXPECT_EQ(s->catalogue.entry(s->catalogue.find("C151R")).usedCount, 0); // not a head
}

TEST(Availability, UnknownCodesCountAgainstNothing) {
    auto s = makeState();
    own(*s, "C160", 1);
    addPieces(*s, {"XYZ", "C160"});
    const Availability a = count(*s);
    EXPECT_EQ(a.usedCount[static_cast<std::size_t>(s->catalogue.find("C160"))], 1);
    // The unknown piece keeps its place in the colours, so C160 is at index 1, and it takes no
    // stock away.
    EXPECT_EQ(a.trackColor[0][1], s->colors.colorOwned);
}

TEST(Availability, ButtonTotalsPoolASizeClass) {
    auto s = makeState();
    const auto& t = s->catalogue;
    EXPECT_EQ(pieceButtonsWithStock(t), (std::array<bool, pieceButtonCount>{}));

    // One C164 is enough to give the C160 button stock, and C8010L does the same for both hands of
    // C151.
    own(*s, "C164", 1); // a special piece of straight size
    own(*s, "C8010L", 2);
    const auto withStock = pieceButtonsWithStock(t);
    EXPECT_TRUE(withStock[13]);  // C160
    EXPECT_TRUE(withStock[0]);   // C151L
    EXPECT_TRUE(withStock[1]);   // C151R
    EXPECT_FALSE(withStock[12]); // C159
    EXPECT_FALSE(withStock[16]); // N10102

    own(*s, "C160", 4);
    own(*s, "C8007", 2);
    // One C164, four C160 and two C8007 make 7. The three straights laid next leave 7 - 3 = 4
    // free.
    EXPECT_EQ(ownedOfSizeClass(t, 13), 7);
    addPieces(*s, {"C160", "C164", "C8005"});
    count(*s);
    EXPECT_EQ(usedOfSizeClass(t, 13), 3);
    EXPECT_EQ(freeForButton(t, "C160"), 4);
    EXPECT_EQ(freeForButton(t, "C151L"), 2);
    // Two C8010 are owned and three curves of that size are laid, so 2 - 3 = -1: the free number
    // goes below zero to show a shortage.
    addPieces(*s, {"C151L", "C151R", "C8010R"});
    count(*s);
    EXPECT_EQ(freeForButton(t, "C151R"), -1);
}
