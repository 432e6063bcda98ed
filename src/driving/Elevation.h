// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <vector>

namespace pellorin {

// A track's heights along its length, as the elevation profile shows them.
// Distances are cm along the track, the mean of its two lanes.
struct ProfileJoint {
    double at = 0.0;
    float height = 0.0F;
    int element = -1; // the element that ends here; -1 for the start
};

// A piece that climbs or falls.
struct ProfileRamp {
    int element = 0;
    double from = 0.0; // where it starts and ends along the track
    double to = 0.0;
    double percent = 0.0;
    bool steep = false; // more than its system allows
};

// Where the track passes over a piece below it.
struct ProfileBridge {
    int element = 0;
    double at = 0.0; // the middle of the upper piece, along the track
    float height = 0.0F;
    int otherTrack = 0;
    int otherElement = 0;
    float clearance = 0.0F; // between the two track surfaces there, cm
    bool enough = true;     // at least the clearance of their systems
};

struct TrackProfile {
    int track = 0;
    double length = 0.0;
    std::vector<ProfileJoint> joints; // the start first
    std::vector<ProfileRamp> ramps;
    std::vector<ProfileBridge> bridges; // one per piece that passes over another
    float highest = 0.0F;
};

// One profile for each track that has elements, in track order.
std::vector<TrackProfile> elevationProfiles(const PieceTable& table, const Document& document);

} // namespace pellorin
