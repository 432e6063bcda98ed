// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/RecordingSurface.h"
#include "support/RecordedOps.h"
#include "view/GridAndRoom.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

using test::Segment;

// Checks how the grid and the room outline are drawn, by recording the drawing and comparing its
// operations. gridView and roomOf build the input, draw_Grid or draw_Room fills a
// RecordingSurface, and the test picks operations out by colour or kind. Lines and dots are
// compared by their place in the list, so the drawing order is part of what is checked. A separate
// test covers the recorder's own limit.
constexpr Rgb gridColor = rgb(64, 64, 64);
constexpr Rgb roomColor = rgb(128, 0, 0);

ViewState gridView(std::int16_t type, std::int16_t step) {
    ViewState v;
    v.unitFactor = 1.0F;
    // The expected numbers below rest on this window reaching from -160 to 160 both ways.
    v.resetWindow();
    v.gridType = type;
    v.gridStep = step;
    return v;
}

TEST(Grid, LinesCoverTheWindowAndOneStepBeyond) {
    RecordingSurface s;
    draw_Grid(gridView(1, 10), s);
    const auto lines = test::linesIn(s, gridColor);
    ASSERT_EQ(lines.size(), 70U);
    ASSERT_EQ(s.ops().size(), 70U);
    // One step beyond the window gives -170 to 170, which is 340 / 10 + 1 = 35 positions. The
    // vertical lines come first, left to right, then the horizontal ones from the top down.
    for (int k = 0; k < 35; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const auto at = static_cast<float>(-170 + 10 * k);
        EXPECT_TRUE(test::sameSegment(lines[i], {at, 170, at, -170})) << lines[i];
        EXPECT_TRUE(test::sameSegment(lines[35 + i], {-170, -at, 170, -at})) << lines[35 + i];
    }
}

TEST(Grid, DotsAtEveryCrossing) {
    RecordingSurface s;
    draw_Grid(gridView(2, 10), s);
    const auto dots = test::opsOfKind(s, SurfaceOp::Kind::Circle);
    ASSERT_EQ(dots.size(), 35U * 35U);
    EXPECT_EQ(dots[0].x1, -170.0F);
    EXPECT_EQ(dots[0].y1, 170.0F);
    EXPECT_EQ(dots[1].y1, 160.0F); // down each column first
    // The radius follows the window's width, 320 / 500 = 0.64.
    EXPECT_FLOAT_EQ(dots[0].r, 320.0F / 500.0F);
    EXPECT_EQ(dots[0].color, gridColor);
    EXPECT_FALSE(dots[0].angles.has_value());
    EXPECT_EQ(dots.back().x1, 170.0F);
    EXPECT_EQ(dots.back().y1, -170.0F);
}

TEST(Grid, InchStepLinesAreWholeMultiples) {
    ViewState v = gridView(1, 1);
    v.unitMode = 1;
    v.unitFactor = std::bit_cast<float>(std::uint32_t{0x40228F4A});
    RecordingSurface s;
    draw_Grid(v, s);
    const double step = static_cast<double>(v.unitFactor);
    EXPECT_NEAR(step, 2.5399957, 1e-7);
    const auto lines = test::linesIn(s, gridColor);
    // -160 - step lies between -64 and -63 steps; 160 + step between 63 and 64.
    const std::size_t columns = 63 - (-64) + 1;
    ASSERT_EQ(lines.size(), 2 * columns);
    EXPECT_FLOAT_EQ(lines[0].x1, static_cast<float>(-64 * step));
    // Entry 100 is step -64 + 100 = 36: lines lie on multiples of the step counted from the
    // origin, not from the window's edge.
    EXPECT_FLOAT_EQ(lines[100].x1, static_cast<float>(36 * step));
    EXPECT_FLOAT_EQ(lines[columns - 1].x1, static_cast<float>(63 * step));
}

TEST(Grid, NothingWithoutATypeOrAUsableStep) {
    // Types 0 and 3 draw nothing. A step of 0 would never advance, and a negative one would lead
    // away from the far edge.
    for (const ViewState& v : {gridView(0, 10), gridView(1, 0), gridView(2, -5), gridView(3, 10)}) {
        RecordingSurface s;
        draw_Grid(v, s);
        EXPECT_TRUE(s.ops().empty()) << v.gridType << " " << v.gridStep;
    }
}

