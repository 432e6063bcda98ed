// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/LapModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

constexpr double pi = std::numbers::pi;

TEST(LapModel, CircleBelowTopSpeedTakesItsCircumferenceAtTheGripLimit) {
    const CarSettings car{10.0F, 6.0F, 8.0F, 10.0F};
    for (const double r : {0.1, 0.3, 0.6}) {
        std::vector<LaneSegment> circle(8, LaneSegment{2.0 * pi * r / 8.0, r});
        const LaneRun lap = lapOfLoop(circle, circle.size(), car);
        EXPECT_NEAR(lap.seconds, 2.0 * pi * r / std::sqrt(10.0 * r), 1e-9) << r;
        EXPECT_NEAR(lap.topSpeed, std::sqrt(10.0 * r), 1e-9) << r;
    }
}

TEST(LapModel, StraightFromAndToAStandstill) {
    const CarSettings car{4.0F, 6.0F, 8.0F, 10.0F};
    const double a = 6.0, b = 8.0, v = 4.0;
    // Long enough to reach top speed: speed up, hold it, brake.
    const double speedingUp = v * v / (2 * a), braking = v * v / (2 * b);
    const double l = 5.0;
    const LaneRun longRun = runFromStandstill({{2.0, 0.0}, {3.0, 0.0}}, car);
    EXPECT_NEAR(longRun.seconds, v / a + v / b + (l - speedingUp - braking) / v, 1e-9);
    EXPECT_DOUBLE_EQ(longRun.topSpeed, v);
    // Too short for it: the two parabolas meet at sqrt(2 a b l / (a + b)).
    const double s = 0.5;
    const double peak = std::sqrt(2 * a * b * s / (a + b));
    const LaneRun shortRun = runFromStandstill({{0.2, 0.0}, {0.3, 0.0}}, car);
    EXPECT_NEAR(shortRun.seconds, peak / a + peak / b, 1e-9);
    EXPECT_NEAR(shortRun.topSpeed, peak, 1e-9);
}

TEST(LapModel, SlowsDownInTimeForACurveAndLapsRepeat) {
    const CarSettings car{4.0F, 6.0F, 8.0F, 10.0F};
    // A long straight into a tight half circle and back: the car leaves each
    // curve at its limit, reaches top speed and brakes to the limit again.
    const double r = 0.2, l = 3.0;
    const double c = std::sqrt(10.0 * r), v = 4.0;
    const std::vector<LaneSegment> loop = {{l, 0.0}, {pi * r, r}, {l, 0.0}, {pi * r, r}};
    const double straight =
        (v - c) / 6.0 + (v - c) / 8.0 + (l - (v * v - c * c) / 12.0 - (v * v - c * c) / 16.0) / v;
    EXPECT_NEAR(lapOfLoop(loop, loop.size(), car).seconds, 2 * straight + 2 * pi * r / c, 1e-9);
    // Half the cycle is half the lap; segment times add up to it.
    EXPECT_NEAR(lapOfLoop(loop, 2, car).seconds, straight + pi * r / c, 1e-9);
    double sum = 0.0;
    for (const double t : loopSegmentTimes(loop, car)) {
        sum += t;
    }
    EXPECT_NEAR(sum, lapOfLoop(loop, loop.size(), car).seconds, 1e-12);
}

TEST(LapModel, ATighterCurveIsNeverFaster) {
    const CarSettings car;
    double last = 0.0;
    for (const double r : {1.0, 0.6, 0.4, 0.3, 0.2, 0.1, 0.05}) {
        const std::vector<LaneSegment> loop = {
            {1.0, 0.0}, {pi * 0.3, r}, {1.0, 0.0}, {pi * 0.3, r}};
        const double t = lapOfLoop(loop, loop.size(), car).seconds;
        EXPECT_GE(t, last) << r;
        last = t;
    }
}

TEST(LapModel, EmptyPathsTakeNoTime) {
    EXPECT_EQ(runFromStandstill({}, CarSettings{}).seconds, 0.0);
    EXPECT_EQ(lapOfLoop({}, 0, CarSettings{}).seconds, 0.0);
}

} // namespace
} // namespace pellorin
