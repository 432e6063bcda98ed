#include "redraw/PlanRedraw.h"

#include "redraw/Redraw.h"

namespace pellorin {

PlanRedraw::Under PlanRedraw::underOf(const State& state) {
    Under under{state.session.view, state.colors, state.session.numbersShown,
                state.session.selection.activeTrack, Document{}};
    const Document& d = state.document;
    for (int t = 0; t < trackCount; ++t) {
        if (t == under.activeTrack) {
            continue;
        }
        const auto k = static_cast<std::size_t>(t);
        under.tracks.trackLast[k] = d.trackLast[k];
        under.tracks.startX[k] = d.startX[k];
        under.tracks.startY[k] = d.startY[k];
        under.tracks.startAngle[k] = d.startAngle[k];
        for (int i = 0; i <= d.last(t); ++i) {
            under.tracks.code(t, i) = d.code(t, i);
        }
    }
    return under;
}

Availability PlanRedraw::draw(const State& state, Surface& surface) {
    Under under = underOf(state);
    const bool same = drawn_ && *drawn_ == under;
    if (!(same && kept_ && surface.restorePicture())) {
        drawUnderActiveTrack(state, surface);
        // Kept only the second time round: the first may be a passing view.
        kept_ = same && surface.keepPicture();
        drawn_ = std::move(under);
    }
    return drawActiveTrackAndRoom(state, surface);
}

void PlanRedraw::forget() {
    drawn_.reset();
    kept_ = false;
}

} // namespace pellorin
