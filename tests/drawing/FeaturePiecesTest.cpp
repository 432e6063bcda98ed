// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceFixture.h"

#include <string>
#include <vector>

namespace pellorin {
namespace {

using SpecialPiece = test::PieceFixture;

using test::containsSegment;
using test::Segment;

// One piece, the elements in front of it, and what it must leave on the surface with the pen
// starting at the origin, heading 0. Rails are compared in full and in order. Of the pen-coloured
// lines only the telling ones are listed, but penLineCount covers them all, so a stray extra line
// still fails.
struct SpecialCase {
    const char* name;
    const char* code;
    std::vector<const char*> before; // elements in front of it in the same track
    std::vector<Segment> rails;      // exactly these, in this order
    std::vector<Segment> penLines;   // among the lines in the pen colour
    std::size_t penLineCount;
    float penX, penY;
};

std::ostream& operator<<(std::ostream& os, const SpecialCase& c) {
    return os << c.name;
}

class SpecialPieces : public test::PieceFixture,
                      public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialPieces, DrawsItsFigure) {
    const SpecialCase& c = GetParam();
    // These elements are only entered in the track, not drawn, so the pen stays at the origin and
    // the expected coordinates hold whatever comes before.
    for (const char* code : c.before) {
        test::addPieces(*state, {code});
    }
    // The number of elements in front is also the index of the piece itself: after two chicanes it
    // is 2.
    const auto index = static_cast<std::int16_t>(c.before.size());
    ASSERT_TRUE(draw(c.code, index));

    // Without this-> the name would mean the new variable, which is already in scope in its own
    // initialiser.
    const auto rails = this->rails();
    // Stops on a wrong count, since the loop uses one index for both lists.
    ASSERT_EQ(rails.size(), c.rails.size());
    for (std::size_t i = 0; i < rails.size(); ++i) {
        EXPECT_TRUE(test::sameSegment(rails[i], c.rails[i])) << "rail " << i << ": " << rails[i];
    }
    const auto lines = outline();
    EXPECT_EQ(lines.size(), c.penLineCount);
    for (const Segment& s : c.penLines) {
        EXPECT_TRUE(containsSegment(lines, s));
    }
    // The pen ends on the left-hand edge at the far end. After C160 the converter widens from 15.5
    // to 17.5, from -1 to 16.5, so the pen moves to x = -1; after N10102 it narrows from 17.5 to
    // 15.5, from 1 to 16.5, and the pen moves to x = 1.
    EXPECT_NEAR(pen.penX, c.penX, 1e-4);
    EXPECT_NEAR(pen.penY, c.penY, 1e-4);
    // Every piece listed here runs straight on, so the heading has to stay exactly 0.
    EXPECT_EQ(pen.penAngle, 0.0F);
}

// The 35 cm skid chicane bends its rails at one third and two thirds of its length.
const float third = 35.0F / 3.0F;

INSTANTIATE_TEST_SUITE_P(
    Cases, SpecialPieces,
    ::testing::Values(
        SpecialCase{"SkidChicane",
                    "C8005",
                    {},
                    {{11.7F, 0, 9, third},
                     {9, third, 9, 2 * third},
                     {9, 2 * third, 11.7F, 35},
                     {3.8F, 0, 6.5F, third},
                     {6.5F, third, 6.5F, 2 * third},
                     {6.5F, 2 * third, 3.8F, 35}},
                    {{0, 0, 0, 35}, {15.5F, 0, 0, 0}},
                    4,
                    0,
                    35},
        SpecialCase{
            "ChangeOver", "C8006", {}, {{11.7F, 35, 3.8F, 0}, {3.8F, 35, 11.7F, 0}}, {}, 4, 0, 35},
        SpecialCase{"NincoChangeOver",
                    "N10111",
                    {},
                    {{13.5F, 40, 4, 0}, {4, 40, 13.5F, 0}},
                    {{0, 40, 17.5F, 40}},
                    4,
                    0,
                    40},
        SpecialCase{"ChicaneOpensAsFirstElement",
                    "C8007",
                    {},
                    {{9, 35, 11.7F, 0}, {6.5F, 35, 3.8F, 0}},
                    {},
                    4,
                    0,
                    35},
        SpecialCase{"ChicaneOpensAfterStraight",
                    "C8007",
                    {"C160"},
                    {{9, 35, 11.7F, 0}, {6.5F, 35, 3.8F, 0}},
                    {},
                    4,
                    0,
                    35},
        SpecialCase{"ChicaneClosesAfterExtension",
                    "C8007",
                    {"C8009"},
                    {{11.7F, 35, 9, 0}, {3.8F, 35, 6.5F, 0}},
                    {},
                    4,
                    0,
                    35},
        SpecialCase{"ChicaneClosesAfterCurvedExtension",
                    "C8007",
                    {"C8010L"},
                    {{11.7F, 35, 9, 0}, {3.8F, 35, 6.5F, 0}},
                    {},
                    4,
                    0,
                    35},
        // Only the element just before counts: a third chicane closes again.
        SpecialCase{"ThirdChicaneInARowCloses",
                    "C8007",
                    {"C8007", "C8007"},
                    {{11.7F, 35, 9, 0}, {3.8F, 35, 6.5F, 0}},
                    {},
                    4,
                    0,
                    35},
        SpecialCase{
            "ChicaneExtension", "C8009", {}, {{9, 35, 9, 0}, {6.5F, 35, 6.5F, 0}}, {}, 4, 0, 35},
        SpecialCase{
            "HumpBackBridge",
            "C248",
            {},
            {{11.7F, 35, 11.7F, 0}, {3.8F, 35, 3.8F, 0}},
            {{-2, 0, -2, 35}, {-2, 35, 17.5F, 35}, {17.5F, 35, 17.5F, 0}, {17.5F, 0, -2, 0}},
            8,
            0,
            35},
        SpecialCase{"LapCounter",
                    "C277",
                    {},
                    {{11.7F, 17.5F, 11.7F, 0}, {3.8F, 17.5F, 3.8F, 0}},
                    {{-12.4F, 0, -12.4F, 17.5F},
                     {-12.4F, 17.5F, 15.5F, 17.5F},
                     {15.5F, 17.5F, 15.5F, 0},
                     {15.5F, 0, -12.4F, 0}},
                    8,
                    0,
                    17.5F},
        SpecialCase{"RevStartArrow",
                    "C367",
                    {},
                    {{11.7F, 17.5F, 11.7F, 0}, {3.8F, 17.5F, 3.8F, 0}},
                    {{0, 0, 7.75F, 35.0F / 3.0F}, {7.75F, 35.0F / 3.0F, 15.5F, 0}},
                    6,
                    0,
                    17.5F},
        SpecialCase{"ConversionFromScalextric",
                    "N10110",
                    {"C160"},
                    {{3.8F, 0, 3, 20}, {12.5F, 20, 11.7F, 0}},
                    {{0, 0, -1, 20}, {-1, 20, 16.5F, 20}, {16.5F, 20, 15.5F, 0}, {15.5F, 0, 0, 0}},
                    4,
                    -1,
                    20},
        SpecialCase{"ConversionAsFirstElement",
                    "N10110",
                    {},
                    {{3.8F, 0, 3, 20}, {12.5F, 20, 11.7F, 0}},
                    {},
                    4,
                    -1,
                    20},
        SpecialCase{"ConversionFromNinco",
                    "N10110",
                    {"N10102"},
                    {{4, 0, 4.8F, 20}, {12.7F, 20, 13.5F, 0}},
                    {{0, 0, 1, 20}, {1, 20, 16.5F, 20}, {16.5F, 20, 17.5F, 0}, {17.5F, 0, 0, 0}},
                    4,
                    1,
                    20}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters because the two cross: the arrow's left stroke climbs from (0, 0) to (7.75,
// 11.67) and meets the rail at x = 3.8 about 5.7 along, where the line recorded later comes out on
// top.
TEST_F(SpecialPiece, ArrowIsDrawnBeforeTheRails) {
    ASSERT_TRUE(draw("C367", 0));
    const auto& ops = surface.ops();
    ASSERT_GE(ops.size(), 3U);
    EXPECT_EQ(ops[0].color, outlineColor);
    EXPECT_EQ(ops[1].color, outlineColor);
    EXPECT_EQ(ops[2].color, railColor());
}

// Each expected anchor is the midpoint between the pen's end point and the right start corner,
// moved by (-5, 4). For C248 the corner is (17.5, 0): (0 + 17.5) / 2 - 5 = 3.75 and 35 / 2 + 4 =
// 21.5. For N10110 the end point is (-1, 20) and the corner (15.5, 0), which gives 2.25 and 14.
TEST_F(SpecialPiece, LabelAnchorsOfShiftedPieces) {
    ASSERT_TRUE(draw("C248", 0)); // the parapet corner takes the place of P4
    EXPECT_NEAR(pen.labelX, 3.75F, 1e-5);
    EXPECT_NEAR(pen.labelY, 21.5F, 1e-5);

    // Drawing has moved the pen to the end of the previous piece, and the anchors are absolute
    // positions, so the pen goes back to the origin before each piece.
    penAt(0, 0, 0);
    ASSERT_TRUE(draw("N10110", 0));
    EXPECT_NEAR(pen.labelX, 2.25F, 1e-5);
    EXPECT_NEAR(pen.labelY, 14.0F, 1e-5);

    penAt(0, 0, 0);
    ASSERT_TRUE(draw("C277", 0)); // the box does not move the anchor
    EXPECT_NEAR(pen.labelX, 2.75F, 1e-5);
    EXPECT_NEAR(pen.labelY, 12.75F, 1e-5);
}

TEST_F(SpecialPiece, RoughTerrainBumpsAreFlatEllipsesAlongTheCentreLine) {
    ASSERT_TRUE(draw("C164", 0));
    const auto circles = test::opsOfKind(surface, SurfaceOp::Kind::Circle);
    ASSERT_EQ(circles.size(), 5U);
    // The bumps divide the 35 cm into six equal parts and are drawn from the far end back: 35 -
    // 35/6 = 29.167 first and 35/6 = 5.833 last. Their x is the middle of the width, 15.5 / 2 =
    // 7.75.
    const float ys[5] = {29.167F, 23.333F, 17.5F, 11.667F, 5.833F};
    for (std::size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(circles[k].x1, 7.75F, 1e-4);
        EXPECT_NEAR(circles[k].y1, ys[k], 1e-3);
        EXPECT_EQ(circles[k].r, 3.5F);
        // An empty optional never equals a value, so this also proves that an aspect was given.
        EXPECT_EQ(circles[k].aspect, 0.3F);
        EXPECT_FALSE(circles[k].angles.has_value());
        EXPECT_EQ(circles[k].color, railColor());
    }
    // The bumps come on top of the two rails and four edges of a plain straight and replace none
    // of them.
    EXPECT_EQ(rails().size(), 2U);
    EXPECT_EQ(outline().size(), 4U);
    EXPECT_EQ(pen.penY, 35.0F);
}

TEST_F(SpecialPiece, LapCounterDials) {
    ASSERT_TRUE(draw("C277", 0));
    const auto circles = test::opsOfKind(surface, SurfaceOp::Kind::Circle);
    ASSERT_EQ(circles.size(), 2U);
    // The dials sit a third and two thirds along the 17.5 cm piece. Their x is the middle of the
    // box beside the track, which reaches from -12.4 to 0.
    const float ys[2] = {5.833F, 11.667F};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NEAR(circles[k].x1, -6.2F, 1e-4);
        EXPECT_NEAR(circles[k].y1, ys[k], 1e-3);
        EXPECT_EQ(circles[k].r, 2.3F);
        EXPECT_EQ(circles[k].color, outlineColor);
        // Neither angles nor an aspect: a dial is a full, round circle, unlike the arcs of a curve
        // or the flattened bumps of C164.
        EXPECT_FALSE(circles[k].angles.has_value());
        EXPECT_FALSE(circles[k].aspect.has_value());
    }
}

} // namespace
} // namespace pellorin
