// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Money.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace pellorin;

// Converts prices between text, stored floating-point values and whole cents. Stored prices are
// forgiving: they are rounded to a cent and clamped to the range from zero to the highest price.
// Typed prices are strict: anything malformed, out of range or finer than a cent gives no value at
// all, so a wrong entry is not mistaken for zero.
TEST(Money, TextIsTheAmountToTheCentWithoutTrailingZeros) {
    const std::pair<Cents, const char*> cases[] = {
        {0, "0"},
        {4947, "49.47"},
        {550, "5.5"},
        {1200, "12"},
        {5, "0.05"},
        {30, "0.3"},
        {-1999, "-19.99"},
        {highestPriceCents, "100000"},
        // Far more than any layout can cost, still plain digits.
        {Cents{9'223'372'036'854'775'807}, "92233720368547758.07"},
    };
    for (const auto& [cents, text] : cases) {
        EXPECT_EQ(moneyText(cents), text) << cents;
    }
}

TEST(Money, StoredPricesCountRoundedToTheCentAndWithinRange) {
    // The float nearest to 5.99 lies slightly below it, so cutting off instead of rounding would
    // give 598 cents. A value that is not a number counts as zero.
    const std::pair<double, Cents> cases[] = {
        {5.99F, 599},
        {4.5F, 450},
        {0.1F, 10},
        {99999.99F, 9999999},
        {4.996F, 500}, // more decimals than a price has
        {4.994F, 499},
        {-3.0F, 0}, // below the range
        {1e30F, highestPriceCents},
        {std::numeric_limits<double>::infinity(), highestPriceCents},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [price, cents] : cases) {
        EXPECT_EQ(priceCents(price), cents) << price;
    }
}

TEST(Money, TypedPricesArePlainDecimalsWithAtMostTwoDecimals) {
    struct Case {
        const char* text;
        std::optional<Cents> cents;
    };
    // Only significant decimals are limited: 5.500 is 550 cents, but 5.999 is refused. One cent
    // above the limit is refused too, and so is a number with too many digits for the cents type.
    const Case cases[] = {
        {"5", 500},
        {" 5.50\t", 550},
        {"5.500", 550}, // trailing zeros are no decimals
        {".5", 50},
        {"5.", 500},
        {"+0.01", 1},
        {"007", 700},
        {"-0", 0},
        {"0", 0},
        {"100000", highestPriceCents},
        {"100000.00", highestPriceCents},
        {"100000.01", std::nullopt},
        {"1000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"5.999", std::nullopt},
        {"0.001", std::nullopt},
        {"-0.5", std::nullopt},
        {"2,5", std::nullopt},
        {"1e2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"+", std::nullopt},
        {"5 0", std::nullopt},
        {"x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(priceValue(c.text), c.cents) << '"' << c.text << '"';
    }
}
