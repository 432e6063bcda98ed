// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/StatusLabel.h"

namespace pellorin::ui {

// Sizes the label from its font and margins alone: one text line high, at whatever width the
// layout gives it.
StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize StatusLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom()};
}

QSize StatusLabel::minimumSizeHint() const {
    return sizeHint();
}

} // namespace pellorin::ui
