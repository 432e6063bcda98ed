// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Rgb.h"

namespace pellorin {

// Six colours held by value, each 0 until set; two sets are equal only when all six match.
struct Colors {
    Rgb colorBackground = 0;
    Rgb colorInactive = 0;
    Rgb colorRail = 0;
    Rgb colorOwned = 0;
    Rgb colorNonOwned = 0;
    Rgb colorActive = 0;

    bool operator==(const Colors&) const = default;
};

} // namespace pellorin
