// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/PlanWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace pellorin::ui {
namespace {

constexpr int notchAngle = 120; // eighths of a degree

} // namespace

PlanWidget::PlanWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picCircuit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

RasterSurface& PlanWidget::surface() {
    drawIfStale();
    return surface_;
}

void PlanWidget::setDrawing(Drawing drawing) {
    drawing_ = std::move(drawing);
    redrawLater();
}

void PlanWidget::redrawLater() {
    // The drawing asks for the paint, of what it changed.
    stale_ = true;
    // Also while hidden, when no paint comes.
    if (!queued_) {
        queued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                queued_ = false;
                drawIfStale();
            },
            Qt::QueuedConnection);
    }
}

// The widgets laid over the plan (the scroll bars sit on its edge) hide
// what lies under them; leaving that out of the update keeps them from
// being painted again with every new picture.
QRegion PlanWidget::uncovered() const {
    QRegion region(rect());
    const QWidget* parent = parentWidget();
    if (parent == nullptr) {
        return region;
    }
    const QObjectList& siblings = parent->children();
    // Children are stacked in the order of the list, the last on top.
    for (auto it = std::find(siblings.begin(), siblings.end(), this); it != siblings.end(); ++it) {
        const auto* w = qobject_cast<const QWidget*>(*it);
        if (w != nullptr && w != this && !w->isWindow() && w->isVisible()) {
            region -= w->geometry().translated(-pos());
        }
    }
    return region;
}

void PlanWidget::drawIfStale(const QRegion& painting) {
    if (stale_ && drawing_ && !surface_.size().isEmpty()) {
        stale_ = false;
        const QRect changed = drawing_(surface_);
        if (!changed.isEmpty()) {
            const double ratio = devicePixelRatioF();
            const QRect shown = QRectF(changed.x() / ratio, changed.y() / ratio,
                                       changed.width() / ratio, changed.height() / ratio)
                                    .toAlignedRect();
            const QRegion stillToPaint = (QRegion(shown) - painting) & uncovered();
            if (!stillToPaint.isEmpty()) {
                update(stillToPaint);
            }
        }
        emit redrawn();
    }
}

void PlanWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another pixel ratio: no resize event tells it.
    fitSurface();
    drawIfStale(event->region());
    QPainter p(this);
    // One picture pixel on one device pixel, also at fractional ratios.
    p.scale(1.0 / devicePixelRatioF(), 1.0 / devicePixelRatioF());
    p.drawImage(QPointF(), surface_.pixels());
}

void PlanWidget::resizeEvent(QResizeEvent*) {
    fitSurface();
}

void PlanWidget::fitSurface() {
    const double ratio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(width() * ratio)),
                       static_cast<int>(std::lround(height() * ratio)));
    if (pixels != surface_.size() && !pixels.isEmpty()) {
        surface_.resize(pixels);
        if (drawing_) {
            redrawLater();
        }
        emit surfaceResized();
    }
}

void PlanWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(event->position() * devicePixelRatioF());
}

void PlanWidget::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others == Qt::NoModifier &&
        (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        event->accept();
        emit zoomKey(event->key() == Qt::Key_Plus ? 1 : -1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlanWidget::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / notchAngle;
    wheelAngle_ -= notches * notchAngle;
    if (notches != 0) {
        emit wheelTurned(notches, event->position() * devicePixelRatioF());
    }
}

} // namespace pellorin::ui
