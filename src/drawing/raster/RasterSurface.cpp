#include "drawing/raster/RasterSurface.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellorin {

namespace {

// The picture size the point sizes are meant for.
constexpr double nominalSide = 337.0;
// Pictures are 96 dots per inch, so that 8.25 points are 11 pixels at the nominal size.
constexpr int dotsPerMeter = 3780;
// Beyond this many laid-out texts the cache starts afresh.
constexpr std::size_t maxLaidOutTexts = 4096;

QColor qcolor(Rgb c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

bool haveFonts() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

double sideOf(const QImage& image) {
    return std::max(1, std::min(image.width(), image.height()));
}

} // namespace

RasterSurface::RasterSurface(QSize pixels) {
    font_.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font_.setStyleHint(QFont::SansSerif);
    resize(pixels);
}

RasterSurface::~RasterSurface() {
    endPainting();
}

void RasterSurface::resize(QSize pixels) {
    endPainting();
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    lineWidth_ = std::max(1.0, sideOf(image_) / 600.0);
    cullBox_ = QRectF(image_.rect()).adjusted(-lineWidth_, -lineWidth_, lineWidth_, lineWidth_);
    fontChanged_ = true;
    scale(x1_, y1_, x2_, y2_);
    clear();
}

QPainter& RasterSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        penColor_.reset();
        if (fontsAvailable_) {
            painter_->setFont(font_);
        }
    }
    return *painter_;
}

void RasterSurface::endPainting() const {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void RasterSurface::usePen(Rgb color) {
    QPainter& p = painter();
    if (penColor_ != color) {
        p.setPen(QPen(qcolor(color), lineWidth_));
        penColor_ = color;
    }
}

bool RasterSurface::misses(const QRectF& box) const {
    // Written so that a box with a NaN corner misses too.
    return !(box.right() >= cullBox_.left() && box.left() <= cullBox_.right() &&
             box.bottom() >= cullBox_.top() && box.top() <= cullBox_.bottom());
}

void RasterSurface::updateMetrics() {
    fontsAvailable_ = haveFonts();
    font_.setPointSizeF(std::max(1.0, fontSize_ * sideOf(image_) / nominalSide));
    laidOut_.clear();
    if (fontsAvailable_) {
        const QFontMetricsF metrics(font_, &image_);
        lineHeight_ = metrics.height();
        maxCharWidth_ = metrics.maxWidth();
        if (painter_) {
            painter_->setFont(font_);
        }
    } else {
        lineHeight_ = font_.pointSizeF() * 96.0 / 72.0 * 1.15;
        maxCharWidth_ = lineHeight_;
    }
    fontChanged_ = false;
}

void RasterSurface::setBackgroundColor(Rgb color) {
    backgroundColor_ = color;
}

void RasterSurface::setTextColor(Rgb color) {
    textColor_ = color;
}

void RasterSurface::setFontSize(float points) {
    if (points != fontSize_) {
        fontSize_ = points;
        fontChanged_ = true;
    }
}

void RasterSurface::setBackgroundPicture(const QImage& picture) {
    background_ = picture;
}

void RasterSurface::clear() {
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image_.rect(), qcolor(backgroundColor_));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!background_.isNull()) {
        p.drawImage(QPointF(0.0, 0.0), background_);
    }
    textPosition_ = QPointF(0.0, 0.0);
}

void RasterSurface::scale(float x1, float y1, float x2, float y2) {
    if (!(x2 != x1) || !(y2 != y1)) {
        return; // no area to map onto the picture
    }
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    sx_ = image_.width() / (static_cast<double>(x2) - x1);
    sy_ = image_.height() / (static_cast<double>(y2) - y1);
    ox_ = -static_cast<double>(x1) * sx_;
    oy_ = -static_cast<double>(y1) * sy_;
}

QPointF RasterSurface::toPixel(float x, float y) const {
    return {ox_ + sx_ * x, oy_ + sy_ * y};
}

void RasterSurface::line(float x1, float y1, float x2, float y2, Rgb color) {
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    if (misses(QRectF(a, b).normalized())) {
        return;
    }
    usePen(color);
    painter().drawLine(a, b);
}

void RasterSurface::circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                           std::optional<float> aspect) {
    // The radius is measured along x; the aspect is the shape's height over its width.
    double rx = std::abs(r * sx_);
    double ry = rx;
    if (aspect && *aspect > 0.0F && *aspect < 1.0F) {
        ry = rx * *aspect;
    } else if (aspect && *aspect > 1.0F) {
        rx = ry / *aspect;
    }
    const QPointF c = toPixel(x, y);
    const QRectF box(c.x() - rx, c.y() - ry, 2.0 * rx, 2.0 * ry);
    if (misses(box)) {
        return;
    }
    usePen(color);
    if (!angles) {
        painter().drawEllipse(box);
        return;
    }
    // Counter-clockwise in plan terms, through 0 when the end is below the start.
    constexpr double turn = 2.0 * std::numbers::pi;
    double span = static_cast<double>(angles->end) - angles->start;
    if (span < 0.0) {
        span += turn;
    }
    // Where the plan's axes point on the screen decides the arc's direction there.
    const double gx = sx_ < 0.0 ? -1.0 : 1.0;
    const double gy = sy_ < 0.0 ? 1.0 : -1.0;
    const double start = std::atan2(gy * std::sin(static_cast<double>(angles->start)),
                                    gx * std::cos(static_cast<double>(angles->start)));
    const double screenSpan = gx * gy > 0.0 ? span : -span;
    constexpr double sixteenthsPerRadian = 180.0 * 16.0 / std::numbers::pi;
    painter().drawArc(box, static_cast<int>(std::lround(start * sixteenthsPerRadian)),
                      static_cast<int>(std::lround(screenSpan * sixteenthsPerRadian)));
}

void RasterSurface::point(float x, float y) {
    textPosition_ = toPixel(x, y);
    const double px = std::floor(textPosition_.x());
    const double py = std::floor(textPosition_.y());
    if (!(px >= 0.0 && py >= 0.0 && px < image_.width() && py < image_.height())) {
        return;
    }
    const int dot = std::max(1, static_cast<int>(std::lround(lineWidth_)));
    painter().fillRect(QRect(static_cast<int>(px), static_cast<int>(py), dot, dot),
                       qcolor(textColor_));
}

void RasterSurface::text(const std::string& text) {
    if (fontChanged_ || fontsAvailable_ != haveFonts()) {
        updateMetrics();
    }
    const QPointF at = textPosition_;
    textPosition_ = QPointF(0.0, at.y() + lineHeight_);
    if (!fontsAvailable_ || text.empty()) {
        return;
    }
    const QRectF box(at, QSizeF(maxCharWidth_ * static_cast<double>(text.size()), lineHeight_));
    if (misses(box)) {
        return;
    }
    auto it = laidOut_.find(text);
    if (it == laidOut_.end()) {
        if (laidOut_.size() >= maxLaidOutTexts) {
            laidOut_.clear();
        }
        QStaticText laid(QString::fromStdString(text));
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        it = laidOut_.emplace(text, std::move(laid)).first;
    }
    usePen(textColor_);
    painter().drawStaticText(at, it->second);
}

QImage RasterSurface::image() const {
    endPainting();
    return image_;
}

const QImage& RasterSurface::pixels() const {
    endPainting();
    return image_;
}

} // namespace pellorin
