#include "ui/mainwindow/PlanStatus.h"

#include "driving/OverlapCheck.h"
#include "ui/mainwindow/ClosureStatus.h"

namespace pellorin::ui {

std::string planStatusText(const State& state) {
    std::string text = closureStatusText(state);
    const OverlapReport overlaps = findOverlaps(state.catalogue, state.document);
    if (!overlaps.overlaps.empty()) {
        text += " \u00B7 " + overlapText(overlaps.overlaps.front());
    }
    return text;
}

} // namespace pellorin::ui
