// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace pellorin {

// A colour as red + 256 * green + 65536 * blue.
using Rgb = std::int32_t;

constexpr Rgb rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
constexpr int redOf(Rgb c) {
    return c & 0xFF;
}
constexpr int greenOf(Rgb c) {
    return (c >> 8) & 0xFF;
}
constexpr int blueOf(Rgb c) {
    return (c >> 16) & 0xFF;
}

} // namespace pellorin
