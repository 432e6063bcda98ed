// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Room.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// The room outline as the track file and the settings file both store it
// under "[Room]": a count line (" 4 "), one fixed-column line per point and
// the angle.

inline constexpr std::string_view roomHeader = "[Room]";

// The columns of a room point line: x in 1-10, y in 11-20, the Line flag in 21-25.
struct RoomColumns {
    std::size_t first;
    std::size_t width;
};
inline constexpr std::array<RoomColumns, 3> roomPointColumns{{{0, 10}, {10, 10}, {20, 5}}};

// The text of one field (0 x, 1 y, 2 Line flag) of a room point line; empty
// where the line ends before it.
std::string_view roomPointField(std::string_view line, std::size_t field);

// One field as the writers put it: the value as numberText writes it, with a
// leading space for values of 0 or more, right-aligned and cut to the width
// from the right.
std::string roomField(std::int16_t value, std::size_t width);

// The count line, the point lines and the angle line of room; a count outside
// 0..20 is taken as the nearest of them.
std::vector<std::string> roomLines(const Room& room);

} // namespace pellorin
