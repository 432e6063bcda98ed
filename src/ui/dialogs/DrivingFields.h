// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/CarSettings.h"

#include <array>
#include <string>

namespace pellorin::ui {

// The Driving dialog's four fields: top speed, acceleration, braking, grip.
using DrivingFieldsText = std::array<std::string, 4>;

DrivingFieldsText drivingFieldsText(const CarSettings& car);

struct DrivingFieldsOutcome {
    CarSettings car;
    std::string error; // the first field refused, empty when all are good
    bool ok() const { return error.empty(); }
};

// Every field must be a number in its carValueRanges entry; the first that
// is not gives the message and nothing is taken.
DrivingFieldsOutcome readDrivingFields(const DrivingFieldsText& text, const CarSettings& current);

// The dialog's help: the model and its units.
std::string drivingHelpText();

} // namespace pellorin::ui
