#pragma once

#include "layout/Room.h"

#include <array>
#include <cstdint>
#include <string>

namespace pellorin {

inline constexpr int trackCount = 3;
inline constexpr int maxElements = 501; // indices 0..500

// What a track file keeps of a circuit and what an undo step restores: the
// three tracks' piece codes and start points, and the room outline. The view
// the file also records belongs to the session.
struct Document {
    std::array<std::array<std::string, maxElements>, trackCount> trackCode{};
    std::array<std::int16_t, trackCount> trackLast{-1, -1, -1};
    std::array<float, trackCount> startX{};
    std::array<float, trackCount> startY{};
    std::array<float, trackCount> startAngle{};
    Room room;

    const std::string& code(int track, int index) const {
        return trackCode[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    std::string& code(int track, int index) {
        return trackCode[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    std::int16_t last(int track) const { return trackLast[static_cast<std::size_t>(track)]; }
    bool empty() const { return trackLast[0] < 0 && trackLast[1] < 0 && trackLast[2] < 0; }

    bool operator==(const Document&) const = default;
};

} // namespace pellorin
