/*
 * Repaints the picture from the state and reports what the window's controls should show.
 * redraw_Track lays down the grid and the caption, then has drawParts walk a track's pieces in
 * index order. All tracks share the one pen in the state, so drawParts puts it at the track's
 * start before the first piece.
 */
#include "drawing/redraw/Redraw.h"

#include "drawing/PieceRoutines.h"
#include "layout/Availability.h"
#include "layout/TrackEditing.h"
#include "view/ViewControl.h"

namespace pellorin {

RedrawResult redraw_Track(State& state, Surface& surface) {
    LayoutState& l = state.layout;
    surface.setBackgroundColor(state.colors.colorBackground);
    surface.setFontSize(state.view.fontSize);
    surface.clear();
    applyView(state.view, surface);
    draw_Grid(state.view, surface);
    writeAreaCaption(state.view, surface, areaCaption(state.view));
    recountAvailability(state);
    for (int t = 0; t < trackCount; ++t) {
        if (t != l.activeTrack) {
            drawParts(state, surface, t);
        }
    }
    // The active track goes on top of the others.
    if (!l.allTracks && l.hasActiveTrack()) {
        drawParts(state, surface, l.activeTrack);
    }
    draw_Room(state.view, surface);

    RedrawResult r;
    if (l.allTracks || !l.hasActiveTrack()) {
        return r;
    }
    r.controlsUpdated = true;
    const int a = l.activeTrack;
    const int k = l.cursor(a);
    // A cursor of -1 has no piece whose code could be looked up, so modifyTrackEnabled stays
    // empty.
    if (k > -1) {
        r.modifyTrackEnabled = modifyTrackAvailability(l.code(a, k));
    }
    r.selectedRow = k;
    r.pieceButtonsWithStock = pieceButtonsWithStock(state.catalogue);
    // The last index is -1 for an empty track; with a single piece it is 0 and deleting is
    // enabled.
    r.deleteEnabled = l.last(a) != -1;
    return r;
}

void drawParts(State& state, Surface& surface, int track) {
    // The number indexes the colour table below, so one out of range draws nothing.
    if (track < 0 || track >= trackCount) {
        return;
    }
    const LayoutState& l = state.layout;
    PenState& pen = state.pen;
    putPenAtStart(state, track);
    const bool active = track == l.activeTrack;
    for (int i = 0; i <= l.last(track); ++i) {
        if (!active) {
            pen.penColor = state.colors.colorInactive;
        } else if (i == l.cursor(track)) {
            pen.penColor = state.colors.colorActive;
        } else {
            pen.penColor =
                l.trackColor[static_cast<std::size_t>(track)][static_cast<std::size_t>(i)];
        }
        // A code without a routine is passed over; the next piece starts
        // where the previous one ended and keeps its own number.
        drawPiece(state, surface, l.code(track, i), static_cast<std::int16_t>(i), track);
    }
}

} // namespace pellorin
