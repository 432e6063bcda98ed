// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/PlanStatus.h"

namespace pellorin::ui {

// Only the first overlap of the report is added, so the text stays short; without overlaps it is
// the closure text alone.
std::string planStatusText(const State& state, const OverlapReport& overlaps,
                           const WalkOf& walkOf) {
    std::string text = closureStatusText(state, walkOf);
    if (!overlaps.overlaps.empty()) {
        text += " \u00B7 " + overlapText(overlaps.overlaps.front());
    }
    return text;
}

} // namespace pellorin::ui
