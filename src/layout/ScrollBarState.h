// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace pellorin {

// The model of a scroll bar: the track file stores its range and value.
struct ScrollBarState {
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    std::int16_t value = 0;
    std::int16_t smallChange = 1;
    std::int16_t largeChange = 1;

    bool operator==(const ScrollBarState&) const = default;
};

} // namespace pellorin
