#pragma once

#include "layout/State.h"

#include <string>

namespace pellorin::ui {

// Whether the active track closes on itself, for the status bar:
// "Track 1: closed" or "Track 1: open, gap 12.4 cm, heading off by 45.0°", in
// the display units. Empty while "All" is selected.
std::string closureStatusText(const State& state);

} // namespace pellorin::ui
