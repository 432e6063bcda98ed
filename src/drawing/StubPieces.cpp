// Placeholder until the piece routines land.
#include "drawing/PieceRoutines.h"
#include "drawing/TrackWalk.h"

namespace pellorin {

bool drawPiece(State&, Surface&, std::string_view, std::int16_t, int) {
    return false;
}

// Returns a walk without elements whose end equals its start, so gap and angleError stay 0. The
// track indexes the layout arrays unchecked.
TrackGeometry walkTrack(State& state, int track) {
    TrackGeometry g;
    const auto t = static_cast<std::size_t>(track);
    g.start = {state.layout.startX[t], state.layout.startY[t], state.layout.startAngle[t]};
    g.end = g.start;
    return g;
}

} // namespace pellorin
