/*
 * Replaces the push button's own mouse handling with a pair of signals that carry the button's
 * index, one on press and one on release.
 */
#include "ui/widgets/PieceButton.h"

#include <QMouseEvent>

namespace pellorin::ui {

PieceButton::PieceButton(int index, const QString& tag, QWidget* parent)
    : QPushButton(parent), index_(index), tag_(tag) {
    setObjectName(QStringLiteral("cmdElement%1").arg(index));
    setFocusPolicy(Qt::NoFocus);
}

void PieceButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // The first mouse button pressed holds the piece button. Another one pressed meanwhile is
    // ignored, and so is its release, so each mouseDown is followed by its mouseUp before the
    // next.
    if (held_ != Qt::NoButton) {
        return;
    }
    held_ = event->button();
    setDown(true);
    emit mouseDown(index_);
}

void PieceButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != held_) {
        return;
    }
    held_ = Qt::NoButton;
    setDown(false);
    emit mouseUp(index_);
}

void PieceButton::mouseMoveEvent(QMouseEvent* event) {
    // The button stays down while held, wherever the mouse goes.
    event->accept();
}

} // namespace pellorin::ui
