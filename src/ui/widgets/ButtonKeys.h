// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;

namespace pellorin::ui {

// A key that runs the button's command at once while its window is active
// (a disabled or hidden button ignores it), named in the tooltip: "Zoom in
// (Ctrl++)". The button then shows itself pressed for a moment; unlike the
// button's own shortcut, which animates the click first, nothing waits for
// that.
void giveKey(QAbstractButton* button, const QString& toolTip, const QKeySequence& key);

} // namespace pellorin::ui
