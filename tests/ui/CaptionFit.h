// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QPushButton>
#include <QWidget>

namespace pellorin::test {

// A label's or button's caption is shown whole: its text has room inside the control.
inline bool captionFits(const QWidget& w) {
    const QFontMetrics fm(w.font());
    if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        return fm.horizontalAdvance(button->text()) + 8 <= w.width() && fm.height() <= w.height();
    }
    return w.sizeHint().width() <= w.width() && fm.height() <= w.height();
}

} // namespace pellorin::test
