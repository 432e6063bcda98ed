// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/MainForm.h"

#include "ui/mainwindow/ControlPanel.h"
#include "ui/widgets/PlanWidget.h"
#include "ui/widgets/Twips.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace pellorin::ui {
namespace {

// Lays out the client area from form positions in twips, turned into pixels once as constants.
// planSide finds the plan's side for a given area, and resizeEvent places the plan, bars, corner
// button and controls from that one number, so they move together. The gaps and the controls keep
// their size; only the plan and the bars' length grow.
constexpr int planLeft = px(120);
constexpr int defaultSide = px(5055);
constexpr int barThickness = px(255);
constexpr int barOverlap = px(5055 + 120 - 5160); // the bars sit on the plan's last pixel
constexpr int gapToControls = px(ControlPanel::leftTwips) - planLeft - defaultSide;
constexpr int spaceBelowPlan = px(ControlPanel::heightTwips) - defaultSide;
constexpr QSize defaultClient{px(10515), px(ControlPanel::heightTwips)};

} // namespace

// The plan is created first, so the bars and the corner button lie above it where they overlap its
// last pixel.
MainForm::MainForm(const PieceTable& table, QWidget* parent)
    : QWidget(parent), plan(new PlanWidget(this)), hMov(new QScrollBar(Qt::Horizontal, this)),
      vMov(new QScrollBar(Qt::Vertical, this)), cmdSeeRemaining(new QPushButton(this)),
      controls(new ControlPanel(table, this)) {
    hMov->setObjectName(QStringLiteral("hMov"));
    vMov->setObjectName(QStringLiteral("vMov"));
    // A bar reports its value when the thumb is let go, not while it is dragged.
    hMov->setTracking(false);
    vMov->setTracking(false);
    cmdSeeRemaining->setObjectName(QStringLiteral("cmdSeeRemaining"));
    cmdSeeRemaining->setFocusPolicy(Qt::NoFocus);
    setMinimumSize(defaultClient);
    resize(defaultClient);
}

QSize MainForm::sizeHint() const {
    return defaultClient;
}

// The smaller of both directions wins, never below the default. In twips, the default width gives
// 10515 - 120 - 345 - 4995 = 5055, which is the default side.
int MainForm::planSide(QSize client) {
    const int byWidth = client.width() - planLeft - gapToControls - px(ControlPanel::widthTwips);
    const int byHeight = client.height() - spaceBelowPlan;
    return std::max(defaultSide, std::min(byWidth, byHeight));
}

void MainForm::resizeEvent(QResizeEvent* event) {
    const int side = planSide(event->size());
    plan->setGeometry(planLeft, 0, side, side);
    const int barStart = planLeft + side - barOverlap;
    hMov->setGeometry(planLeft, side - barOverlap, side, barThickness);
    vMov->setGeometry(barStart, 0, barThickness, side);
    cmdSeeRemaining->setGeometry(barStart, side - barOverlap, barThickness, barThickness);
    controls->setGeometry(planLeft + side + gapToControls, 0, px(ControlPanel::widthTwips),
                          px(ControlPanel::heightTwips));
}

} // namespace pellorin::ui
