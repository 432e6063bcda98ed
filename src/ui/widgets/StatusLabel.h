// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace pellorin::ui {

// A one-line label whose size hints do not follow its text: the status bar
// stretches it to its width anyway, and a new text then costs a paint, not a
// new layout of the bar with the text shaped again for its size. A text
// wider than the label is cut off at the right.
class StatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLabel(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace pellorin::ui
