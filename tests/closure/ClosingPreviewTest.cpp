// SPDX-License-Identifier: GPL-3.0-or-later
#include "closure/ClosingPreview.h"

#include "drawing/DashedSurface.h"
#include "drawing/RecordingSurface.h"
#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

using Kind = SurfaceOp::Kind;

// Runs drawing code against a RecordingSurface, which keeps the operations it receives, so that
// results can be compared as coordinates and colours. The first test covers the surface that cuts
// lines and arcs into dashes, the second the preview that draws a closing sequence beyond the end
// of a track.
TEST(DashedSurface, LinesAndArcsBecomeDashesOfOneColour) {
    RecordingSurface target;
    DashedSurface dashed(target, 7, 3.0F, 2.0F);
    // Clearing, scaling, points and text must not reach the target: the two operations counted
    // below are both dashes of the line.
    dashed.clear();
    dashed.scale(0, 0, 1, 1);
    dashed.point(1, 1);
    dashed.text("12");
    dashed.line(0, 0, 10, 0, 1);
    ASSERT_EQ(target.ops().size(), 2U); // 0..3 and 5..8
    EXPECT_EQ(target.ops()[1].x1, 5.0F);
    EXPECT_EQ(target.ops()[1].x2, 8.0F);
    EXPECT_EQ(target.ops()[1].color, 7);

    // A quarter arc of radius 10 across angle 0: dashes of 0.3 rad every 0.5.
    target.reset();
    const auto pi = static_cast<float>(std::numbers::pi);
    // The arc spans pi/2, about 1.571 rad, so dashes start at 0, 0.5, 1.0 and 1.5 rad.
    dashed.arc(0, 0, 10, 1, 7 * pi / 4, pi / 4);
    ASSERT_EQ(target.ops().size(), 4U);
    for (const SurfaceOp& op : target.ops()) {
        ASSERT_EQ(op.kind, Kind::Circle);
        ASSERT_TRUE(op.angles);
        EXPECT_GE(op.angles->start, 0.0F);
        EXPECT_LT(op.angles->start, 2 * pi);
        EXPECT_EQ(op.color, 7);
    }
    EXPECT_NEAR(target.ops()[1].angles->start, 7 * pi / 4 + 0.5F, 1e-5);
    // 5.498 + 1.5 = 6.998 lies past a full turn, so the start is brought back to about 0.715.
    EXPECT_NEAR(target.ops()[3].angles->start, 7 * pi / 4 + 1.5F - 2 * pi, 1e-5);
    EXPECT_NEAR(target.ops()[3].angles->end, pi / 4, 1e-5); // the last dash is cut short
}

TEST(ClosingPreview, DrawsThePiecesAfterTheTrackEndInTheSelectedColour) {
    auto s = test::makeState();
    test::addPieces(*s, {"C160"});
    RecordingSurface target;
    drawClosingPreview(s->catalogue, s->document, s->colors, 0, {"C160"}, target);
    ASSERT_FALSE(target.ops().empty());
    float lowest = 1e9F;
    for (const SurfaceOp& op : target.ops()) {
        EXPECT_EQ(op.kind, Kind::Line); // no numbers, no clearing
        EXPECT_EQ(op.color, s->colors.colorActive);
        lowest = std::min({lowest, op.y1, op.y2});
    }
    // The second straight starts where the first ends.
    EXPECT_NEAR(lowest, 35.0F, 1e-4);
    const Document before = s->document;
    // Emptied first, or the lines of the first preview would still be counted.
    target.reset();
    drawClosingPreview(s->catalogue, s->document, s->colors, 0, {}, target);
    EXPECT_TRUE(target.ops().empty());
    EXPECT_EQ(s->document, before);
}

} // namespace
} // namespace pellorin
