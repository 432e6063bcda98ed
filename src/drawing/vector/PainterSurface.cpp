// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/vector/PainterSurface.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellorin {
namespace {

QColor qColor(Rgb color) {
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter, const QRectF& target, double unitsPerMm,
                               double mmPerCm)
    : PaperSurface(mmPerCm), painter_(painter), target_(target), unitsPerMm_(unitsPerMm),
      font_(QStringLiteral("Liberation Sans")) {
    // Beyond what a round cap reaches, with room for the painter's rounding.
    const double reach = lineWidthMm * unitsPerMm_ + 1.0;
    reach_ = target_.adjusted(-reach, -reach, reach, reach);
    painter_.save();
    painter_.setClipRect(target_);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setBrush(Qt::NoBrush);
    font_.setStyleHint(QFont::SansSerif);
    scale(0.0F, static_cast<float>(target.height() / unitsPerMm / mmPerCm * 10.0),
          static_cast<float>(target.width() / unitsPerMm / mmPerCm * 10.0), 0.0F);
}

PainterSurface::~PainterSurface() {
    painter_.restore();
}

void PainterSurface::scale(float x1, float y1, float x2, float y2) {
    PaperSurface::scale(x1, y1, x2, y2);
    const double w = static_cast<double>(x2) - x1;
    const double h = static_cast<double>(y2) - y1;
    // The first corner lands on the target's top left, the second on its bottom right. With y from
    // 100 to 0 on a target 500 high at top 0, sy_ is -5 and oy_ is 500, so y 100 goes to 0 and y 0
    // to 500. An empty span takes factor 1 to avoid dividing by zero.
    sx_ = w != 0.0 ? target_.width() / w : 1.0;
    sy_ = h != 0.0 ? target_.height() / h : 1.0;
    ox_ = target_.left() - sx_ * x1;
    oy_ = target_.top() - sy_ * y1;
}

QPointF PainterSurface::toDevice(double x, double y) const {
    return {ox_ + sx_ * x, oy_ + sy_ * y};
}

// A new pen only for a new colour: a PDF or a print job would otherwise
// carry the pen again with every line.
void PainterSurface::usePen(Rgb color) {
    if (penColor_ == color) {
        return;
    }
    QPen pen(qColor(color), lineWidthMm * unitsPerMm_);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    penColor_ = color;
}

bool PainterSurface::reaches(double left, double top, double right, double bottom) const {
    // Written so that a box with a NaN corner does not reach.
    return right >= reach_.left() && left <= reach_.right() && bottom >= reach_.top() &&
           top <= reach_.bottom();
}

void PainterSurface::paintBackground() {
    painter_.fillRect(target_, qColor(backgroundColor_));
    if (picture_.isNull() || !placement_ || !(placement_->width > 0.0F)) {
        return;
    }
    const double width = placement_->width;
    const double height = width * picture_.height() / std::max(1, picture_.width());
    const QPointF topLeft = toDevice(placement_->left, placement_->top);
    const QPointF bottomRight = toDevice(placement_->left + width, placement_->top - height);
    painter_.drawImage(QRectF(topLeft, bottomRight).normalized(), picture_);
}

void PainterSurface::line(float x1, float y1, float x2, float y2, Rgb color) {
    const QPointF a = toDevice(x1, y1);
    const QPointF b = toDevice(x2, y2);
    // What the target's clip would cut away whole is not drawn at all.
    if (!reaches(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                 std::max(a.y(), b.y()))) {
        return;
    }
    usePen(ink(color));
    painter_.drawLine(a, b);
}

void PainterSurface::circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                            std::optional<float> aspect) {
    const double rx = std::abs(r * sx_);
    double ry = std::abs(r * sy_);
    if (aspect && *aspect > 0.0F && *aspect < 1.0F) {
        ry *= *aspect;
    }
    const QPointF c = toDevice(x, y);
    const QRectF box(c.x() - rx, c.y() - ry, 2.0 * rx, 2.0 * ry);
    if (!reaches(box.left(), box.top(), box.right(), box.bottom())) {
        return;
    }
    usePen(ink(color));
    if (!angles) {
        painter_.drawEllipse(box);
        return;
    }
    // Qt's angles run counter-clockwise on the page, as the plan's do with y up.
    double span = static_cast<double>(angles->end) - angles->start;
    if (span < 0.0) {
        span += 2.0 * std::numbers::pi;
    }
    const bool flipped = sy_ > 0.0; // y down: the plan's counter-clockwise is clockwise here
    const double start = flipped ? -angles->start : angles->start;
    const double sweep = flipped ? -span : span;
    QPainterPath path;
    path.arcMoveTo(box, degrees(start));
    path.arcTo(box, degrees(start), degrees(sweep));
    painter_.drawPath(path);
}

void PainterSurface::markArea(std::span<const SurfacePoint> corners, Rgb color) {
    if (corners.size() < 3) {
        Surface::markArea(corners, color);
        return;
    }
    QPolygonF area;
    area.reserve(static_cast<qsizetype>(corners.size()));
    for (const SurfacePoint& c : corners) {
        area << toDevice(c.x, c.y);
    }
    const QRectF box = area.boundingRect();
    if (!reaches(box.left(), box.top(), box.right(), box.bottom())) {
        return;
    }
    QColor fill = qColor(color);
    fill.setAlphaF(1.0F / 3.0F);
    QPen pen(qColor(color), 3.0 * lineWidthMm * unitsPerMm_);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(fill);
    painter_.drawPolygon(area);
    painter_.setBrush(Qt::NoBrush);
    penColor_.reset(); // the next line sets its own pen again
}

void PainterSurface::drawDot(double x, double y, double radius, Rgb color) {
    const QPointF c = toDevice(x, y);
    const double d = radius * std::abs(sx_);
    if (!reaches(c.x() - d, c.y() - d, c.x() + d, c.y() + d)) {
        return;
    }
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(qColor(color));
    painter_.drawEllipse(c, d, d);
    painter_.setBrush(Qt::NoBrush);
    penColor_.reset();
}

void PainterSurface::drawText(double x, double y, const std::string& text) {
    if (fontFor_ != fontSize_) {
        // Sized in painter units so the text has its paper size on any device.
        font_.setPixelSize(
            std::max(1, static_cast<int>(std::lround(fontSize_ * 25.4 / 72.0 * unitsPerMm_))));
        fontFor_ = fontSize_;
    }
    const QPointF at = toDevice(x, y);
    // No glyph of the font is wider than its size, nor reaches beyond a line.
    const double size = font_.pixelSize();
    if (!reaches(at.x() - size, at.y() - size, at.x() + size * static_cast<double>(text.size() + 1),
                 at.y() + 2.0 * size)) {
        return;
    }
    painter_.setFont(font_);
    painter_.setPen(qColor(textColor_));
    penColor_.reset();
    const double ascent = ascentEm * size;
    painter_.drawText(QPointF(at.x(), at.y() + ascent), QString::fromStdString(text));
}

} // namespace pellorin
