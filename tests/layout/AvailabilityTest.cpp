#include "layout/Availability.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

void own(State& s, const char* code, int count) {
    s.catalogue.stockOf(s.catalogue.find(code)).ownedCount = static_cast<std::int16_t>(count);
}

} // namespace

TEST(Availability, StockIsAllocatedInDrawingOrder) {
    auto s = makeState();
    own(*s, "C160", 2);
    selectTrack(*s, 1);
    addPieces(*s, {"C160"});
    selectTrack(*s, 0);
    addPieces(*s, {"C160", "C160", "C160"});
    recountAvailability(*s);
    const Rgb owned = s->colors.colorOwned;
    const Rgb missing = s->colors.colorNonOwned;
    EXPECT_EQ(s->layout.trackColor[0][0], owned);
    EXPECT_EQ(s->layout.trackColor[0][1], owned);
    EXPECT_EQ(s->layout.trackColor[0][2], missing);
    EXPECT_EQ(s->layout.trackColor[1][0], missing); // track 0 is served first
    EXPECT_EQ(s->catalogue.entry(s->catalogue.find("C160")).usedCount, 4);

    // Removing an element frees its piece for a later one at the next recount.
    selectElement(*s, 0);
    deleteElement(*s);
    recountAvailability(*s);
    EXPECT_EQ(s->layout.trackColor[0][1], owned);
    EXPECT_EQ(s->layout.trackColor[1][0], missing);
}

TEST(Availability, LeftAndRightShareOneStockItem) {
    auto s = makeState();
    own(*s, "C151L", 1);
    own(*s, "C8010L", 3);
    addPieces(*s, {"C151L", "C151R", "C8010R", "C8010L", "C8010R", "C8010L"});
    recountAvailability(*s);
    const auto& colors = s->layout.trackColor[0];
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
    s->layout.trackColor[0][0] = 12345;
    recountAvailability(*s);
    EXPECT_EQ(s->layout.trackColor[0][0], 12345);
    EXPECT_EQ(s->layout.trackColor[0][1], s->colors.colorOwned);
}

TEST(Availability, ButtonTotalsPoolASizeClass) {
    auto s = makeState();
    const auto& t = s->catalogue;
    EXPECT_EQ(pieceButtonsWithStock(t), (std::array<bool, pieceButtonCount>{}));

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
    EXPECT_EQ(ownedOfSizeClass(t, 13), 7);
    addPieces(*s, {"C160", "C164", "C8005"});
    recountAvailability(*s);
    EXPECT_EQ(usedOfSizeClass(t, 13), 3);
    EXPECT_EQ(remainingForButton(t, "C160"), 4);
    EXPECT_EQ(freeForButton(t, "C151L"), 2);
    addPieces(*s, {"C151L", "C151R", "C8010R"});
    recountAvailability(*s);
    EXPECT_EQ(freeForButton(t, "C151R"), -1);
    EXPECT_EQ(remainingForButton(t, "C151R"), 0); // never negative on the button
}
