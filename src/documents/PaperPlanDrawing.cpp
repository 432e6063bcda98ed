// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PaperPlanDrawing.h"

#include "layout/Availability.h"
#include "redraw/Redraw.h"
#include "view/GridAndRoom.h"

#include <string>

namespace pellorin {
namespace {

// Plays back what the track and room routines draw.
void replay(const std::vector<SurfaceOp>& ops, Surface& surface) {
    using Kind = SurfaceOp::Kind;
    // The order of the recording has to be kept: a text op carries only its string, so its colour,
    // size and place come from the TextColor, FontSize and Point ops played before it.
    for (const SurfaceOp& o : ops) {
        switch (o.kind) {
        case Kind::BackgroundColor:
            surface.setBackgroundColor(o.color);
            break;
        case Kind::TextColor:
            surface.setTextColor(o.color);
            break;
        case Kind::FontSize:
            surface.setFontSize(o.size);
            break;
        case Kind::Line:
            surface.line(o.x1, o.y1, o.x2, o.y2, o.color);
            break;
        case Kind::Circle:
            surface.circle(o.x1, o.y1, o.r, o.color, o.angles, o.aspect);
            break;
        case Kind::Point:
            surface.point(o.x1, o.y1);
            break;
        case Kind::Text:
            surface.text(o.text);
            break;
        case Kind::Scale:
            surface.scale(o.x1, o.y1, o.x2, o.y2);
            break;
        case Kind::Clear:
            surface.clear();
            break;
        case Kind::BackgroundPicture:
            // Not drawn by these routines, and not kept in a recording.
            break;
        }
    }
}

} // namespace

PaperPlanDrawing::PaperPlanDrawing(const State& state, const PaperLook& look)
    : view_(state.session.view), look_(look) {
    // Works on a copy, so that the ink colours and the cleared cursors never reach the caller's
    // state.
    State paper = state;
    if (!look.screenColours) {
        paper.colors = paperColors();
        // One ink for every track: nothing is current or set apart.
        paper.session.selection.trackCursor.fill(-1);
    }
    // Read after the colours may have been replaced, so it is white paper or the screen's
    // background to match the tracks.
    background_ = paper.colors.colorBackground;
    if (!look.grid) {
        view_.gridType = 0;
    }
    const Selection& selection = paper.session.selection;
    const Availability shown =
        availability(paper.catalogue, paper.stock, paper.document, paper.colors);
    // Each track gets a recording of its own, which lets draw() put it in a separate named group.
    const auto layOut = [&](int t) {
        RecordingSurface recording;
        drawParts(paper, shown, recording, t);
        tracks_.emplace_back(t, recording.ops());
    };
    // The other tracks are laid out before the active one, which then lies on top where they
    // cross: with activeTrack 1 of three tracks, tracks_ holds 0, 2, 1.
    for (int t = 0; t < trackCount; ++t) {
        if (t != selection.activeTrack) {
            layOut(t);
        }
    }
    if (!selection.allTracks && selection.hasActiveTrack()) {
        layOut(selection.activeTrack);
    }
    RecordingSurface room;
    draw_Room(paper.document.room, room);
    room_ = room.ops();
}

// Changes nothing in the object, so it can be called for one window after another; the window goes
// into a local copy of the view.
void PaperPlanDrawing::draw(PaperSurface& surface, const PlanBox& window) const {
    ViewState view = view_;
    view.viewLeft = static_cast<float>(window.left);
    view.viewRight = static_cast<float>(window.right);
    view.viewTop = static_cast<float>(window.top);
    view.viewBottom = static_cast<float>(window.bottom);

    surface.setGridInk(look_.screenColours ? std::nullopt : std::optional<Rgb>(paperGridInk));
    surface.setBackgroundColor(background_);
    surface.setTextColor(paperTextColor);
    surface.setFontSize(view.fontSize);
    surface.setBackgroundPicture(look_.placement ? look_.picture : QImage());
    surface.setBackgroundPlacement(look_.placement);
    // The scale is set before the grid and the replayed ops, whose coordinates are all in plan
    // centimetres.
    surface.scale(view.viewLeft, view.viewTop, view.viewRight, view.viewBottom);
    surface.clear();
    // The grid goes first so that the tracks cover it, and the room outline goes last.
    draw_Grid(view, surface);
    for (const auto& [t, ops] : tracks_) {
        // Tracks count from 0 here and from 1 in the group names: t = 0 opens "track-1".
        surface.beginGroup("track-" + std::to_string(t + 1));
        replay(ops, surface);
        surface.endGroup();
    }
    replay(room_, surface);
}

} // namespace pellorin
