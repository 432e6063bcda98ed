#include "redraw/Redraw.h"

#include "drawing/PieceRoutines.h"
#include "layout/TrackLaying.h"
#include "view/GridAndRoom.h"
#include "view/ViewControl.h"

namespace pellorin {

Availability redraw_Track(const State& state, Surface& surface) {
    drawUnderActiveTrack(state, surface);
    const Availability shown =
        availability(state.catalogue, state.stock, state.document, state.colors);
    drawActiveTrackAndRoom(state, shown, surface);
    return shown;
}

void drawUnderActiveTrack(const State& state, Surface& surface) {
    const ViewState& view = state.session.view;
    const Selection& selection = state.session.selection;
    surface.setBackgroundColor(state.colors.colorBackground);
    surface.setFontSize(view.fontSize);
    surface.clear();
    applyView(view, surface);
    draw_Grid(view, surface);
    writeAreaCaption(view, surface, areaCaption(view));
    // The inactive tracks are drawn in one colour: no availability needed.
    const Availability none;
    for (int t = 0; t < trackCount; ++t) {
        if (t != selection.activeTrack) {
            drawParts(state, none, surface, t);
        }
    }
}

void drawActiveTrackAndRoom(const State& state, const Availability& shown, Surface& surface,
                            const ElementHook& hook) {
    const Selection& selection = state.session.selection;
    // The active track goes on top of the others.
    if (!selection.allTracks && selection.hasActiveTrack()) {
        drawParts(state, shown, surface, selection.activeTrack, hook);
    }
    draw_Room(state.document.room, surface);
}

void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const ElementHook& hook) {
    if (track < 0 || track >= trackCount) {
        return;
    }
    const Selection& selection = state.session.selection;
    const Colors& colors = state.colors;
    const PieceContext context{colors, state.session.numbersShown};
    const bool active = track == selection.activeTrack;
    const auto& trackColor = availability.trackColor[static_cast<std::size_t>(track)];
    // A code no system has is passed over; the next piece starts where the
    // previous one ended and keeps its own number.
    for (const LaidElement& e : layTrack(state.catalogue, state.document, track).elements) {
        const int i = e.index;
        const bool current = active && i == selection.cursor(track);
        Rgb color = trackColor[static_cast<std::size_t>(i)];
        if (!active) {
            color = colors.colorInactive;
        } else if (current) {
            color = colors.colorActive;
        }
        if (hook) {
            hook(i, false);
        }
        if (current) {
            surface.beginCurrent();
        }
        drawLaid(e, color, context, surface);
        if (current) {
            surface.endCurrent();
        }
        if (hook) {
            hook(i, true);
        }
    }
}

} // namespace pellorin
