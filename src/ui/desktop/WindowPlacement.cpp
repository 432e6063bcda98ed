// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop/WindowPlacement.h"

#include <algorithm>

namespace pellorin::ui {
namespace {

// Room left for the window frame, a panel or a dock.
constexpr double heightShare = 0.8;
constexpr double widthShare = 0.9;

} // namespace

QSize firstWindowSize(QSize available, QSize hint, int hintPlanSide) {
    const int besidePlan = hint.width() - hintPlanSide;
    const int belowPlan = hint.height() - hintPlanSide;
    const int side = std::min(static_cast<int>(available.height() * heightShare) - belowPlan,
                              static_cast<int>(available.width() * widthShare) - besidePlan);
    const int grown = std::max(side, hintPlanSide) - hintPlanSide;
    return QSize(hint.width() + grown, hint.height() + grown).boundedTo(available);
}

} // namespace pellorin::ui
