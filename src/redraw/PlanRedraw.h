#pragma once

#include "drawing/Surface.h"
#include "layout/Availability.h"
#include "layout/State.h"

#include <optional>

namespace pellorin {

// redraw_Track for a picture drawn again and again on one surface, as the
// window's plan is: the layer under the active track (the grid, the caption,
// the other tracks) is kept on the surface and comes back from there while
// nothing it shows has changed, so that a click, an edit of the active track
// or an undo of one draws only the active track and the room. The picture is
// the one redraw_Track draws, pixel for pixel.
//
// The layer is kept once it has been drawn twice the same: a scroll or a
// zoom, which changes it every time, pays no copy for nothing. The catalogue
// is taken to keep its shapes, as it does for a whole run.
class PlanRedraw {
public:
    Availability draw(const State& state, Surface& surface);
    // The next draw starts from scratch.
    void forget();

private:
    // What the layer under the active track shows.
    struct Under {
        ViewState view;
        Colors colors;
        bool numbersShown = false;
        int activeTrack = 0;
        Document tracks; // the inactive tracks; the others left empty
        bool operator==(const Under&) const = default;
    };
    static Under underOf(const State& state);

    std::optional<Under> drawn_; // the layer last drawn from scratch
    bool kept_ = false;          // and kept on the surface
};

} // namespace pellorin
