// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/StockEntry.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

// Count and price are stored through the right curve's code and read back through C151, so they
// belong to the group and not to one hand of the curve.
TEST(StockEntry, RowsOpenWithTheGroupsCountAndPrice) {
    auto s = makeState();
    setOwned(*s, "C151R", 12);
    setPrice(*s, "C151R", 2.5F);
    const StockBoxTexts t = stockBoxTexts(s->catalogue, s->stock, "C151", "C151");
    EXPECT_EQ(t.owned, "12");
    EXPECT_EQ(t.price, "2.5");
    // A stored price with more decimals opens as the cents it counts as.
    setPrice(*s, "C151R", 4.996F);
    EXPECT_EQ(stockBoxTexts(s->catalogue, s->stock, "C151", "C151").price, "5");
    // A tag leads to its group's index in the catalogue: C8010 is no code of its own there and
    // gives the index of C8010L, while an unknown tag gives -1.
    EXPECT_EQ(stockGroupOfTag(s->catalogue, "N10104"), s->catalogue.find("N10104"));
    EXPECT_EQ(stockGroupOfTag(s->catalogue, "C8010"), s->catalogue.find("C8010L"));
    EXPECT_EQ(stockGroupOfTag(s->catalogue, "C999"), -1);
}

TEST(StockEntry, NumbersAreReadAsDecimals) {
    auto s = makeState();
    // The last two texts of a row are the number owned and the price. Leading zeros do not make
    // "007" octal, blanks around a number are dropped, and a count may have an exponent: "1e1" is
    // 10.
    const StockEntryResult r = applyStockEntries(s->catalogue, s->stock,
                                                 {{"C160", "C160", "007", "5.50"},
                                                  {"N10104", "10104", " 3 ", "099999.99"},
                                                  {"N10102", "10102", "1e1", "100000"}});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.stock.owned("C160"), 7);
    EXPECT_EQ(r.stock.price("C160"), 5.5F);
    EXPECT_EQ(r.stock.owned("N10104"), 3);
    // The highest prices keep their cents through the stock's float.
    const StockBoxTexts back = stockBoxTexts(s->catalogue, r.stock, "N10104", "10104");
    // Near 100000 neighbouring floats lie 0.0078125 apart, less than a cent, so 99999.99 is held
    // as 99999.9921875 and still rounds back to its own cents.
    EXPECT_EQ(back.price, "99999.99");
    EXPECT_EQ(r.stock.owned("N10102"), 10);
    EXPECT_EQ(r.stock.price("N10102"), 100000.0F);
}

TEST(StockEntry, RefusesTheFirstBadBoxByRowAndBox) {
    const std::string count = "C160: the number owned must be a whole number from 0 to 32767.";
    const std::string price =
        "C160: the price must be a number from 0 to 100000 with at most two decimals.";
    // An empty message means the row is accepted. The price box refuses "1e2" although the count
    // box takes an exponent, and "5.500" passes because its third decimal is zero.
    const std::vector<std::tuple<const char*, const char*, std::string>> cases{
        {"", "1", count},     {"abc", "1", count},       {"12abc", "1", count},
        {"1.5", "1", count},  {"-1", "1", count},        {"32768", "1", count},
        {"1", "", price},     {"1", "-0.5", price},      {"1", "x", price},
        {"1", "1e39", price}, {"1", "1.2.3", price},     {"1", "5.999", price},
        {"1", "2,5", price},  {"1", "100000.01", price}, {"1", "1e2", price},
        {"32767", "0", ""},   {"0", "5.500", ""},
    };
    auto s = makeState();
    for (const auto& [owned, cost, message] : cases) {
        // The C151 row is valid and comes first, so the error has to name the second row.
        const StockEntryResult r = applyStockEntries(
            s->catalogue, s->stock, {{"C151", "C151", "4", "2"}, {"C160", "C160", owned, cost}});
        EXPECT_EQ(r.error, message) << '"' << owned << "\" \"" << cost << '"';
    }
}
