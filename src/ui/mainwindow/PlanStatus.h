// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "driving/OverlapCheck.h"
#include "layout/State.h"
#include "ui/mainwindow/ClosureStatus.h"

#include <string>

namespace pellorin::ui {

// The status bar: whether the tracks close (closureStatusText), then the
// first pair of overlapping pieces when there is one:
// "Track 1: closed · Track 1: element 5 overlaps track 2 element 17".
std::string planStatusText(const State& state, const OverlapReport& overlaps, const WalkOf& walkOf);

} // namespace pellorin::ui
