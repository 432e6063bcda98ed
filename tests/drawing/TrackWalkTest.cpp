/*
 * Walks short tracks, built piece by piece in a fresh test state, and compares the resulting pens,
 * gap and heading error with values worked out by hand. The walk reads the catalogue and one track
 * of the document, starting from that track's start position. Its gap and angle error then decide
 * whether the track counts as closed, which the last test checks on geometry filled in by hand.
 */
#include "drawing/TrackWalk.h"

#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

TEST(TrackWalk, OvalClosesOnItself) {
    auto state = test::makeState();
    test::addPieces(*state, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160",
                             "C151R", "C151R", "C151R", "C151R"});
    const TrackGeometry g = walkTrack(state->catalogue, state->document, 0);
    ASSERT_EQ(g.elements.size(), 12U);
    EXPECT_LT(g.gap, 1e-3F);
    EXPECT_LT(std::abs(g.angleError), 1e-5F);
    // Halfway round the pen heads back down the plan, one curve diameter to the right.
    EXPECT_NEAR(g.elements[5].pen.x, 74.6F, 1e-3);
    // The two straights before the first curve give 2 x 35 = 70, and four curves of 45 degrees
    // bring the pen back to that height.
    EXPECT_NEAR(g.elements[5].pen.y, 70.0F, 1e-3);
    EXPECT_NEAR(g.elements[5].pen.angle, std::numbers::pi, 1e-5);
}

TEST(TrackWalk, OpenTrackWithAnUnknownCode) {
    auto state = test::makeState();
    state->document.startX[0] = 10.0F;
    test::addPieces(*state, {"C160", "C160"});
    state->document.code(0, 1) = "X1";
    test::addPieces(*state, {"C151L"});
    const TrackGeometry g = walkTrack(state->catalogue, state->document, 0);
    // The unknown code keeps its own entry, so element indexes still match those of the document.
    ASSERT_EQ(g.elements.size(), 3U);
    EXPECT_TRUE(g.elements[0].drawn);
    EXPECT_FALSE(g.elements[1].drawn);
    EXPECT_EQ(g.elements[1].pen.y, 35.0F); // passed over where the previous one ended
    EXPECT_EQ(g.elements[0].labelY, 21.5F);
    // Only C151L turns the pen, 45 degrees to the left, which counts as positive.
    EXPECT_NEAR(g.angleError, std::numbers::pi / 4, 1e-6);
    EXPECT_NEAR(g.gap, std::hypot(g.end.x - 10.0F, g.end.y), 1e-4);
    EXPECT_EQ(g.start.x, 10.0F);
}

TEST(TrackWalk, AngleErrorIsWrappedToAHalfTurnEitherWay) {
    auto state = test::makeState();
    // Three quarter turns to the right end a quarter turn left of the start heading.
    test::addPieces(*state, {"C156R", "C156R", "C156R"});
    // -270 degrees plus a full turn is +90.
    EXPECT_NEAR(walkTrack(state->catalogue, state->document, 0).angleError, std::numbers::pi / 2,
                1e-5);
    // These are appended, so five quarter turns are walked: -450 degrees wraps to -90.
    test::addPieces(*state, {"C156R", "C156R"});
    EXPECT_NEAR(walkTrack(state->catalogue, state->document, 0).angleError, -std::numbers::pi / 2,
                1e-5);
}

TEST(TrackWalk, PenAtStartCarriesTheLabelAnchorToo) {
    auto state = test::makeState();
    Document& d = state->document;
    d.startX[2] = 1.5F;
    d.startY[2] = -2.0F;
    d.startAngle[2] = 3.0F;
    const PenState pen = penAtStart(d, 2);
    EXPECT_EQ(pen.penX, 1.5F);
    EXPECT_EQ(pen.penY, -2.0F);
    EXPECT_EQ(pen.penAngle, 3.0F);
    EXPECT_EQ(pen.penColor, 0);
    EXPECT_EQ(pen.labelX, 1.5F);
    EXPECT_EQ(pen.labelY, -2.0F);
}

TEST(TrackWalk, ClosedNeedsBothGapAndHeadingBelowTheirLimits) {
    constexpr double degree = std::numbers::pi / 180.0;
    struct Case {
        float gap;
        double angleError; // radians
        bool closed;
    };
    for (const Case c : {Case{0.0F, 0.0, true}, Case{0.49F, 0.0, true}, Case{0.5F, 0.0, false},
                         Case{0.0F, 0.99 * degree, true}, Case{0.0F, -0.99 * degree, true},
                         Case{0.0F, 1.01 * degree, false}, Case{0.0F, -1.01 * degree, false},
                         Case{0.4F, 1.5 * degree, false}}) {
        // Only these two fields are set, as both functions below work from them alone.
        TrackGeometry g;
        g.gap = c.gap;
        g.angleError = static_cast<float>(c.angleError);
        EXPECT_EQ(isClosed(g), c.closed) << c.gap << " cm, " << c.angleError / degree << " deg";
        // The sign is dropped: an error of -0.99 degrees is reported as 0.99.
        EXPECT_NEAR(headingErrorDegrees(g), std::abs(c.angleError) / degree, 1e-4);
    }
}

} // namespace
} // namespace pellorin
