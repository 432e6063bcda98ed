// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PaperPlan.h"
#include "drawing/RecordingSurface.h"

#include <array>
#include <vector>

namespace pellorin {

// The plan drawn on paper for many windows, as the tiles of a full-size plan
// need it: the tracks and the room are laid out once, and each window gets
// its background and grid and what was laid out, as drawPlanOnPaper draws
// it. The surface passes over what lies outside its target.
class PaperPlanDrawing {
public:
    // Reads the state now; it may change or go afterwards.
    PaperPlanDrawing(const State& state, const PaperLook& look);

    void draw(PaperSurface& surface, const PlanBox& window) const;

private:
    ViewState view_;
    Rgb background_ = 0;
    PaperLook look_;
    // Each track, in the order drawn, with its number; then the room.
    std::vector<std::pair<int, std::vector<SurfaceOp>>> tracks_;
    std::vector<SurfaceOp> room_;
};

} // namespace pellorin
