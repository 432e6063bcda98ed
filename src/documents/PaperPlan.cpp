// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PaperPlan.h"

#include "documents/PaperPlanDrawing.h"

namespace pellorin {

// Supplies colours for paper and passes a plan to PaperPlanDrawing; inactive, owned, non-owned and
// active all share one dark grey, so those states look alike in this palette, and only colorRail
// is blue.
Colors paperColors() {
    Colors c;
    c.colorBackground = rgb(255, 255, 255);
    c.colorInactive = rgb(32, 32, 32);
    c.colorOwned = c.colorInactive;
    c.colorNonOwned = c.colorInactive;
    c.colorActive = c.colorInactive;
    c.colorRail = rgb(0, 90, 200);
    return c;
}

void drawPlanOnPaper(const State& state, const PaperLook& look, PaperSurface& surface,
                     const PlanBox& window) {
    PaperPlanDrawing(state, look).draw(surface, window);
}

} // namespace pellorin
