// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/vector/PaperSurface.h"
#include "layout/PictureOnPlan.h"
#include "layout/State.h"
#include "view/ZoomToFit.h"

#include <QImage>
#include <optional>

namespace pellorin {

// How the plan looks on paper.
struct PaperLook {
    // The colours of the settings and the window's active track, instead of
    // ink on white.
    bool screenColours = false;
    bool grid = true; // the grid of the settings, when it has one
    // The background picture, drawn when it is placed on the plan.
    QImage picture;
    std::optional<PictureOnPlan> placement;
};

// Ink on white: track outlines dark, lane slots blue, numbers black, the
// room outline in its own dark red.
Colors paperColors();
inline constexpr Rgb paperTextColor = 0;
// The grid in a light grey, under the tracks rather than over them.
inline constexpr Rgb paperGridInk = rgb(190, 190, 190);

// Draws the plan inside `window` (plan cm) on a paper surface that scale()
// maps onto its target: background, grid, the tracks through the piece
// routines, each in the group "track-1" to "track-3", and the room outline.
// Without the area caption; reads the state only.
void drawPlanOnPaper(const State& state, const PaperLook& look, PaperSurface& surface,
                     const PlanBox& window);

} // namespace pellorin
