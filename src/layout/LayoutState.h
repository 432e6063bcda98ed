/*
 * Keeps three tracks in fixed-size arrays, with separate indices saying how far each is filled and
 * which element is current. The accessors take int indices and convert them for the arrays without
 * a range check, so callers compare with last() first.
 */
#pragma once

#include "layout/Rgb.h"

#include <array>
#include <cstdint>
#include <string>

namespace pellorin {

inline constexpr int trackCount = 3;
inline constexpr int maxElements = 501; // indices 0..500
inline constexpr std::int16_t allTracksIndex = 3;

// The three tracks: piece codes, availability colours, cursors and start points.
struct LayoutState {
    std::array<std::array<std::string, maxElements>, trackCount> trackCode{};
    std::array<std::array<Rgb, maxElements>, trackCount> trackColor{};
    // An index, not a count: -1 means no slot is in use.
    std::array<std::int16_t, trackCount> trackLast{-1, -1, -1};
    std::array<std::int16_t, trackCount> trackCursor{-1, -1, -1};
    std::int16_t activeTrack = 0; // 3 while "All" is selected
    bool allTracks = false;
    bool insertMode = false;
    std::array<float, trackCount> startX{};
    std::array<float, trackCount> startY{};
    std::array<float, trackCount> startAngle{};
    bool dataChanged = false;

    // The index must be 0 or more: -1, as last() gives for an empty track, would turn into a huge
    // unsigned index.
    const std::string& code(int track, int index) const {
        return trackCode[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    std::string& code(int track, int index) {
        return trackCode[static_cast<std::size_t>(track)][static_cast<std::size_t>(index)];
    }
    std::int16_t last(int track) const { return trackLast[static_cast<std::size_t>(track)]; }
    std::int16_t cursor(int track) const { return trackCursor[static_cast<std::size_t>(track)]; }
    // False for allTracksIndex, so activeTrack may index the per-track arrays only when this is
    // true.
    bool hasActiveTrack() const { return activeTrack >= 0 && activeTrack < trackCount; }
};

} // namespace pellorin
