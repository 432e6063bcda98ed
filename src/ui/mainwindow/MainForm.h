// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"

#include <QWidget>

class QPushButton;
class QScrollBar;

namespace pellorin::ui {

class ControlPanel;
class PlanWidget;

// The client area of the main window: the square plan with its scroll bars on
// the left, the controls on the right. At the default size everything stands
// where the form's twip positions put it; a larger window gives the plan the
// largest square that fits beside the controls.
class MainForm : public QWidget {
    Q_OBJECT
public:
    MainForm(const PieceTable& table, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The plan's side in pixels for a client area of that size.
    static int planSide(QSize client);

    PlanWidget* plan;
    QScrollBar* hMov;
    QScrollBar* vMov;
    QPushButton* cmdSeeRemaining;
    ControlPanel* controls;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace pellorin::ui
