#pragma once

#include "catalogue/PieceTable.h"
#include "catalogue/Pose.h"
#include "drawing/PenState.h"
#include "layout/Document.h"

#include <string>
#include <vector>

namespace pellorin {

struct WalkedElement {
    int index = 0;
    std::string code;
    bool drawn = false;  // false for a code the catalogue does not know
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

// The pen at the start point and heading of a track, colour 0, label anchor
// on the start point.
PenState penAtStart(const Document& document, int track);

// The pen walk of one track, as the redraw makes it, without drawing anything.
TrackGeometry walkTrack(const PieceTable& catalogue, const Document& document, int track);

// A track closes when its end lies within closedGap of its start and its end
// heading is within closedHeadingDegrees of the start heading.
inline constexpr float closedGap = 0.5F; // cm
inline constexpr double closedHeadingDegrees = 1.0;
double headingErrorDegrees(const TrackGeometry& geometry); // |angleError| in degrees
bool isClosed(const TrackGeometry& geometry);

} // namespace pellorin
