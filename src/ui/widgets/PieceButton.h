#pragma once

#include <QPushButton>

namespace pellorin::ui {

// One of the piece buttons cmdElement(0..27). Any mouse button presses it, and
// the release counts wherever the mouse is let go; the keyboard does nothing.
class PieceButton : public QPushButton {
    Q_OBJECT
public:
    PieceButton(int index, const QString& tag, QWidget* parent);

    int index() const { return index_; }
    // The catalogue code the button adds.
    const QString& tag() const { return tag_; }

signals:
    void mouseDown(int index);
    void mouseUp(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int index_;
    QString tag_;
    Qt::MouseButton held_ = Qt::NoButton;
};

} // namespace pellorin::ui
