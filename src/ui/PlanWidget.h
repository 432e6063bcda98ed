#pragma once

#include "drawing/raster/RasterSurface.h"

#include <QWidget>

namespace pellorin::ui {

// picCircuit: shows the raster surface the plan is drawn on. The surface
// always has the widget's size in device pixels, so the plan is drawn at the
// size it is shown.
class PlanWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlanWidget(QWidget* parent);

    RasterSurface& surface() { return surface_; }
    const RasterSurface& surface() const { return surface_; }

signals:
    // A mouse press, any button, in surface pixels.
    void pressed(QPointF pixel);
    // Whole wheel notches, positive away from the user, with the pointer's
    // position in surface pixels.
    void wheelTurned(int notches, QPointF pixel);
    // "+" (1) or "-" (-1) pressed while the plan has the focus.
    void zoomKey(int direction);
    // The surface got a new size and holds no picture.
    void surfaceResized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Gives the surface the widget's size in device pixels.
    void fitSurface();

    RasterSurface surface_;
    int wheelAngle_ = 0; // eighths of a degree not yet turned into notches
};

} // namespace pellorin::ui
