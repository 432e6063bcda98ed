// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceFixture.h"
#include "catalogue/ClassicFigures.h"

#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace pellorin {
namespace {

using StraightPiece = test::PieceFixture;

using test::containsSegment;
using test::Segment;

// Checks what drawing one piece records on the surface and where it leaves the pen. A test places
// the pen, calls the fixture's draw(), then reads the segments back by colour, frame and rails
// apart, and looks at the pen. The StraightCase rows feed one parameterised test of straights; the
// other tests cover exact length, the number's anchor, the whole catalogue and unknown codes.
struct StraightCase {
    const char* name;
    const char* code;
    float heading;
    std::vector<Segment> outline; // P1-P2, P2-P3, P3-P4, P4-P1
    std::vector<Segment> rails;   // right rail, then left, each from its far end
    float penX, penY;
    // The anchor does not turn with the piece: it is the frame's centre moved by -5 in x and +4 in
    // y. C160 heading up has its centre at (7.75, 17.5), giving (2.75, 21.5); after a quarter turn
    // the centre (-17.5, 7.75) gives (-22.5, 11.75).
    float labelX, labelY;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StraightCase; without it a failing case would print as raw bytes.
void PrintTo(const StraightCase& c, std::ostream* os) {
    *os << c.name;
}

class StraightPieces : public test::PieceFixture,
                       public ::testing::WithParamInterface<StraightCase> {};

TEST_P(StraightPieces, DrawsFrameRailsAndMovesThePen) {
    const StraightCase& c = GetParam();
    penAt(0.0F, 0.0F, c.heading);
    ASSERT_TRUE(draw(c.code, 0));

    const auto outline = this->outline();
    ASSERT_EQ(outline.size(), 4U);
    // Side i is held against expected side i, so the drawing order counts too. The size assertion
    // above ends the test before an index could run past the end.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(test::sameSegment(outline[i], c.outline[i], 1e-4F))
            << "side " << i << ": " << outline[i];
    }
    const auto rails = this->rails();
    ASSERT_EQ(rails.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(test::sameSegment(rails[i], c.rails[i], 1e-4F))
            << "rail " << i << ": " << rails[i];
    }
    EXPECT_NEAR(pen.penX, c.penX, 1e-5);
    EXPECT_NEAR(pen.penY, c.penY, 1e-5);
    EXPECT_EQ(pen.penAngle, c.heading);
    EXPECT_NEAR(pen.labelX, c.labelX, 1e-4);
    EXPECT_NEAR(pen.labelY, c.labelY, 1e-4);
}

// Angles are radians growing counter-clockwise from +y, so this heading points along -x.
const float quarterTurn = static_cast<float>(std::numbers::pi / 2.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, StraightPieces,
    ::testing::Values(
        StraightCase{"C160Up",
                     "C160",
                     0.0F,
                     {{0, 0, 0, 35}, {0, 35, 15.5F, 35}, {15.5F, 35, 15.5F, 0}, {15.5F, 0, 0, 0}},
                     {{11.7F, 35, 11.7F, 0}, {3.8F, 35, 3.8F, 0}},
                     0.0F,
                     35.0F,
                     2.75F,
                     21.5F},
        // Travelling towards -x, the piece lies on the +y side of the pen.
        StraightCase{
            "C160TowardsMinusX",
            "C160",
            quarterTurn,
            {{0, 0, -35, 0}, {-35, 0, -35, 15.5F}, {-35, 15.5F, 0, 15.5F}, {0, 15.5F, 0, 0}},
            {{-35, 11.7F, 0, 11.7F}, {-35, 3.8F, 0, 3.8F}},
            -35.0F,
            0.0F,
            -22.5F,
            11.75F},
        StraightCase{"N10102",
                     "N10102",
                     0.0F,
                     {{0, 0, 0, 40}, {0, 40, 17.5F, 40}, {17.5F, 40, 17.5F, 0}, {17.5F, 0, 0, 0}},
                     {{13.5F, 40, 13.5F, 0}, {4, 40, 4, 0}},
                     0.0F,
                     40.0F,
                     3.75F,
                     24.0F},
        StraightCase{"C157",
                     "C157",
                     0.0F,
                     {{0, 0, 0, 7.65625F},
                      {0, 7.65625F, 15.5F, 7.65625F},
                      {15.5F, 7.65625F, 15.5F, 0},
                      {15.5F, 0, 0, 0}},
                     {{11.7F, 7.65625F, 11.7F, 0}, {3.8F, 7.65625F, 3.8F, 0}},
                     0.0F,
                     7.65625F,
                     2.75F,
                     7.65625F / 2.0F + 4.0F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StraightPiece, ShortStraightAdvancesByExactlyItsLength) {
    penAt(0.0F, 100.0F, 0.0F);
    ASSERT_TRUE(draw("C157", 0));
    // Exact equality holds because heading 0 brings in no rounding and 7.65625 is 245/32, which a
    // float stores exactly: the pen ends at 107.65625.
    EXPECT_EQ(pen.penY, 100.0F + geo.shortStraightLength);
}

// A routine sets where its number goes and writes none: the redraw writes
// the numbers, leaving out one that would run into another.
TEST_F(StraightPiece, SetsItsNumbersAnchorAndWritesNoNumber) {
    state->session.numbersShown = true;
    ASSERT_TRUE(draw("C160", 7));
    EXPECT_TRUE(test::opsOfKind(surface, SurfaceOp::Kind::Point).empty());
    EXPECT_TRUE(test::opsOfKind(surface, SurfaceOp::Kind::Text).empty());
    EXPECT_EQ(pen.labelX, 2.75F);
}

// Every catalogue piece has a routine, and each turns the way its code says.
TEST_F(StraightPiece, EveryCataloguePieceIsDrawnAndTurnsByItsHand) {
    for (int i = 0; i < state->catalogue.pieceCount; ++i) {
        const std::string code = state->catalogue.entry(i).code;
        SCOPED_TRACE(code);
        penAt(0.0F, 0.0F, 2.0F);
        // Operations pile up across draws; without the reset, a piece that drew nothing would pass
        // on the operations of the one before.
        surface.reset();
        ASSERT_TRUE(draw(code, 0));
        EXPECT_FALSE(surface.ops().empty());
        // Starting from heading 2 rather than 0 shows that a piece adds its turn to the heading
        // instead of replacing it. Left is positive.
        const float turn = pen.penAngle - 2.0F;
        if (code.back() == 'L') {
            EXPECT_GT(turn, 0.3F);
        } else if (code.back() == 'R') {
            EXPECT_LT(turn, -0.3F);
        } else {
            EXPECT_EQ(turn, 0.0F);
        }
        EXPECT_GT(std::hypot(pen.penX, pen.penY), 4.0F);
    }
}

TEST_F(StraightPiece, UnknownCodeDrawsNothingAndKeepsThePen) {
    penAt(3.0F, 4.0F, 0.5F);
    // The lookup must match the whole code exactly, so a change of case or a trailing space makes
    // it unknown. draw() still lays and draws the missing row before returning false, which is why
    // the surface is checked as well.
    for (const char* code : {"C999", "c160", "C160 ", "", "C8007end"}) {
        EXPECT_FALSE(draw(code, 0)) << code;
    }
    EXPECT_TRUE(surface.ops().empty());
    EXPECT_EQ(pen.penX, 3.0F);
    EXPECT_EQ(pen.penY, 4.0F);
    EXPECT_EQ(pen.penAngle, 0.5F);
}

} // namespace
} // namespace pellorin
