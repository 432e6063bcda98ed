#include "layout/Placement.h"

#include "catalogue/Geometry.h"

namespace pellorin {
namespace {

template <typename Apply> void forMovedTracks(State& state, Apply apply) {
    if (!state.layout.allTracks) {
        if (state.layout.hasActiveTrack()) {
            apply(static_cast<std::size_t>(state.layout.activeTrack));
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
    if (result > static_cast<float>(2.0 * geo.PI)) {
        result = static_cast<float>(static_cast<double>(result) - 2.0 * geo.PI);
    }
    return result;
}

float turnedDown(float angle, double step) {
    auto result = static_cast<float>(static_cast<double>(angle) - step);
    if (result < 0.0F) {
        result = static_cast<float>(static_cast<double>(result) + 2.0 * geo.PI);
    }
    return result;
}

} // namespace

void shiftX(State& state, const float& d) {
    forMovedTracks(state, [&](std::size_t t) { state.layout.startX[t] -= d; });
}

void shiftY(State& state, const float& d) {
    forMovedTracks(state, [&](std::size_t t) { state.layout.startY[t] -= d; });
}

void moveTrack(State& state, Move move) {
    const float w = geo.trackWidth;
    const float minusW = -w;
    switch (move) {
    case Move::Left:
        shiftX(state, w);
        break;
    case Move::Right:
        shiftX(state, minusW);
        break;
    case Move::Up:
        shiftY(state, minusW);
        break;
    case Move::Down:
        shiftY(state, w);
        break;
    case Move::UpLeft:
        shiftX(state, w);
        shiftY(state, minusW);
        break;
    case Move::UpRight:
        shiftX(state, minusW);
        shiftY(state, minusW);
        break;
    case Move::DownLeft:
        shiftX(state, w);
        shiftY(state, w);
        break;
    case Move::DownRight:
        shiftX(state, minusW);
        shiftY(state, w);
        break;
    }
}

void rotateLeft(State& state) {
    if (state.layout.allTracks) {
        state.view.roomAngle = turnedUp(state.view.roomAngle, geo.PI / 32.0);
    } else if (state.layout.hasActiveTrack()) {
        float& a = state.layout.startAngle[static_cast<std::size_t>(state.layout.activeTrack)];
        a = turnedUp(a, geo.PI / 16.0);
    }
}

void rotateRight(State& state) {
    if (state.layout.allTracks) {
        state.view.roomAngle = turnedDown(state.view.roomAngle, geo.PI / 32.0);
    } else if (state.layout.hasActiveTrack()) {
        float& a = state.layout.startAngle[static_cast<std::size_t>(state.layout.activeTrack)];
        a = turnedDown(a, geo.PI / 16.0);
    }
}

} // namespace pellorin
