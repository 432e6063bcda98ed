// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/vector/PaperSurface.h"

#include <QFont>
#include <QRectF>
#include <optional>

class QPainter;

namespace pellorin {

// Draws onto a QPainter in real units: over a QPdfWriter or a QPrinter the
// plan comes out on paper to scale. scale() maps its plan rectangle onto the
// target rectangle (painter coordinates); unitsPerMm is the painter's units
// per millimetre of paper, so pens and text keep their paper size. The plan
// is clipped to the target, and what lies wholly outside it is left out, so a
// tile of a large plan carries only its part. Arcs go through painter paths
// with exact angles.
class PainterSurface : public PaperSurface {
public:
    PainterSurface(QPainter& painter, const QRectF& target, double unitsPerMm, double mmPerCm);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    using Surface::circle;
    void scale(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void markArea(std::span<const SurfacePoint> corners, Rgb color) override;

    // The painter position of a plan point.
    QPointF toDevice(double x, double y) const;

private:
    void paintBackground() override;
    void drawDot(double x, double y, double radius, Rgb color) override;
    void drawText(double x, double y, const std::string& text) override;
    void usePen(Rgb color);
    // Whether a box in painter coordinates reaches the target, pen included.
    bool reaches(double left, double top, double right, double bottom) const;

    QPainter& painter_;
    QRectF target_;
    QRectF reach_;
    std::optional<Rgb> penColor_; // of the painter's pen, once this surface set it
    double unitsPerMm_;
    double sx_ = 1.0, sy_ = 1.0, ox_ = 0.0, oy_ = 0.0; // device = o + s * plan
    QFont font_;
    float fontFor_ = -1.0F;
};

} // namespace pellorin
