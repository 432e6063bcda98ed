// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DrivingFields.h"

#include "numbers/NumberText.h"

namespace pellorin::ui {
// Converts a car to four texts and back. The way back starts from the current car, checks the
// fields in order against carValueRanges and stops at the first refusal, so the caller gets a
// whole new car or the old one with an error.
DrivingFieldsText drivingFieldsText(const CarSettings& car) {
    return {numberText(car.topSpeed), numberText(car.acceleration), numberText(car.braking),
            numberText(car.grip)};
}

DrivingFieldsOutcome readDrivingFields(const DrivingFieldsText& text, const CarSettings& current) {
    DrivingFieldsOutcome out;
    out.car = current;
    // These pointers lead into out.car, so storing through them fills the result directly.
    const std::array<float*, 4> values = carValues(out.car);
    for (std::size_t k = 0; k < text.size(); ++k) {
        const CarValueRange& range = carValueRanges[k];
        const auto v = strictNumber(text[k]);
        // The 0.0 only gives the cast something to work on; text that is no number is refused by
        // the test on v. The range is checked on the float, the value actually stored.
        const auto f = static_cast<float>(v.value_or(0.0));
        if (!v || !range.holds(f)) {
            out.error = std::string(range.name) + " must be a number from " +
                        plainNumber(range.least) + " to " + plainNumber(range.most) + " " +
                        range.unit + ".";
            // Earlier fields are already written: if the third is refused, the first two hold new
            // values that must be undone.
            out.car = current;
            return out;
        }
        *values[k] = f;
    }
    return out;
}

// The limits are written out in this text, so a change to carValueRanges needs one here too.
std::string drivingHelpText() {
    return "The Driving settings describe the car the lap times in the statistics are worked "
           "out for.\n\n"
           "Top speed is the fastest it goes on a long straight, in m/s. Acceleration and "
           "Braking are how quickly it gains and loses speed, in m/s\u00B2. Grip is the "
           "greatest sideways acceleration before it leaves the slot, in m/s\u00B2: in a lane "
           "of radius r (in m) it goes no faster than the square root of grip times r. Top "
           "speed is from 0.5 to 50 m/s, the others from 0.5 to 100 m/s\u00B2: from a slow "
           "beginner's car to a tuned racer on magnet track.\n\n"
           "Apply uses the values for this session, Save also makes them your defaults in the "
           "settings file, Cancel ignores all changes.";
}

} // namespace pellorin::ui