TEST(Grid, AGridBeyondItsBudgetOrOfAWindowNoLoopCanCountIsLeftOut) {
    struct Case {
        const char* name;
        std::int16_t type;
        std::int16_t step;
        float left, right; // the window, as wide as it is high
    };
    const float huge = 1e21F;
    // The first row would need about 3000 x 3000 dots. Floats near 1e21 lie about 7e13 apart, so
    // adding 1e8 changes nothing, and a position stepped by 1 would stand still. NaN makes every
    // ordered comparison false, so a check that only asks whether the count is too large would let
    // it through.
    const Case cases[] = {
        {"9 million dots", 2, 1, -1500.0F, 1500.0F},
        {"dots over the widest window", 2, 1, -4995.0F, 4995.0F},
        {"negative window", 1, 10, 5e20F, -5e20F},
        {"window beyond exact integers", 1, 1, huge, huge + 1e8F},
        {"infinite window", 2, 10, -INFINITY, INFINITY},
        {"NaN window", 1, 10, NAN, NAN},
    };
    for (const Case& c : cases) {
        ViewState v = gridView(c.type, c.step);
        v.viewLeft = c.left;
        v.viewRight = c.right;
        v.viewTop = c.right;
        v.viewBottom = c.left;
        RecordingSurface s;
        draw_Grid(v, s);
        EXPECT_TRUE(s.ops().empty()) << c.name << ": " << s.ops().size() << " operations";
    }
    // Within the budget the grid is drawn: 301 x 301 dots over a 300 cm window.
    ViewState v = gridView(2, 1);
    // The window runs from -148.5 to 149.5. One step beyond is -149.5 to 150.5, rounded down to
    // -150 and 150, hence 301 positions each way.
    v.setWindowFromCentre(0.5F, 0.5F, 298.0F);
    RecordingSurface s;
    draw_Grid(v, s);
    EXPECT_EQ(s.ops().size(), 301U * 301U);
}

TEST(RecordingSurface, KeepsNoMoreThanItsLimitAndSaysSo) {
    RecordingSurface s(3);
    // Exactly three operations fill the recorder without overflowing it; the fourth is dropped and
    // raises the flag.
    for (int i = 0; i < 3; ++i) {
        s.point(0.0F, 0.0F);
    }
    EXPECT_FALSE(s.overflowed());
    s.line(0.0F, 0.0F, 1.0F, 1.0F, gridColor);
    EXPECT_TRUE(s.overflowed());
    EXPECT_EQ(s.ops().size(), 3U);
    s.reset();
    EXPECT_FALSE(s.overflowed());
}

Room roomOf(std::initializer_list<std::array<std::int16_t, 3>> points) {
    Room v;
    // Points are numbered from 1, so slot 0 keeps its default. The list must fit the table, as the
    // index is not checked here.
    int i = 1;
    for (const auto& p : points) {
        v.roomPoints[static_cast<std::size_t>(i++)] = p;
    }
    v.roomPointCount = static_cast<float>(points.size());
    return v;
}

// A point's flag draws the line back to the point before it. The first point's flag draws the
// closing line to the last point, and that comes last. A single flagged point therefore closes
// onto itself and gives a line of no length.
TEST(Room, LineFlagsDecideWhichSegmentsAreDrawn) {
    struct Case {
        const char* name;
        Room room;
        std::vector<Segment> lines;
    };
    const Case cases[] = {
        {"ClosedSquare",
         roomOf({{{0, 0, 1}}, {{100, 0, 1}}, {{100, 100, 1}}, {{0, 100, 1}}}),
         {{100, 0, 0, 0}, {100, 100, 100, 0}, {0, 100, 100, 100}, {0, 0, 0, 100}}},
        {"FirstPointUnflaggedLeavesItOpen",
         roomOf({{{0, 0, 0}}, {{100, 0, 1}}, {{100, 100, 1}}}),
         {{100, 0, 0, 0}, {100, 100, 100, 0}}},
        // Point 3 starts a new stroke: a pillar inside the room.
        {"GapBeforeAnUnflaggedPoint",
         roomOf({{{0, 0, 1}}, {{100, 0, 1}}, {{40, 40, 0}}, {{60, 40, 1}}}),
         {{100, 0, 0, 0}, {60, 40, 40, 40}, {0, 0, 60, 40}}},
        {"SinglePointIsADot", roomOf({{{5, 6, 1}}}), {{5, 6, 5, 6}}},
        {"NoPointsAtAll", Room{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface s;
        draw_Room(c.room, s);
        const auto lines = test::linesIn(s, roomColor);
        // Counting all operations as well reveals anything drawn in another colour.
        EXPECT_EQ(s.ops().size(), c.lines.size());
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(test::sameSegment(lines[i], c.lines[i])) << lines[i];
        }
    }
}

TEST(Room, TurnsClockwiseByTheRoomAngle) {
    Room v = roomOf({{{0, 0, 0}}, {{100, 0, 1}}});
    v.roomAngle = static_cast<float>(std::numbers::pi / 2);
    RecordingSurface s;
    draw_Room(v, s);
    const auto lines = test::linesIn(s, roomColor);
    ASSERT_EQ(lines.size(), 1U);
    // With y pointing up, a clockwise quarter turn takes (100, 0) to (0, -100).
    EXPECT_TRUE(test::sameSegment(lines[0], {0, -100, 0, 0})) << lines[0];
}

TEST(Room, ACountBeyondTheTableIsHeldToIt) {
    Room v;
    // Filling each slot with a flagged point makes each one worth a line, so the count shows where
    // drawing stopped.
    for (std::size_t i = 1; i <= maxRoomPoints; ++i) {
        v.roomPoints[i] = {static_cast<std::int16_t>(i), 0, 1};
    }
    v.roomPointCount = 1000.0F;
    RecordingSurface s;
    draw_Room(v, s);
    EXPECT_EQ(s.ops().size(), 20U); // points 2..20 and the closing line
}

} // namespace
} // namespace pellorin
