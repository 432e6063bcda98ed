// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"

#include <array>
#include <cstdint>

namespace pellorin {

inline constexpr std::int16_t allTracksIndex = 3;

// Which track and element the user works on. Part of the session, not of the
// document, but every undo step restores the selection it was made with.
struct Selection {
    std::array<std::int16_t, trackCount> trackCursor{-1, -1, -1};
    std::int16_t activeTrack = 0; // 3 while "All" is selected
    bool allTracks = false;
    bool insertMode = false;

    std::int16_t cursor(int track) const { return trackCursor[static_cast<std::size_t>(track)]; }
    bool hasActiveTrack() const { return activeTrack >= 0 && activeTrack < trackCount; }
    // A single track is chosen, so pieces can be added to it.
    bool editable() const { return hasActiveTrack() && !allTracks; }

    bool operator==(const Selection&) const = default;
};

} // namespace pellorin
