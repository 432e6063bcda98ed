/*
 * Draws a window of the plan on a paper surface from an adjusted copy of the state. Colours, view
 * and grid are settled in the copy first, then handed to the surface, and only then does drawing
 * start. The grid comes first, the tracks over it and the room outline last.
 */
#include "documents/PaperPlan.h"

#include "layout/Availability.h"
#include "redraw/Redraw.h"
#include "view/GridAndRoom.h"

#include <string>

namespace pellorin {

Colors paperColors() {
    Colors c;
    c.colorBackground = rgb(255, 255, 255);
    c.colorInactive = rgb(32, 32, 32);
    // One ink for all four, so these conditions cannot be told apart by colour on paper.
    c.colorOwned = c.colorInactive;
    c.colorNonOwned = c.colorInactive;
    c.colorActive = c.colorInactive;
    c.colorRail = rgb(0, 90, 200);
    return c;
}

void drawPlanOnPaper(const State& state, const PaperLook& look, PaperSurface& surface,
                     const PlanBox& window) {
    State paper = state;
    if (!look.screenColours) {
        paper.colors = paperColors();
        // One ink for every track: nothing is current or set apart.
        paper.session.selection.trackCursor.fill(-1);
    }
    ViewState& view = paper.session.view;
    view.viewLeft = static_cast<float>(window.left);
    view.viewRight = static_cast<float>(window.right);
    view.viewTop = static_cast<float>(window.top);
    view.viewBottom = static_cast<float>(window.bottom);
    // The look can only switch the grid off; otherwise the type from the settings stands.
    if (!look.grid) {
        view.gridType = 0;
    }

    surface.setGridInk(look.screenColours ? std::nullopt : std::optional<Rgb>(paperGridInk));
    surface.setBackgroundColor(paper.colors.colorBackground);
    surface.setTextColor(paperTextColor);
    surface.setFontSize(view.fontSize);
    surface.setBackgroundPicture(look.placement ? look.picture : QImage());
    surface.setBackgroundPlacement(look.placement);
    surface.scale(view.viewLeft, view.viewTop, view.viewRight, view.viewBottom);
    surface.clear();
    draw_Grid(view, surface);

    const Selection& selection = paper.session.selection;
    // Taken after the colours were replaced, and shared by all tracks.
    const Availability shown = availability(paper.catalogue, paper.document, paper.colors);
    const auto drawTrack = [&](int t) {
        surface.beginGroup("track-" + std::to_string(t + 1));
        drawParts(paper, shown, surface, t);
        surface.endGroup();
    };
    // The active track is held back and drawn after the others, so it lies on top where they
    // cross.
    for (int t = 0; t < trackCount; ++t) {
        if (t != selection.activeTrack) {
            drawTrack(t);
        }
    }
    if (!selection.allTracks && selection.hasActiveTrack()) {
        drawTrack(selection.activeTrack);
    }
    draw_Room(paper.document.room, surface);
}

} // namespace pellorin
