// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/TrackLaying.h"

#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace pellorin {
namespace {

TEST(TrackLaying, OvalClosesOnItself) {
    auto state = test::makeState();
    test::addPieces(*state, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160",
                             "C151R", "C151R", "C151R", "C151R"});
    const LaidTrack g = layTrack(state->catalogue, state->document, 0);
    ASSERT_EQ(g.elements.size(), 12U);
    EXPECT_LT(g.closure.gap, 1e-3F);
    EXPECT_LT(std::abs(g.closure.angleError), 1e-5F);
    EXPECT_TRUE(g.closedLoop());
    // Halfway round the pen heads back down the plan, one curve diameter to the right.
    EXPECT_NEAR(g.elements[5].end.x, 74.6F, 1e-3);
    EXPECT_NEAR(g.elements[5].end.y, 70.0F, 1e-3);
    EXPECT_NEAR(g.elements[5].end.angle, std::numbers::pi, 1e-5);
    // Each element starts where the one before it ended.
    for (std::size_t k = 1; k < g.elements.size(); ++k) {
        EXPECT_EQ(g.elements[k].start.x, g.elements[k - 1].end.x);
        EXPECT_EQ(g.elements[k].start.angle, g.elements[k - 1].end.angle);
    }
}

TEST(TrackLaying, AnUnknownCodeIsPassedOverWhereThePreviousPieceEnded) {
    auto state = test::makeState();
    state->document.startX[0] = 10.0F;
    test::addPieces(*state, {"C160", "C160"});
    state->document.code(0, 1) = "X1";
    test::addPieces(*state, {"C151L"});
    const LaidTrack g = layTrack(state->catalogue, state->document, 0);
    ASSERT_EQ(g.elements.size(), 3U);
    EXPECT_TRUE(g.elements[0].laid());
    EXPECT_FALSE(g.elements[1].laid());
    EXPECT_EQ(g.elements[1].end.y, 35.0F);
    // Its number anchor, and pick point, is the previous piece's.
    EXPECT_EQ(g.elements[0].labelY, 21.5F);
    EXPECT_EQ(g.elements[1].labelY, 21.5F);
    EXPECT_NEAR(g.closure.angleError, std::numbers::pi / 4, 1e-6);
    EXPECT_NEAR(g.closure.gap, std::hypot(g.end.x - 10.0F, g.end.y), 1e-4);
    EXPECT_EQ(g.start.x, 10.0F);
}

TEST(TrackLaying, AngleErrorIsWrappedToAHalfTurnEitherWay) {
    auto state = test::makeState();
    // Three quarter turns to the right end a quarter turn left of the start heading.
    test::addPieces(*state, {"C156R", "C156R", "C156R"});
    EXPECT_NEAR(layTrack(state->catalogue, state->document, 0).closure.angleError,
                std::numbers::pi / 2, 1e-5);
    test::addPieces(*state, {"C156R", "C156R"});
    EXPECT_NEAR(layTrack(state->catalogue, state->document, 0).closure.angleError,
                -std::numbers::pi / 2, 1e-5);
}

// The one closure rule every check counts a track closed by.
TEST(TrackLaying, ClosedNeedsBothGapAndHeadingBelowTheirLimits) {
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
        Closure g;
        g.gap = c.gap;
        g.angleError = static_cast<float>(c.angleError);
        EXPECT_EQ(g.closes(), c.closed) << c.gap << " cm, " << c.angleError / degree << " deg";
        EXPECT_NEAR(g.headingErrorDegrees(), std::abs(c.angleError) / degree, 1e-4);
    }
}

TEST(TrackLaying, ConverterDirectionAndTheSystemOnEitherSide) {
    const auto state = test::makeState();
    const PieceTable& t = state->catalogue;
    const SystemId S = t.systemNamed("Scalextric")->id;
    const SystemId N = t.systemNamed("Ninco")->id;
    struct Case {
        const char* code;
        const char* previous;
        bool leadsBack;
        SystemId after;
        SystemId selected;
    };
    for (const Case& c : {
             Case{"N10110", "N10102", true, S, N},
             Case{"N10110", "N10110", true, S, N},
             Case{"N10110", "C160", false, N, S},
             // At the start, or after a code no system has, it opens into Ninco.
             Case{"N10110", "", false, N, N},
             Case{"N10110", "X1", false, N, N},
             Case{"C160", "N10102", false, S, S},
             Case{"N10102", "C160", false, N, N},
         }) {
        SCOPED_TRACE(std::string(c.code) + " after '" + c.previous + "'");
        const PieceRecord& row = *t.row(c.code);
        const PieceRecord* before = t.row(c.previous);
        EXPECT_EQ(leadsBack(row, before), c.leadsBack);
        EXPECT_EQ(systemAfter(row, before), c.after);
        EXPECT_EQ(systemOfSelected(row, before), c.selected);
        // Laid after it, the converter leads back exactly when the rule says.
        EXPECT_EQ(layCodes(t, {c.code}, Pose{}, c.previous).elements[0].reversed, c.leadsBack);
    }
}

} // namespace
} // namespace pellorin
