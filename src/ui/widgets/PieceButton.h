// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

namespace pellorin::ui {

// One of the piece buttons cmdElement(0..27). Any mouse button presses it,
// and so does Space once Tab has reached it; letting go over the button adds
// the piece, letting go away from it adds nothing. A mouse click leaves the
// keyboard focus where it was, so the plan keeps its zoom keys.
class PieceButton : public QPushButton {
    Q_OBJECT
public:
    PieceButton(int index, const QString& tag, QWidget* parent);

    int index() const { return index_; }
    // The catalogue code the button adds.
    const QString& tag() const { return tag_; }

signals:
    void mouseDown(int index);
    // add: let go over the button (or Space let go), so the piece is added.
    void mouseUp(int index, bool add);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void letGo(bool add);

    int index_;
    QString tag_;
    Qt::MouseButton held_ = Qt::NoButton;
    bool keyHeld_ = false;
};

} // namespace pellorin::ui
