/*
 * Turns a car's settings into four editable texts and reads such texts back into a checked car.
 * Texts, field names and parsed values share one order (top speed, acceleration, braking, grip),
 * so a position means the same quantity in each array. Reading stops at the first refused field
 * and hands back the current car with the error, so a caller gets four new values or none.
 */
#include "ui/dialogs/DrivingFields.h"

#include "numbers/NumberText.h"
#include "numbers/NumberText.h"

namespace pellorin::ui {
namespace {

constexpr std::array<const char*, 4> fieldNames = {"Top speed", "Acceleration", "Braking", "Grip"};

} // namespace

DrivingFieldsText drivingFieldsText(const CarSettings& car) {
    return {numberText(car.topSpeed), numberText(car.acceleration), numberText(car.braking),
            numberText(car.grip)};
}

DrivingFieldsOutcome readDrivingFields(const DrivingFieldsText& text, const CarSettings& current) {
    DrivingFieldsOutcome out;
    out.car = current;
    std::array<float, 4> values{};
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto v = strictNumber(text[k]);
        // The range is checked on the float that will be stored, so a positive number too small
        // for a float is already 0 here and is refused. The 0.0 for unreadable text only gives the
        // cast a value; the test of v is what refuses it.
        const auto f = static_cast<float>(v.value_or(0.0));
        if (!v || !validCarValue(f)) {
            out.error = std::string(fieldNames[k]) + " must be a number above 0 and at most " +
                        numberText(mostCarValue) + ".";
            out.car = current;
            return out;
        }
        values[k] = f;
    }
    out.car = {values[0], values[1], values[2], values[3]};
    return out;
}

std::string drivingHelpText() {
    return "The Driving settings describe the car the lap times in the statistics are worked "
           "out for.\n\n"
           "Top speed is the fastest it goes on a long straight, in m/s. Acceleration and "
           "Braking are how quickly it gains and loses speed, in m/s\u00B2. Grip is the "
           "greatest sideways acceleration before it leaves the slot, in m/s\u00B2: in a lane "
           "of radius r (in m) it goes no faster than the square root of grip times r.\n\n"
           "Apply uses the values for this session, Save also makes them your defaults in the "
           "settings file, Cancel ignores all changes.";
}

} // namespace pellorin::ui
