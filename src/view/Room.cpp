// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/GridAndRoom.h"

#include <algorithm>
#include <cmath>

namespace pellorin {

namespace {

// Strokes the room outline as a polyline over points 1 to the room's count, each turned about the
// origin first. A point's flag governs the edge that arrives at it from the point before, and
// point 1's flag governs the closing edge.
constexpr Rgb roomColor = rgb(128, 0, 0);

struct Shown {
    double x;
    double y;
};

} // namespace

void draw_Room(const Room& room, Surface& surface) {
    const double c = std::cos(static_cast<double>(room.roomAngle));
    const double s = std::sin(static_cast<double>(room.roomAngle));
    // The outline turns clockwise by the room angle about the origin.
    const auto shown = [&](int i) {
        const auto& p = room.roomPoints[static_cast<std::size_t>(i)];
        const double x = p[0];
        const double y = p[1];
        // At a quarter turn c is 0 and s is 1, so (100, 0) lands on (0, -100).
        return Shown{x * c + y * s, -x * s + y * c};
    };
    const auto lineFlag = [&](int i) { return room.roomPoints[static_cast<std::size_t>(i)][2]; };
    const auto stroke = [&](Shown a, Shown b) {
        surface.line(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                     static_cast<float>(b.y), roomColor);
    };

    const double count = room.roomPointCount;
    // Testing and capping in double keeps NaN and oversized counts out of the integer cast; 4.7
    // gives 4, anything below 2 gives 1.
    const int last =
        count >= 2.0
            ? static_cast<int>(std::min(std::floor(count), static_cast<double>(maxRoomPoints)))
            : 1;
    Shown prev = shown(1);
    for (int i = 2; i <= last; ++i) {
        const Shown cur = shown(i);
        // A point without the flag starts a new stroke.
        if (lineFlag(i) == 1) {
            stroke(cur, prev);
        }
        prev = cur;
    }
    if (lineFlag(1) == 1) {
        stroke(shown(1), prev);
    }
}

} // namespace pellorin
