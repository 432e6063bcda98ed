// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Placement.h"

#include <numbers>

namespace pellorin {
namespace {

// Moves and turns start points for the active track, or for the whole plan when all tracks are
// selected. moveTrack turns a direction into one or two calls of shiftX and shiftY, and both reach
// the tracks through forMovedTracks. The two rotate functions choose for themselves: with all
// tracks selected they turn the room outline, by half the step, and leave the start angles alone.
template <typename Apply> void forMovedTracks(const Selection& selection, Apply apply) {
    if (!selection.allTracks) {
        if (selection.hasActiveTrack()) {
            apply(static_cast<std::size_t>(selection.activeTrack));
        }
        return;
    }
    for (std::size_t t = 0; t < trackCount; ++t) {
        apply(t);
    }
}

// The sum in double precision, stored as a 32-bit float, with one turn
// removed or added when it leaves 0 .. 2*PI.
float turnedUp(float angle, double step) {
    auto result = static_cast<float>(static_cast<double>(angle) + step);
    // The test is on the value already narrowed to float, the one that gets stored. One turn is
    // enough for a small step from an angle in range: 6.2 plus PI/16 gives 6.396, stored as 0.113.
    if (result > static_cast<float>(2.0 * std::numbers::pi)) {
        result = static_cast<float>(static_cast<double>(result) - 2.0 * std::numbers::pi);
    }
    return result;
}

float turnedDown(float angle, double step) {
    auto result = static_cast<float>(static_cast<double>(angle) - step);
    // The mirror case: 0.1 minus PI/16 gives -0.096, stored as 6.187.
    if (result < 0.0F) {
        result = static_cast<float>(static_cast<double>(result) + 2.0 * std::numbers::pi);
    }
    return result;
}

} // namespace

void shiftX(Document& document, const Selection& selection, const float& d) {
    forMovedTracks(selection, [&](std::size_t t) { document.startX[t] -= d; });
}

void shiftY(Document& document, const Selection& selection, const float& d) {
    forMovedTracks(selection, [&](std::size_t t) { document.startY[t] -= d; });
}

// The shifts subtract their argument, so the signs look reversed: Left passes +15.5 and startX
// falls by 15.5, while Up passes -15.5 and startY grows.
void moveTrack(Document& document, const Selection& selection, Move move) {
    const float w = trackSpacing;
    const float minusW = -w;
    switch (move) {
    case Move::Left:
        shiftX(document, selection, w);
        break;
    case Move::Right:
        shiftX(document, selection, minusW);
        break;
    case Move::Up:
        shiftY(document, selection, minusW);
        break;
    case Move::Down:
        shiftY(document, selection, w);
        break;
    case Move::UpLeft:
        shiftX(document, selection, w);
        shiftY(document, selection, minusW);
        break;
    case Move::UpRight:
        shiftX(document, selection, minusW);
        shiftY(document, selection, minusW);
        break;
    case Move::DownLeft:
        shiftX(document, selection, w);
        shiftY(document, selection, w);
        break;
    case Move::DownRight:
        shiftX(document, selection, minusW);
        shiftY(document, selection, w);
        break;
    }
}

void rotateLeft(Document& document, const Selection& selection) {
    // allTracks is tested first because activeTrack is then 3, which is no index into startAngle.
    if (selection.allTracks) {
        document.room.roomAngle = turnedUp(document.room.roomAngle, std::numbers::pi / 32.0);
    } else if (selection.hasActiveTrack()) {
        float& a = document.startAngle[static_cast<std::size_t>(selection.activeTrack)];
        a = turnedUp(a, std::numbers::pi / 16.0);
    }
}

void rotateRight(Document& document, const Selection& selection) {
    if (selection.allTracks) {
        document.room.roomAngle = turnedDown(document.room.roomAngle, std::numbers::pi / 32.0);
    } else if (selection.hasActiveTrack()) {
        float& a = document.startAngle[static_cast<std::size_t>(selection.activeTrack)];
        a = turnedDown(a, std::numbers::pi / 16.0);
    }
}

} // namespace pellorin
