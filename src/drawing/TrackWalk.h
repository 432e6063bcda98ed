#pragma once

#include "layout/State.h"

#include <string>
#include <vector>

namespace pellorin {

struct Pose {
    float x = 0.0F;
    float y = 0.0F;
    float angle = 0.0F;
};

struct WalkedElement {
    int index = 0;
    std::string code;
    bool drawn = false;  // false for a code without a routine
    Pose pen;            // the pen after the element
    float labelX = 0.0F; // the label anchor (meaningful when drawn)
    float labelY = 0.0F;
};

struct TrackGeometry {
    Pose start;
    std::vector<WalkedElement> elements;
    Pose end;
    float gap = 0.0F;        // distance from the end to the start, cm
    float angleError = 0.0F; // end heading minus start heading, in (-pi, pi]
};

// The pen walk of one track, as the redraw makes it, without drawing anything.
// The pen state of `state` is left as the walk leaves it.
TrackGeometry walkTrack(State& state, int track);

} // namespace pellorin
