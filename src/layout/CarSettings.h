// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace pellorin {

// The car the lap times are worked out for, in metres and seconds. The
// defaults describe a typical 1:32 car with a traction magnet on plastic
// sectional track: about 4 m/s at full throttle on a long straight, up to
// that speed in well under a second, motor braking a little harder than it
// accelerates, and about 1 g sideways before the guide blade lets go.
struct CarSettings {
    float topSpeed = 4.0F;     // m/s
    float acceleration = 6.0F; // m/s^2
    float braking = 8.0F;      // m/s^2
    float grip = 10.0F;        // m/s^2, the greatest sideways acceleration

    bool operator==(const CarSettings&) const = default;
};

// What each value may be, in the order of CarSettings. The ranges span the
// toy cars the model is about, from a slow beginner's car to a tuned racer
// on magnet track (50 m/s, 10 g); outside them the times describe no car on
// a track, and near 0 they are no times at all.
struct CarValueRange {
    const char* name; // as the Driving dialog names the field
    const char* key;  // in the settings file's [Driving] section
    const char* unit;
    float least;
    float most;

    bool holds(float v) const { return v >= least && v <= most; } // false for NaN
};

inline constexpr std::array<CarValueRange, 4> carValueRanges = {{
    {"Top speed", "TopSpeed", "m/s", 0.5F, 50.0F},
    {"Acceleration", "Acceleration", "m/s\u00B2", 0.5F, 100.0F},
    {"Braking", "Braking", "m/s\u00B2", 0.5F, 100.0F},
    {"Grip", "Grip", "m/s\u00B2", 0.5F, 100.0F},
}};

// The car's values in the order of carValueRanges.
inline std::array<float*, 4> carValues(CarSettings& car) {
    return {&car.topSpeed, &car.acceleration, &car.braking, &car.grip};
}

} // namespace pellorin
