#include "ui/mainwindow/PlanStatus.h"

#include "ui/mainwindow/ClosureStatus.h"

namespace pellorin::ui {

std::string planStatusText(const State& state, const OverlapReport& overlaps) {
    std::string text = closureStatusText(state);
    if (!overlaps.overlaps.empty()) {
        text += " \u00B7 " + overlapText(overlaps.overlaps.front());
    }
    return text;
}

} // namespace pellorin::ui
