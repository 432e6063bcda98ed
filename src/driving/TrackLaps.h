// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/CarSettings.h"
#include "layout/Document.h"

#include <array>
#include <optional>
#include <string>

namespace pellorin {

// One lane's lap: the car starts in the lane at element 0 and changes lanes
// at every change-over section, as the lane lengths count them.
struct LaneLap {
    int lane = 0;          // 0 left, 1 right, seen in the direction of travel
    double length = 0.0;   // cm, the lap's length
    double seconds = 0.0;  // one steady lap
    double topSpeed = 0.0; // m/s, the fastest the car goes in the lap
    // The car never reaches its own top speed in the lap: the corners, and
    // the straights too short between them, limit it; a faster car would
    // lap no quicker.
    bool cornersLimit = false;
};

// The lap times of a track, or why there are none.
struct TrackLaps {
    int track = 0;
    bool empty = false;     // no piece the catalogue knows
    bool open = false;      // the track does not close, so no lap
    bool untimable = false; // the car gives no lap time above 0 s
    std::array<LaneLap, 2> lanes{};
    double carTopSpeed = 0.0; // m/s, of the car timed
    double difference = 0.0; // s, left lane minus right lane
    // Which two straights to replace by change-over sections to bring the
    // lap times closest together; nothing when they are within
    // evenLapTimes, when fewer than two straights could be replaced, or
    // when no pair brings them nearer.
    std::optional<std::string> advice;
    int first = -1;
    int second = -1;
    double differenceAfter = 0.0;

    bool timed() const { return !empty && !open && !untimable; }
};

inline constexpr double evenLapTimes = 0.005; // s

// Lap times of `track` for `car`; the advice is looked for only when asked.
TrackLaps trackLaps(const PieceTable& table, const Document& document, int track,
                    const CarSettings& car, bool advise = true);

// "Laps: left lane 2.345 s, right lane 2.351 s, 0.006 s apart." with what
// limits the lap where the corners do, and the advice after it; or why
// there is no time.
std::string lapTimesText(const TrackLaps& laps);

} // namespace pellorin
