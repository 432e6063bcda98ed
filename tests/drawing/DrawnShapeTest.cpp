// The drawing moves the pen exactly as each catalogue row's shape says.
#include "catalogue/PieceShape.h"
#include "drawing/NullSurface.h"
#include "drawing/PieceRoutines.h"
#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace pellorin;

namespace {

PenState penAt(const Pose& p) {
    PenState pen;
    pen.penX = p.x;
    pen.penY = p.y;
    pen.penAngle = p.angle;
    return pen;
}

} // namespace

TEST(DrawnShape, EveryRowEndsWhereItsShapeSays) {
    auto state = test::makeState();
    const PieceTable& t = state->catalogue;
    const PieceContext context{t, state->document, state->colors, false, 0};
    NullSurface nothing;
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
            const auto drawn = drawPiece(penAt(start), context, nothing, r.code, 0);
            ASSERT_TRUE(drawn.has_value());
            const Pose want = poseAfter(s, start);
            EXPECT_EQ(drawn->penX, want.x);
            EXPECT_EQ(drawn->penY, want.y);
            EXPECT_EQ(drawn->penAngle, want.angle);

            // And the shape itself: a straight advances by its length along the
            // travel, a curve turns by its drawn sweep with the pen on the edge
            // nearer the centre for a left turn and the farther one for a right turn.
            const double dx = double{drawn->penX} - start.x;
            const double dy = double{drawn->penY} - start.y;
            const double turn = std::remainder(double{drawn->penAngle} - start.angle, 2 * pi);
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
    test::addPieces(*state, {"N10102", "N10110"});
    const PieceTable& t = state->catalogue;
    const PieceContext context{t, state->document, state->colors, false, 0};
    NullSurface nothing;
    const Pose start{5, 5, 1.0F};
    const auto drawn =
        drawPiece(penAt(start), context, nothing, "N10110", static_cast<std::int16_t>(1));
    ASSERT_TRUE(drawn.has_value());
    const Pose want = poseAfter(t.entry(t.find("N10110")).shape, start, true);
    EXPECT_EQ(drawn->penX, want.x);
    EXPECT_EQ(drawn->penY, want.y);
}
