#include "redraw/Redraw.h"

#include "drawing/PieceRoutines.h"
#include "layout/TrackLaying.h"
#include "view/GridAndRoom.h"
#include "view/ViewControl.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

namespace {

// The element numbers of one track, each at its piece's label point as a
// blank and the number. One that would run into a number drawn before it on
// the track, as on a row of short pieces, is left out: zooming in brings it
// back. Numbers out of the window are passed to the surface as they are
// (it shows none of them) and keep none in the window out. Where the surface
// cannot tell how large its text is, all are drawn.
class ElementNumbers {
public:
    ElementNumbers(Surface& surface, const ViewState& view)
        : surface_(surface), window_{std::min(view.viewLeft, view.viewRight),
                                     std::min(view.viewBottom, view.viewTop),
                                     std::max(view.viewLeft, view.viewRight),
                                     std::max(view.viewBottom, view.viewTop)} {}

    void draw(float x, float y, int element) {
        surface_.point(x, y);
        const std::string text = " " + std::to_string(element);
        const std::optional<Box> box = boxAt(x, y, text);
        if (box && box->overlaps(window_)) {
            if (std::any_of(drawn_.begin(), drawn_.end(),
                            [&](const Box& d) { return box->overlaps(d); })) {
                return;
            }
            drawn_.push_back(*box);
        }
        surface_.text(text);
    }

private:
    struct Box {
        double left, bottom, right, top;
        bool overlaps(const Box& o) const {
            return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
        }
    };

    // The digits' box, the text's top-left corner at (x, y) with y up: the
    // same for every number of as many digits, so measured once for each.
    std::optional<Box> boxAt(float x, float y, const std::string& text) {
        if (unmeasured_) {
            return std::nullopt;
        }
        if (!blank_) {
            const auto blank = surface_.textSize(" ");
            if (!blank) {
                unmeasured_ = true;
                return std::nullopt;
            }
            blank_ = blank->width;
        }
        auto known = sizes_.find(text.size());
        if (known == sizes_.end()) {
            const auto size = surface_.textSize(text);
            if (!size) {
                unmeasured_ = true;
                return std::nullopt;
            }
            known = sizes_.emplace(text.size(), *size).first;
        }
        const SurfaceSize& size = known->second;
        return Box{double{x} + *blank_, double{y} - size.height, double{x} + size.width, y};
    }

    Surface& surface_;
    Box window_;
    bool unmeasured_ = false;
    std::optional<float> blank_;
    std::map<std::size_t, SurfaceSize> sizes_;
    std::vector<Box> drawn_; // in the window, none overlapping another
};

} // namespace

void drawParts(const State& state, const Availability& availability, Surface& surface, int track,
               const ElementHook& hook) {
    if (track < 0 || track >= trackCount) {
        return;
    }
    const Selection& selection = state.session.selection;
    const Colors& colors = state.colors;
    // The routines draw the pieces; the numbers are placed here, where those
    // already on the track are known.
    const PieceContext context{colors};
    ElementNumbers numbers(surface, state.session.view);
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
        if (state.session.numbersShown && e.laid()) {
            numbers.draw(e.labelX, e.labelY, i);
        }
        if (current) {
            surface.endCurrent();
        }
        if (hook) {
            hook(i, true);
        }
    }
}

} // namespace pellorin
