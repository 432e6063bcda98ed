// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace pellorin::ui {

// The main window's size at the first start on a screen whose available area
// is `available`: the window of the form's default size (`hint`, whose plan
// is `hintPlanSide` square) with the plan grown to fill most of the screen's
// height, never smaller than the form and never larger than the screen.
QSize firstWindowSize(QSize available, QSize hint, int hintPlanSide);

} // namespace pellorin::ui
