// SPDX-License-Identifier: GPL-3.0-or-later
#include "closure/ClosureSearch.h"

#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

constexpr double pi = std::numbers::pi;

TEST(ClosureSearch, MovesTurnWithThePen) {
    const Placement p = movedBy({1.0, 2.0, pi / 2}, {0.0, 10.0, pi / 4});
    // Heading a quarter turn counter-clockwise, "up" runs towards -x.
    EXPECT_NEAR(p.x, -9.0, 1e-12);
    EXPECT_NEAR(p.y, 2.0, 1e-12);
    EXPECT_NEAR(p.angle, 3 * pi / 4, 1e-12);
    EXPECT_NEAR(wrappedAngle(-pi), pi, 1e-12);
    EXPECT_NEAR(wrappedAngle(5 * pi / 2), pi / 2, 1e-12);
}

// A unit square of quarter-turn "corners" that move 1 and turn left.
TEST(ClosureSearch, FindsTheOrderingsThatCloseAndStopsThere) {
    ClosingSearch s;
    const PieceMove straight{0.0, 1.0, 0.0};
    const PieceMove corner{-1.0, 1.0, pi / 2}; // a quarter circle to the left
    s.pieces = {straight, corner};
    s.start = {0.0, 0.0, 0.0};
    s.end = movedBy(movedBy(s.start, corner), corner); // half way round
    s.end = movedBy(s.end, straight);
    s.maxPieces = 4;
    s.gapLimit = 0.5;
    s.headingLimit = pi / 180;
    // Only two corners then the straight come back; the pieces after a
    // closing sequence are never tried.
    EXPECT_EQ(findClosings(s), (std::vector<PieceSequence>{{1, 1, 0}}));
    s.maxPieces = 2;
    EXPECT_TRUE(findClosings(s).empty());
}

} // namespace
} // namespace pellorin
