// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/PieceButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace pellorin::ui {

// Turns a mouse button or the Space key into a mouseDown signal when a hold begins and a mouseUp
// signal when it ends. held_ and keyHeld_ record what began the hold; a press counts only while
// both are clear, so mouse and keyboard holds cannot overlap. The mouse handlers and the Space
// branches bypass QPushButton's own, so the sunken look is set here with setDown().
PieceButton::PieceButton(int index, const QString& tag, QWidget* parent)
    : QPushButton(parent), index_(index), tag_(tag) {
    setObjectName(QStringLiteral("cmdElement%1").arg(index));
    setFocusPolicy(Qt::TabFocus);
}

void PieceButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (held_ != Qt::NoButton || keyHeld_) {
        return;
    }
    held_ = event->button();
    setDown(true);
    emit mouseDown(index_);
}

void PieceButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Only the button that began the hold ends it: with the left one held, pressing and releasing
    // the right one changes nothing.
    if (event->button() != held_) {
        return;
    }
    held_ = Qt::NoButton;
    letGo(hitButton(event->position().toPoint()));
}

void PieceButton::mouseMoveEvent(QMouseEvent* event) {
    // Down while the pointer is over it, up away from it: a release there
    // adds nothing.
    event->accept();
    if (held_ != Qt::NoButton) {
        setDown(hitButton(event->position().toPoint()));
    }
}

void PieceButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || keyHeld_ || held_ != Qt::NoButton) {
        return;
    }
    keyHeld_ = true;
    setDown(true);
    emit mouseDown(index_);
}

void PieceButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    // Auto-repeat sends releases too while Space is still down. keyHeld_ is already clear if
    // losing the focus ended the hold.
    if (event->isAutoRepeat() || !keyHeld_) {
        return;
    }
    keyHeld_ = false;
    letGo(true);
}

void PieceButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    // Reached by the keyboard, the button says what the pointer's tooltip says.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this);
    }
}

void PieceButton::focusOutEvent(QFocusEvent* event) {
    // Space held while the focus moves on adds nothing.
    if (keyHeld_) {
        // Cleared before the signal, so the Space release that may still follow is not reported a
        // second time.
        keyHeld_ = false;
        letGo(false);
    }
    QPushButton::focusOutEvent(event);
}

void PieceButton::letGo(bool add) {
    setDown(false);
    emit mouseUp(index_, add);
}

} // namespace pellorin::ui
