#pragma once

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

// Every value must be above 0 and at most this; beyond it the model stops
// saying anything about a toy car.
inline constexpr float mostCarValue = 1000.0F;

inline bool validCarValue(float v) {
    return v > 0.0F && v <= mostCarValue; // false for NaN too
}

} // namespace pellorin
