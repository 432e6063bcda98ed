// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/ViewState.h"

#include <optional>

namespace pellorin {

// A rectangle of the plan in centimetres, y up.
struct PlanBox {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

// Everything the redraw draws of the layout: every piece's outline and rails
// on all three tracks, and the room outline. Nothing for an empty layout.
std::optional<PlanBox> layoutBounds(const PieceTable& catalogue, const Document& document);
// The same without the room outline: nothing while the tracks are empty.
std::optional<PlanBox> piecesBounds(const PieceTable& catalogue, const Document& document);

// The share of the fitted window's width left free on each side of the box.
inline constexpr double fitMargin = 0.1;

// Zoom to Fit: the square window centred on the box (on the whole centimetre
// the scroll bars hold) that shows it with the margin all round, never
// narrower than the zoom-in limit; the bars take the new centre, widening
// their ranges where it lies outside, and their steps and the number font
// follow the width as a zoom does. Without a box the window of a new project.
void fitView(ViewState& view, const std::optional<PlanBox>& box);

} // namespace pellorin
