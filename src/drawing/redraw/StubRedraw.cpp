// Placeholder until the redraw pipeline lands.
#include "drawing/redraw/Redraw.h"

#include "layout/Availability.h"
#include "view/ViewControl.h"

namespace pellorin {

// Applies the view and recounts availability on a cleared surface, without drawing a piece.
// modifyTrackEnabled is left empty, so those entries keep their state.
RedrawResult redraw_Track(State& state, Surface& surface) {
    surface.clear();
    applyView(state.view, surface);
    recountAvailability(state);
    RedrawResult r;
    r.controlsUpdated = !state.layout.allTracks;
    if (r.controlsUpdated) {
        const auto a = static_cast<std::size_t>(state.layout.activeTrack);
        r.selectedRow = state.layout.trackCursor[a];
        r.pieceButtonsWithStock = pieceButtonsWithStock(state.catalogue);
        // A last index of -1 means an empty track, with nothing to delete.
        r.deleteEnabled = state.layout.trackLast[a] != -1;
    }
    return r;
}

void drawParts(State&, Surface&, int) {}

} // namespace pellorin
