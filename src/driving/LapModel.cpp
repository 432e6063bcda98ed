// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/LapModel.h"

#include <algorithm>
#include <cmath>

namespace pellorin {
namespace {

// Turns a path of segments into travel times by working from limits to speeds to seconds. Each
// segment first gets a cap of its own, the joints between segments then get speeds that both
// neighbours and the two passes allow, and each segment is timed from its two joint speeds alone.
// A run from standstill pins both ends to zero, while a loop is laid out three times and read from
// the middle copy. Nothing is kept between calls.
struct Limits {
    double top = 0.0;
    double accel = 0.0;
    double brake = 0.0;
    double grip = 0.0;
};

Limits limitsOf(const CarSettings& car) {
    return {car.topSpeed, car.acceleration, car.braking, car.grip};
}

// A radius of 0 marks a straight, so it must not reach the square root: that would give a cap of
// 0, and the held stretch is later divided by the cap. With grip 10, a radius of 0.4 gives 2 m/s.
double capOf(const LaneSegment& s, const Limits& k) {
    return s.radius > 0.0 ? std::min(k.top, std::sqrt(k.grip * s.radius)) : k.top;
}

struct SegmentRun {
    double seconds = 0.0;
    double peak = 0.0;
};

// Speed up from `in` at the acceleration, hold the cap, brake to `out`.
SegmentRun segmentRun(double length, double cap, double in, double out, const Limits& k) {
    // Returning here also keeps a negative length away from std::clamp, whose upper bound must not
    // lie below its lower one.
    if (length <= 0.0) {
        return {0.0, std::max(in, out)};
    }
    // The distance at which the speeding-up curve meets the braking curve. With in and out 0, both
    // rates 1 and length 4, it is 8 / 4 = 2, so the peak is 2 and the time 2 + 2 = 4 s.
    const double meet =
        (out * out - in * in + 2.0 * k.brake * length) / (2.0 * (k.accel + k.brake));
    const double peakSquared = in * in + 2.0 * k.accel * std::clamp(meet, 0.0, length);
    const double peak = std::sqrt(std::max(peakSquared, 0.0));
    if (peak <= cap) {
        return {std::max(peak - in, 0.0) / k.accel + std::max(peak - out, 0.0) / k.brake, peak};
    }
    // The peak would pass the cap, so the segment splits in three. The same segment with a cap of
    // 1 rises over 0.5, falls over 0.5 and holds for 3, which takes 1 + 1 + 3 = 5 s.
    const double rising = (cap * cap - in * in) / (2.0 * k.accel);
    const double falling = (cap * cap - out * out) / (2.0 * k.brake);
    const double held = std::max(length - rising - falling, 0.0);
    return {std::max(cap - in, 0.0) / k.accel + std::max(cap - out, 0.0) / k.brake + held / cap,
            cap};
}

// The speed at each joint (path.size() + 1 of them), `first` and `last`
// being the most the ends allow.
std::vector<double> jointSpeeds(const std::vector<LaneSegment>& path,
                                const std::vector<double>& cap, double first, double last,
                                const Limits& k) {
    const std::size_t n = path.size();
    std::vector<double> v(n + 1);
    // Needs at least one segment, which the public functions ensure by returning early on an empty
    // path.
    v[0] = std::min(first, cap[0]);
    for (std::size_t i = 1; i < n; ++i) {
        v[i] = std::min(cap[i - 1], cap[i]);
    }
    v[n] = std::min(last, cap[n - 1]);
    for (std::size_t i = 0; i < n; ++i) {
        v[i + 1] = std::min(v[i + 1], std::sqrt(v[i] * v[i] + 2.0 * k.accel * path[i].length));
    }
    // Runs after the forward pass and only lowers speeds. A joint lowered here still is no slower
    // than the one after it, so the forward limit stays met.
    for (std::size_t i = n; i-- > 0;) {
        v[i] = std::min(v[i], std::sqrt(v[i + 1] * v[i + 1] + 2.0 * k.brake * path[i].length));
    }
    return v;
}

std::vector<SegmentRun> runs(const std::vector<LaneSegment>& path, double first, double last,
                             const Limits& k) {
    std::vector<double> cap(path.size());
    std::transform(path.begin(), path.end(), cap.begin(),
                   [&](const LaneSegment& s) { return capOf(s, k); });
    const std::vector<double> v = jointSpeeds(path, cap, first, last, k);
    std::vector<SegmentRun> out(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        out[i] = segmentRun(path[i].length, cap[i], v[i], v[i + 1], k);
    }
    return out;
}

// The runs of the middle of three copies of the cycle: by then every limit
// that reaches into a lap has been met, so it is the steady lap.
std::vector<SegmentRun> steadyRuns(const std::vector<LaneSegment>& cycle, const Limits& k) {
    std::vector<LaneSegment> three;
    three.reserve(cycle.size() * 3);
    for (int copy = 0; copy < 3; ++copy) {
        three.insert(three.end(), cycle.begin(), cycle.end());
    }
    // Both outer ends get the top speed, so they add no limit below the segments' own caps.
    const std::vector<SegmentRun> all = runs(three, k.top, k.top, k);
    return {all.begin() + static_cast<std::ptrdiff_t>(cycle.size()),
            all.begin() + static_cast<std::ptrdiff_t>(2 * cycle.size())};
}

} // namespace

LaneRun runFromStandstill(const std::vector<LaneSegment>& path, const CarSettings& car) {
    LaneRun r;
    if (path.empty()) {
        return r;
    }
    for (const SegmentRun& s : runs(path, 0.0, 0.0, limitsOf(car))) {
        r.seconds += s.seconds;
        r.topSpeed = std::max(r.topSpeed, s.peak);
    }
    return r;
}

LaneRun lapOfLoop(const std::vector<LaneSegment>& cycle, std::size_t lapSegments,
                  const CarSettings& car) {
    LaneRun r;
    if (cycle.empty()) {
        return r;
    }
    const std::vector<SegmentRun> steady = steadyRuns(cycle, limitsOf(car));
    // Bounded by the cycle's size, so a larger lapSegments adds up the whole cycle once.
    for (std::size_t i = 0; i < std::min(lapSegments, steady.size()); ++i) {
        r.seconds += steady[i].seconds;
        r.topSpeed = std::max(r.topSpeed, steady[i].peak);
    }
    return r;
}

std::vector<double> loopSegmentTimes(const std::vector<LaneSegment>& cycle,
                                     const CarSettings& car) {
    std::vector<double> t;
    if (cycle.empty()) {
        return t;
    }
    for (const SegmentRun& s : steadyRuns(cycle, limitsOf(car))) {
        t.push_back(s.seconds);
    }
    return t;
}

} // namespace pellorin
