#pragma once

#include "drawing/Surface.h"
#include "layout/State.h"
#include "layout/Transforms.h"

#include <array>
#include <optional>

namespace pellorin {

// What the window applies after a redraw. While "All" is selected the
// controls keep their state and controlsUpdated is false.
struct RedrawResult {
    bool controlsUpdated = false;
    // Nothing when there is no current element: the entries keep their state.
    std::optional<std::array<bool, modifyEntryCount>> modifyTrackEnabled;
    int selectedRow = -1; // the element list's row to select, -1 for none
    std::array<bool, pieceButtonCount> pieceButtonsWithStock{};
    bool deleteEnabled = false;
};

// Rebuilds the whole picture from the model: view, grid, area caption,
// availability, the inactive tracks, the active one on top, the room.
RedrawResult redraw_Track(State& state, Surface& surface);

// Draws one track from its start point.
void drawParts(State& state, Surface& surface, int track);

} // namespace pellorin
