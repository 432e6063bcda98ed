// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace pellorin::ui {

// Gives every group box under root a plain one-pixel frame in the palette's
// mid colour, its caption on the top line. Done with a style rather than a
// style sheet: a sheet puts every widget below it through the sheet engine,
// which costs about a megabyte at start-up for two rules.
void useGroupFrames(QWidget& root);

} // namespace pellorin::ui
