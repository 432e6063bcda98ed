// SPDX-License-Identifier: GPL-3.0-or-later
// Every piece is drawn at the poses the walk gives it: its outline starts at
// the start pose and its left-hand edge ends at the end pose, exactly.
#include "catalogue/PieceShape.h"
#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace pellorin;

namespace {

bool endsAt(const SurfaceOp& op, const Pose& p) {
    return op.kind == SurfaceOp::Kind::Line &&
           ((op.x1 == p.x && op.y1 == p.y) || (op.x2 == p.x && op.y2 == p.y));
}

} // namespace

TEST(DrawnShape, EveryRowIsDrawnBetweenItsLaidPoses) {
    auto state = test::makeState();
    const PieceTable& t = state->catalogue;
    const PieceContext context{state->colors};
    const double pi = std::numbers::pi;
    const Pose starts[] = {{0, 0, 0},
                           {12.5F, -3.25F, static_cast<float>(pi / 2)},
                           {-40, 7, static_cast<float>(15 * pi / 8)},
                           {100, 100, 4.0F}};
    for (int i = 0; i < t.pieceCount; ++i) {
        const PieceRecord& r = t.entry(i);
        const PieceShape& s = r.shape;
        SCOPED_TRACE(r.code);
        for (const Pose& start : starts) {
            const LaidElement e = layNext(&r, 0, start, nullptr);
            EXPECT_EQ(e.end.x, poseAfter(s, start).x);
            EXPECT_EQ(e.end.angle, poseAfter(s, start).angle);
            RecordingSurface surface;
            drawLaid(e, rgb(1, 2, 3), context, surface);
            bool start0 = false;
            bool end0 = false;
            for (const SurfaceOp& op : surface.ops()) {
                start0 = start0 || endsAt(op, start);
                end0 = end0 || endsAt(op, e.end);
            }
            EXPECT_TRUE(start0);
            EXPECT_TRUE(end0);

            // And the shape itself: a straight advances by its length along the
            // travel, a curve turns by its drawn sweep with the pen on the edge
            // nearer the centre for a left turn and the farther one for a right turn.
            const double dx = double{e.end.x} - start.x;
            const double dy = double{e.end.y} - start.y;
            const double turn = std::remainder(double{e.end.angle} - start.angle, 2 * pi);
            if (s.kind == ShapeKind::Straight) {
                EXPECT_EQ(turn, 0.0);
                const double side = r.converter ? 1.0 : 0.0;
                EXPECT_NEAR(std::hypot(dx, dy), std::hypot(double{s.length}, side), 1e-4);
            } else {
                const double sign = s.hand == Hand::Left ? 1.0 : -1.0;
                EXPECT_NEAR(turn, sign * s.sweep, 1e-5);
                const double radius = s.hand == Hand::Left ? s.innerRadius : s.outerRadius;
                EXPECT_NEAR(std::hypot(dx, dy), 2 * radius * std::sin(s.sweep / 2), 1e-4);
            }
        }
    }
    // The banked curve turns by its drawn sweep, not the 60° it is sold as.
    const PieceShape& banked = t.entry(t.find("C187L")).shape;
    EXPECT_NEAR(banked.sweep, pi / 3.2, 1e-12);
    EXPECT_NEAR(banked.catalogueSweep, pi / 3.0, 1e-12);
}

TEST(DrawnShape, TheConverterStepsBackAfterAPieceOfItsOwnSystem) {
    auto state = test::makeState();
    const PieceTable& t = state->catalogue;
    const Pose start{5, 5, 1.0F};
    const LaidElement e = layNext(t.row("N10110"), 1, start, t.row("N10102"));
    const Pose want = poseAfter(t.entry(t.find("N10110")).shape, start, true);
    EXPECT_TRUE(e.reversed);
    EXPECT_EQ(e.end.x, want.x);
    EXPECT_EQ(e.end.y, want.y);
}
