// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/State.h"
#include "layout/TrackLaying.h"

#include <functional>
#include <string>

namespace pellorin::ui {

// Whether the active track closes on itself, for the status bar:
// "Track 1: closed" or "Track 1: open, gap 12.4 cm, heading off by 45.0°", in
// the display units. While "All" is selected, every track in one line:
// "Track 1: closed · Track 2: open, gap 3.1 cm, 22.5° · Track 3: empty".
// The walks of the tracks come from walkOf, which the window keeps.
using WalkOf = std::function<const LaidTrack&(int track)>;
std::string closureStatusText(const State& state, const WalkOf& walkOf);

} // namespace pellorin::ui
