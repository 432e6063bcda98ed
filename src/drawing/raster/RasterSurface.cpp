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
constexpr double maxCachedGlyphPixels = 64.0;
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
    cullLeft_ = -lineWidth_;
    cullTop_ = -lineWidth_;
    cullRight_ = image_.width() + lineWidth_;
    cullBottom_ = image_.height() + lineWidth_;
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

bool RasterSurface::misses(double left, double top, double right, double bottom) const {
    // Written so that a box with a NaN corner misses too.
    return !(right >= cullLeft_ && left <= cullRight_ && bottom >= cullTop_ && top <= cullBottom_);
}

void RasterSurface::updateMetrics() {
    fontsAvailable_ = haveFonts();
    // Beyond 64 pixels the painter stops caching glyphs and text turns slow;
    // that size is reached only on pictures of about 2000 pixels.
    const double wanted = fontSize_ * 96.0 / 72.0 * sideOf(image_) / nominalSide;
    // A NaN size would pass the clamp and reach the font's integer sizes.
    const double pixels = std::isnan(wanted) ? 1.0 : std::clamp(wanted, 1.0, maxCachedGlyphPixels);
    font_.setPointSizeF(pixels * 72.0 / 96.0);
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

void RasterSurface::setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) {
    placement_ = placement;
}

void RasterSurface::clear() {
    drawBackground();
    textPosition_ = QPointF(0.0, 0.0);
    blank_ = true;
}

void RasterSurface::drawBackground() {
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image_.rect(), qcolor(backgroundColor_));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (background_.isNull()) {
        return;
    }
    if (!placement_) {
        p.drawImage(QRect(QPoint(0, 0), background_.size()), background_);
        return;
    }
    const QPointF corner = toPixel(placement_->left, placement_->top);
    const double w = placement_->width * std::abs(sx_);
    const double h = w * background_.height() / std::max(1, background_.width());
    const QRectF target(corner, QSizeF(w, h));
    if (target.isValid() && target.intersects(QRectF(image_.rect()))) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, background_);
    }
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
    // A picture placed on the plan moves with the scale that follows a clear.
    if (blank_ && placement_ && !background_.isNull()) {
        drawBackground();
    }
}

QPointF RasterSurface::toPixel(float x, float y) const {
    return {ox_ + sx_ * x, oy_ + sy_ * y};
}

void RasterSurface::line(float x1, float y1, float x2, float y2, Rgb color) {
    blank_ = false;
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    if (misses(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
               std::max(a.y(), b.y()))) {
        return;
    }
    usePen(color);
    painter().drawLine(a, b);
}

void RasterSurface::circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                           std::optional<float> aspect) {
    blank_ = false;
    // The radius is measured along x; the aspect is the shape's height over its width.
    double rx = std::abs(r * sx_);
    double ry = rx;
    if (aspect && *aspect > 0.0F && *aspect < 1.0F) {
        ry = rx * *aspect;
    } else if (aspect && *aspect > 1.0F) {
        rx = ry / *aspect;
    }
    const QPointF c = toPixel(x, y);
    if (misses(c.x() - rx, c.y() - ry, c.x() + rx, c.y() + ry)) {
        return;
    }
    // Counter-clockwise in plan terms, through 0 when the end is below the start.
    constexpr double turn = 2.0 * std::numbers::pi;
    double from = 0.0;
    double span = turn;
    if (angles) {
        from = angles->start;
        span = static_cast<double>(angles->end) - angles->start;
        if (span < 0.0) {
            span += turn;
        }
    }
    // Short chords, no further than a quarter pixel from the curve, drawn
    // through the painter's fast line paths rather than as a curved path.
    constexpr double tolerance = 0.25;
    const double largest = std::max(rx, ry);
    const double step =
        largest > tolerance ? 2.0 * std::acos(1.0 - tolerance / largest) : std::numbers::pi / 2.0;
    // Clamped as a double: a huge or NaN radius or angle gives no integer count.
    const double wanted = std::ceil(span / step);
    const int chords =
        std::isnan(wanted) ? 8 : static_cast<int>(std::clamp(wanted, angles ? 1.0 : 8.0, 4096.0));
    const double delta = span / chords;
    const double cd = std::cos(delta);
    const double sd = std::sin(delta);
    // Plan axes as they point on the screen.
    const double ax = (sx_ < 0.0 ? -1.0 : 1.0) * rx;
    const double ay = (sy_ < 0.0 ? -1.0 : 1.0) * ry;
    double cosT = std::cos(from);
    double sinT = std::sin(from);
    points_.clear();
    points_.reserve(static_cast<std::size_t>(chords) + 1);
    for (int k = 0; k <= chords; ++k) {
        points_.emplace_back(c.x() + ax * cosT, c.y() + ay * sinT);
        const double nextCos = cosT * cd - sinT * sd;
        sinT = sinT * cd + cosT * sd;
        cosT = nextCos;
    }
    usePen(color);
    if (lineWidth_ <= 1.0) {
        painter().drawPolyline(points_.data(), static_cast<int>(points_.size()));
        return;
    }
    lines_.clear();
    for (std::size_t k = 1; k < points_.size(); ++k) {
        lines_.emplace_back(points_[k - 1], points_[k]);
    }
    painter().drawLines(lines_.data(), static_cast<int>(lines_.size()));
}

void RasterSurface::point(float x, float y) {
    blank_ = false;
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
    blank_ = false;
    if (fontChanged_ || fontsAvailable_ != haveFonts()) {
        updateMetrics();
    }
    const QPointF at = textPosition_;
    textPosition_ = QPointF(0.0, at.y() + lineHeight_);
    if (!fontsAvailable_ || text.empty()) {
        return;
    }
    if (misses(at.x(), at.y(), at.x() + maxCharWidth_ * static_cast<double>(text.size()),
               at.y() + lineHeight_)) {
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
