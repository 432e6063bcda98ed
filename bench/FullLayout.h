// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"
#include "layout/TrackEditing.h"

#include <cstdint>

namespace pellorin::bench {

// Fills the three tracks with 501 pieces each, drawn from the whole
// catalogue by a fixed sequence from seed, the way a long layout wanders;
// track 1 is chosen afterwards.
inline void fillTracks(State& state, std::uint32_t seed) {
    Selection& s = state.session.selection;
    for (int t = 0; t < trackCount; ++t) {
        selectTrack(s, t);
        for (int i = 0; i < maxElements; ++i) {
            seed = seed * 1103515245U + 12345U;
            const int entry = static_cast<int>((seed >> 16) % 39U);
            addPiece(state.document, s, state.catalogue.entry(entry).code);
        }
    }
    selectTrack(s, 0);
}

// fillTracks with element 250 current on each track, a line grid every 10 cm
// and the element numbers shown: the redraw's busiest everyday case.
inline void fillBusyLayout(State& state) {
    fillTracks(state, 12345);
    state.session.selection.trackCursor = {250, 250, 250};
    state.session.view.gridType = 1;
    state.session.view.gridStep = 10;
    state.session.numbersShown = true;
}

} // namespace pellorin::bench
