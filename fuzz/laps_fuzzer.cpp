// SPDX-License-Identifier: GPL-3.0-or-later
// Any car, whatever its four values (NaN, infinities, 0 and the smallest
// numbers included), on any settings and track file: the lap times end,
// and a lap is either timed, in seconds a stopwatch could show, or says
// that it is not.
#include "FuzzState.h"
#include "driving/TrackLaps.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace pellorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t carBytes = 4 * sizeof(float);
    if (size < carBytes) {
        return 0;
    }
    CarSettings car;
    std::memcpy(&car.topSpeed, data, sizeof(float));
    std::memcpy(&car.acceleration, data + 4, sizeof(float));
    std::memcpy(&car.braking, data + 8, sizeof(float));
    std::memcpy(&car.grip, data + 12, sizeof(float));
    const auto state =
        fuzz::startedState({reinterpret_cast<const char*>(data) + carBytes, size - carBytes});
    for (int track = 0; track < trackCount; ++track) {
        const TrackLaps laps = trackLaps(state->catalogue, state->document, track, car);
        const std::string text = lapTimesText(laps);
        if (!laps.timed()) {
            fuzz::require(text.starts_with("No lap time"), "laps", "no time without saying so");
            continue;
        }
        for (const LaneLap& lane : laps.lanes) {
            fuzz::require(std::isfinite(lane.seconds) && lane.seconds > 0.0, "laps", "seconds");
            fuzz::require(std::isfinite(lane.length) && lane.length > 0.0, "laps", "length");
            fuzz::require(std::isfinite(lane.topSpeed) && lane.topSpeed >= 0.0, "laps", "speed");
        }
        fuzz::require(std::isfinite(laps.difference), "laps", "difference");
        fuzz::require(!laps.advice || std::isfinite(laps.differenceAfter), "laps", "advice");
        fuzz::require(text.find("nan") == std::string::npos &&
                          text.find("inf") == std::string::npos &&
                          text.starts_with("Laps: left lane "),
                      "laps", "the text");
    }
    return 0;
}
