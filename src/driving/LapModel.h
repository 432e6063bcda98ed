// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/CarSettings.h"

#include <cstddef>
#include <vector>

namespace pellorin {

// The lap-time model. A lane is a path of straights and arcs, each arc at
// the radius of its lane slot. The car is a point mass with a top speed,
// an acceleration, a braking rate and a sideways grip limit, so that in an
// arc of radius r it goes no faster than sqrt(grip * r). A forward pass
// (speeding up from each limit at the acceleration) and a backward pass
// (slowing down into each limit at the braking rate) give the speed at each
// joint; within a segment the car speeds up, holds its limit and brakes,
// and the time is the integral of 1 / speed, worked out in closed form.

struct LaneSegment {
    double length = 0.0; // m
    double radius = 0.0; // m, 0 for a straight
};

struct LaneRun {
    double seconds = 0.0;
    double topSpeed = 0.0; // m/s, the fastest it gets
};

// From a standstill at the start to a standstill at the end.
LaneRun runFromStandstill(const std::vector<LaneSegment>& path, const CarSettings& car);

// Lap after lap round a closed path: the first `lapSegments` segments of
// `cycle` are one lap, the path repeats after the whole cycle (two laps when
// the lanes swap an odd number of times). The car comes round at the speed
// it left with.
LaneRun lapOfLoop(const std::vector<LaneSegment>& cycle, std::size_t lapSegments,
                  const CarSettings& car);

// The steady time of each segment of the cycle, lap after lap.
std::vector<double> loopSegmentTimes(const std::vector<LaneSegment>& cycle, const CarSettings& car);

} // namespace pellorin
