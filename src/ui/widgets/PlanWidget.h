// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/raster/RasterSurface.h"

#include <QWidget>
#include <functional>

namespace pellorin::ui {

// picCircuit: shows the raster surface the plan is drawn on. The surface
// always has the widget's size in device pixels, so the plan is drawn at the
// size it is shown. With a drawing routine given, the widget decides when it
// runs: once after any number of redrawLater() calls, before the next paint,
// at the next turn of the event loop or when the surface is asked for,
// whichever comes first, and again after the surface got a new size. Only
// the pixels the routine says it changed are painted again.
class PlanWidget : public QWidget {
    Q_OBJECT
public:
    explicit PlanWidget(QWidget* parent);

    // The surface with the picture up to date.
    RasterSurface& surface();
    QSize pictureSize() const { return surface_.size(); }

    // Draws the picture and gives the box of the pixels that changed.
    using Drawing = std::function<QRect(RasterSurface&)>;
    void setDrawing(Drawing drawing);
    void redrawLater();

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
    // The drawing routine has run.
    void redrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Gives the surface the widget's size in device pixels.
    void fitSurface();
    // Draws a stale picture and asks for the paint of what changed, but for
    // what is being painted already.
    void drawIfStale(const QRegion& painting = QRegion());
    QRegion uncovered() const;

    RasterSurface surface_;
    Drawing drawing_;
    bool stale_ = false;
    bool queued_ = false;
    int wheelAngle_ = 0; // eighths of a degree not yet turned into notches
};

} // namespace pellorin::ui
