// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace pellorin {

inline constexpr int maxRoomPoints = 20; // points 1..20; index 0 is unused

// The outline of the room the circuit stands in, in plan centimetres.
struct Room {
    // [i][0] x cm, [i][1] y cm, [i][2] Line flag (1: draw the segment ending here)
    std::array<std::array<std::int16_t, 3>, maxRoomPoints + 1> roomPoints{};
    float roomPointCount = 0.0F;
    float roomAngle = 0.0F;

    bool operator==(const Room&) const = default;
};

} // namespace pellorin
