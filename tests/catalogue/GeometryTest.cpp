// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/AngleMath.h"
#include "catalogue/ClassicFigures.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

using namespace pellorin;

TEST(Geometry, DerivedConstantsCarryTheirFloatRounding) {
    // The bits lie two float steps below 6.3F, which is 0x40C9999A. A literal 6.3F in place of the
    // derived value would break the exact sum with the track width checked below.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(geo.innerCurveInnerRadius), 0x40C99998U);
    EXPECT_NE(geo.innerCurveInnerRadius, 6.3F);
    EXPECT_EQ(geo.innerCurveInnerRadius + geo.trackWidth, geo.innerCurveOuterRadius);
    // These three lengths have exact binary values, so they can be compared without a tolerance;
    // the last two are a quarter and a half of 35.
    EXPECT_EQ(geo.shortStraightLength, 7.65625F);
    EXPECT_EQ(geo.quarterStraightLength, 8.75F);
    EXPECT_EQ(geo.halfStraightLength, 17.5F);
    EXPECT_EQ(geo.outerCurveOuterRadius, 37.3F + 15.5F);
    EXPECT_EQ(geo.nincoInnerCurveOuterRadius, 24.0F);
    EXPECT_EQ(geo.nincoOuterCurveOuterRadius, 59.0F);
    EXPECT_EQ(geo.nincoOutmostCurveOuterRadius, 76.5F);
    EXPECT_NEAR(geo.PI, 3.14159265358979, 1e-14);
}

// A single turn is added or taken off, so an input far out of range stays out of range: 13 becomes
// 6.7168, not the 0.4336 that two turns would leave.
TEST(AngleMath, NormalizeAngleRemovesAtMostOneTurn) {
    const double twoPi = 2.0 * geo.PI;
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {
        {6.2831855F, 6.2831855F}, // not above the 32-bit full turn
        {-0.1F, static_cast<float>(-0.1F + twoPi)},
        {13.0F, static_cast<float>(13.0 - twoPi)}, // still above a turn
        {0.0F, 0.0F},
        {3.0F, 3.0F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalizeAngle(c.in), c.out) << c.in;
    }
    EXPECT_GT(normalizeAngle(13.0F), 6.7F);
}

TEST(AngleMath, SmallerAndLargerReturnTheFirstOnTies) {
    EXPECT_EQ(smallerOf(1.0F, 2.0F), 1.0F);
    EXPECT_EQ(smallerOf(2.0F, 1.0F), 1.0F);
    EXPECT_EQ(largerOf(1.0F, 2.0F), 2.0F);
    EXPECT_EQ(largerOf(2.0F, 1.0F), 2.0F);
    EXPECT_EQ(smallerOf(2.0F, 2.0F), 2.0F);
    EXPECT_EQ(largerOf(2.0F, 2.0F), 2.0F);
}
