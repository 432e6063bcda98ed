// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"

#include "drawing/raster/DirectPainting.h"
#include "drawing/raster/GlyphSprites.h"
#include "drawing/raster/TextHalo.h"
#include "drawing/raster/WideLinePainter.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace pellorin {

namespace {

// The picture size the point sizes are meant for.
constexpr double nominalSide = 337.0;
// Pictures are 96 dots per inch, so that 8.25 points are 11 pixels at the nominal size.
constexpr int dotsPerMeter = 3780;
constexpr double maxCachedGlyphPixels = 64.0;
// Beyond this many laid-out texts of one font the cache starts afresh.
constexpr std::size_t maxLaidOutTexts = 4096;
// Fonts whose laid-out texts are kept: the current one and the one before.
constexpr std::size_t maxLaidOutFonts = 2;
// Grid lines closer than this many pixels only blur into a moire.
constexpr double minGridPixels = 2.0;
// Text smaller than this many pixels gets no halo.
constexpr double minHaloTextPixels = 6.0;
// Pens kept for reuse; a plan draws with far fewer.
constexpr std::size_t maxMadePens = 32;
// Lines collected before they are drawn, so the scratch stays small.
constexpr std::size_t maxPendingLines = 4096;
// A marked area: filled at a third of its colour's strength, outlined three lines wide.
constexpr int markFillAlpha = 85;
constexpr double markWidthFactor = 3.0;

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
    textPainter_.reset();
}

void RasterSurface::resize(QSize pixels) {
    endPainting();
    image_ = pictureOfSize(pixels.expandedTo(QSize(1, 1)));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    lineWidth_ = std::max(1.0, sideOf(image_) / 600.0);
    limit_.reset();
    setCullBox();
    haloWidth_ = std::max(1, static_cast<int>(std::lround(lineWidth_)));
    pending_.clear();
    gridUnderDrawing_ = false;
    fontChanged_ = true;
    kept_.valid = false;
    ++pictureSerial_;
    scale(x1_, y1_, x2_, y2_);
    clear();
}

// A new picture in the pixels of the last one where nothing else holds them
// (no copy handed out, the picture not moved to pixels of its own) and they
// are large enough and not much larger: a window whose edge is dragged then
// draws into memory it has touched already. Fresh pixels have room for a
// little growth.
QImage RasterSurface::pictureOfSize(QSize size) {
    const qsizetype needed = static_cast<qsizetype>(size.width()) * 4 * size.height();
    const bool reusable = pixelStore_ && pixelStore_.use_count() == 2 && image_.isDetached() &&
                          image_.constBits() == pixelStore_->constBits() &&
                          needed <= pixelStore_->sizeInBytes() &&
                          2 * needed >= pixelStore_->sizeInBytes();
    if (!reusable) {
        pixelStore_ = std::make_shared<QImage>(size.width(), size.height() + size.height() / 8 + 8,
                                               QImage::Format_RGB32);
        if (pixelStore_->isNull()) {
            pixelStore_.reset();
            return QImage(size, QImage::Format_RGB32);
        }
    }
    // Each picture on the pixels holds them until its last copy is gone.
    return QImage(
        pixelStore_->bits(), size.width(), size.height(), static_cast<qsizetype>(size.width()) * 4,
        QImage::Format_RGB32,
        [](void* held) { delete static_cast<std::shared_ptr<QImage>*>(held); },
        new std::shared_ptr<QImage>(pixelStore_));
}

QPainter& RasterSurface::painter() {
    if (clearPending_) {
        fillBackground();
    }
    flushLines();
    return rawPainter();
}

QPainter& RasterSurface::rawPainter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
        if (limit_) {
            painter_->setClipRect(*limit_);
        }
        penColor_.reset();
        if (fontsAvailable_) {
            painter_->setFont(font_);
        }
    }
    return *painter_;
}

QImage& RasterSurface::canvas() {
    if (clearPending_) {
        fillBackground();
    }
    flushLines();
    return pixelsToPaint();
}

QImage& RasterSurface::pixelsToPaint() {
    // A painter paints into the buffer it began on; a copy made since would
    // make writing here detach from it.
    if (painter_ && !image_.isDetached()) {
        endPainting();
    }
    return image_;
}

void RasterSurface::endPainting() const {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void RasterSurface::usePen(Rgb color, double width) {
    QPainter& p = rawPainter();
    if (penColor_ != color || penWidth_ != width) {
        // A plan uses a handful of pens, over and over: making one costs
        // more than the thin lines it then draws.
        auto made = std::find_if(pens_.begin(), pens_.end(), [&](const MadePen& m) {
            return m.color == color && m.width == width;
        });
        if (made == pens_.end()) {
            if (pens_.size() >= maxMadePens) {
                pens_.clear();
            }
            pens_.push_back(MadePen{color, width, QPen(qcolor(color), width)});
            made = pens_.end() - 1;
        }
        p.setPen(made->pen);
        penColor_ = color;
        penWidth_ = width;
    }
}

// Consecutive lines of one pen go to the painter in one call: a line drawn
// later still paints over the earlier ones, only the per-call cost is saved.
void RasterSurface::addLine(const QPointF& a, const QPointF& b, Rgb color) {
    const double width = penWidth();
    if (!pending_.empty() &&
        (pendingColor_ != color || pendingWidth_ != width || pending_.size() >= maxPendingLines)) {
        flushLines();
    }
    if (pending_.empty()) {
        if (clearPending_) {
            fillBackground();
        }
        pendingColor_ = color;
        pendingWidth_ = width;
    }
    pending_.emplace_back(a, b);
    pristine_ = false;
    touch(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
          std::max(a.y(), b.y()));
}

void RasterSurface::touch(double left, double top, double right, double bottom) {
    const double grow = 2.0 * lineWidth_ + 2.0;
    if (boxing_) {
        if (boxRight_ < boxLeft_) {
            boxLeft_ = left - grow;
            boxTop_ = top - grow;
            boxRight_ = right + grow;
            boxBottom_ = bottom + grow;
        } else {
            boxLeft_ = std::min(boxLeft_, left - grow);
            boxTop_ = std::min(boxTop_, top - grow);
            boxRight_ = std::max(boxRight_, right + grow);
            boxBottom_ = std::max(boxBottom_, bottom + grow);
        }
    }
    if (drawnRight_ < drawnLeft_) {
        drawnLeft_ = left - grow;
        drawnTop_ = top - grow;
        drawnRight_ = right + grow;
        drawnBottom_ = bottom + grow;
        return;
    }
    drawnLeft_ = std::min(drawnLeft_, left - grow);
    drawnTop_ = std::min(drawnTop_, top - grow);
    drawnRight_ = std::max(drawnRight_, right + grow);
    drawnBottom_ = std::max(drawnBottom_, bottom + grow);
}

void RasterSurface::flushLines() {
    if (pending_.empty()) {
        return;
    }
    if (pendingWidth_ > 1.0) {
        // The painter's own stroker is several times slower for these.
        QImage& pixels = pixelsToPaint();
        WideLinePainter painter(pixels, limit_.value_or(pixels.rect()));
        painter.recordSpans(spans_);
        painter.draw(pending_.data(), pending_.size(), qcolor(pendingColor_).rgb(), pendingWidth_);
    } else {
        usePen(pendingColor_, pendingWidth_);
        rawPainter().drawLines(pending_.data(), static_cast<int>(pending_.size()));
    }
    pending_.clear();
}

void RasterSurface::fillBackground() {
    clearPending_ = false;
    gridUnderDrawing_ = false;
    QPainter& p = rawPainter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(image_.rect(), qcolor(clearedColor_));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    recordRows(image_.rect(), PaintedSpan::Kind::Fill);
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

void RasterSurface::setCullBox() {
    if (limit_) {
        // Beyond what a pen, the antialiasing and a text's halo reach.
        const double grow = 2.0 * lineWidth_ + 2.0;
        cullLeft_ = limit_->left() - grow;
        cullTop_ = limit_->top() - grow;
        cullRight_ = limit_->right() + 1.0 + grow;
        cullBottom_ = limit_->bottom() + 1.0 + grow;
        return;
    }
    // The current element's lines are twice as wide.
    cullLeft_ = -2.0 * lineWidth_;
    cullTop_ = -2.0 * lineWidth_;
    cullRight_ = image_.width() + 2.0 * lineWidth_;
    cullBottom_ = image_.height() + 2.0 * lineWidth_;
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
    textFont_ = textFont();
    useLaidOutFont();
    if (fontsAvailable_) {
        const QFontMetricsF metrics(font_, &image_);
        lineHeight_ = metrics.height();
        maxCharWidth_ = metrics.maxWidth();
        advances_.clear();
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
    if (picture.cacheKey() != background_.cacheKey()) {
        kept_.valid = false;
        ++pictureSerial_;
    }
    background_ = picture;
}

void RasterSurface::setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) {
    if (placement != placement_) {
        kept_.valid = false;
        ++pictureSerial_;
    }
    placement_ = placement;
}

// The fill waits for the first drawing: a kept grid may replace it, and a
// picture placed on the plan needs the scale that follows the clear.
void RasterSurface::clear() {
    pending_.clear(); // the fill would paint over them
    clearPending_ = true;
    pristine_ = true;
    clearedColor_ = backgroundColor_;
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
    if (misses(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
               std::max(a.y(), b.y()))) {
        return;
    }
    if (inGrid_) {
        if (gridShown_) {
            gridOps_.push_back(GridOp{false, x1, y1, x2, y2, color});
        }
        return;
    }
    addLine(a, b, color);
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
    if (misses(c.x() - rx, c.y() - ry, c.x() + rx, c.y() + ry)) {
        return;
    }
    if (inGrid_) {
        if (!gridShown_) {
            return;
        }
        if (!angles && !aspect) {
            gridOps_.push_back(GridOp{true, x, y, r, 0.0F, color});
            return;
        }
        // Not a grid dot: draw what came before it first, and keep nothing.
        gridKeepable_ = false;
        drawGridOps();
        gridOps_.clear();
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
    // Short chords, no further from the curve than a quarter pixel or an
    // eighth of a wide pen, drawn through the painter's fast line paths
    // rather than as a curved path.
    const double tolerance = 0.25 * std::max(1.0, penWidth() / 2.0);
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
    if (penWidth() <= 1.0) {
        // Thin pens join the chords of a polyline without painting the shared
        // pixels twice, which separate lines would.
        QPainter& p = painter();
        usePen(color, penWidth());
        p.drawPolyline(points_.data(), static_cast<int>(points_.size()));
        pristine_ = false;
        touch(c.x() - rx, c.y() - ry, c.x() + rx, c.y() + ry);
        return;
    }
    for (std::size_t k = 1; k < points_.size(); ++k) {
        addLine(points_[k - 1], points_[k], color);
    }
}

void RasterSurface::markArea(std::span<const SurfacePoint> corners, Rgb color) {
    if (corners.size() < 3 || inGrid_) {
        Surface::markArea(corners, color);
        return;
    }
    points_.clear();
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const SurfacePoint& c : corners) {
        const QPointF p = toPixel(c.x, c.y);
        points_.push_back(p);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    if (misses(left, top, right, bottom)) {
        return;
    }
    QPainter& p = painter();
    QColor fill = qcolor(color);
    fill.setAlpha(markFillAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(points_.data(), static_cast<int>(points_.size()));
    p.setBrush(Qt::NoBrush);
    penColor_.reset();
    pristine_ = false;
    touch(left, top, right, bottom);
    markWidth_ = markWidthFactor * lineWidth_;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        addLine(points_[i], points_[(i + 1) % points_.size()], color);
    }
    markWidth_ = 0.0;
}

void RasterSurface::point(float x, float y) {
    textPosition_ = toPixel(x, y);
    const double px = std::floor(textPosition_.x());
    const double py = std::floor(textPosition_.y());
    if (!(px >= 0.0 && py >= 0.0 && px < image_.width() && py < image_.height())) {
        return;
    }
    const int dot = std::max(1, static_cast<int>(std::lround(lineWidth_)));
    pristine_ = false;
    touch(px, py, px + dot, py + dot);
    QRect dotBox(static_cast<int>(px), static_cast<int>(py), dot, dot);
    if (limit_) {
        dotBox &= *limit_;
    }
    fillPixels(canvas(), dotBox, qcolor(textColor_).rgb());
    recordRows(dotBox, PaintedSpan::Kind::Fill);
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
    if (misses(at.x(), at.y(), at.x() + maxCharWidth_ * static_cast<double>(text.size()),
               at.y() + lineHeight_)) {
        return;
    }
    const LaidOutText& laid = haloText(text);
    pristine_ = false;
    if (laid.image.isNull()) {
        return;
    }
    const QPointF corner(std::round(at.x()) + laid.offset.x(),
                         std::round(at.y()) + laid.offset.y());
    touch(corner.x(), corner.y(), corner.x() + laid.image.width(),
          corner.y() + laid.image.height());
    QImage& pixels = canvas();
    blendSprite(pixels, corner.toPoint(), laid.image, limit_.value_or(pixels.rect()));
    recordRows(QRect(corner.toPoint(), laid.image.size()) & limit_.value_or(pixels.rect()),
               PaintedSpan::Kind::Sprite);
}

std::optional<SurfaceSize> RasterSurface::textSize(const std::string& text) {
    if (fontChanged_ || fontsAvailable_ != haveFonts()) {
        updateMetrics();
    }
    if (!fontsAvailable_ || sx_ == 0.0 || sy_ == 0.0) {
        return std::nullopt;
    }
    // The few texts asked about (a blank, numbers of so many digits) are
    // measured once per font.
    auto known = advances_.find(text);
    if (known == advances_.end()) {
        if (advances_.size() >= maxLaidOutTexts) {
            advances_.clear();
        }
        const double width =
            QFontMetricsF(font_, &image_).horizontalAdvance(QString::fromStdString(text));
        known = advances_.emplace(text, width).first;
    }
    return SurfaceSize{static_cast<float>(known->second / std::abs(sx_)),
                       static_cast<float>(lineHeight_ / std::abs(sy_))};
}

// The text in the text colour over a ring of the background colour, laid out
// once per text and kept while the font and the colours stay.
const RasterSurface::LaidOutText& RasterSurface::haloText(const std::string& text) {
    // The halo takes the colour the picture was cleared with.
    if (laidOutText_ != textColor_ || laidOutHalo_ != clearedColor_) {
        laidOut_.clear();
        laidOutText_ = textColor_;
        laidOutHalo_ = clearedColor_;
    }
    if (laidOut_.empty() || laidOut_.front().font != textFont_) {
        useLaidOutFont();
    }
    auto& texts = laidOut_.front().texts;
    if (texts.size() >= maxLaidOutTexts) {
        texts.clear();
        if (laidOut_.front().glyphs) {
            laidOut_.front().glyphs->forgetSprites();
        }
    }
    auto it = texts.find(text);
    if (it != texts.end()) {
        return it->second;
    }
    const int h = textFont_.halo;
    if (h > 0) {
        // Texts come from glyphs drawn and ringed once per font.
        LaidOutFont& laidFont = laidOut_.front();
        if (!laidFont.glyphs) {
            laidFont.glyphs = std::make_unique<GlyphSprites>(font_, h, qcolor(textColor_).rgb(),
                                                             qcolor(clearedColor_).rgb(),
                                                             std::move(spareBlocks_));
            spareBlocks_.clear();
        }
        if (std::optional<GlyphSprites::Sprite> sprite = laidFont.glyphs->compose(text)) {
            return texts.emplace(text, LaidOutText{std::move(sprite->image), sprite->offset})
                .first->second;
        }
    }
    QStaticText laid(QString::fromStdString(text));
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font_);
    const QSizeF size = laid.size();
    const QSize spriteSize(static_cast<int>(std::ceil(size.width())) + 2 * h + 1,
                           static_cast<int>(std::ceil(size.height())) + 2 * h + 1);
    QPainter& p = textPainter(spriteSize);
    const QRect area(QPoint(0, 0), spriteSize);
    p.setClipRect(area);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(area, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(font_);
    p.setPen(h > 0 ? QColor(Qt::white) : qcolor(textColor_));
    p.drawStaticText(QPointF(h, h), laid);
    // The text's corner of the scratch picture, without a copy.
    QImage sprite(textScratch_.constBits(), spriteSize.width(), spriteSize.height(),
                  textScratch_.bytesPerLine(), textScratch_.format());
    sprite.setDotsPerMeterX(dotsPerMeter);
    sprite.setDotsPerMeterY(dotsPerMeter);
    // Most of the sprite stays transparent (the leading blank, the line's
    // leading and descent); blending only the inked box paints the same.
    LaidOutText result;
    if (h > 0) {
        QPoint corner;
        result.image = textWithHaloIn(sprite, h, qcolor(textColor_).rgb(),
                                      qcolor(clearedColor_).rgb(), corner);
        result.offset = corner - QPoint(h, h);
    } else if (const QRect inked = inkedBox(sprite); !inked.isEmpty()) {
        result.image = sprite.copy(inked);
        result.offset = inked.topLeft() - QPoint(h, h);
    }
    return texts.emplace(text, std::move(result)).first->second;
}

// A painter on a scratch picture at least that large, kept from one text to
// the next: starting a painter costs more than drawing a number.
QPainter& RasterSurface::textPainter(QSize atLeast) {
    if (textScratch_.width() < atLeast.width() || textScratch_.height() < atLeast.height()) {
        textPainter_.reset();
        textScratch_ =
            QImage(atLeast.expandedTo(textScratch_.size()), QImage::Format_ARGB32_Premultiplied);
        textScratch_.setDotsPerMeterX(dotsPerMeter);
        textScratch_.setDotsPerMeterY(dotsPerMeter);
    }
    if (!textPainter_) {
        textPainter_ = std::make_unique<QPainter>(&textScratch_);
        textPainter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return *textPainter_;
}

// The laid-out texts of the font as it is now go first, those of the one
// before second; older ones are let go.
void RasterSurface::useLaidOutFont() {
    const auto same = std::find_if(laidOut_.begin(), laidOut_.end(),
                                   [&](const LaidOutFont& f) { return f.font == textFont_; });
    if (same != laidOut_.end()) {
        std::rotate(laidOut_.begin(), same, same + 1);
        return;
    }
    if (laidOut_.size() >= maxLaidOutFonts) {
        // The next font's sprites go where these were.
        if (laidOut_.back().glyphs) {
            spareBlocks_ = laidOut_.back().glyphs->takeBlocks();
        }
        laidOut_.pop_back();
    }
    laidOut_.insert(laidOut_.begin(), LaidOutFont{textFont_, {}, {}});
}

RasterSurface::TextFont RasterSurface::textFont() const {
    // Text of a few pixels is a smudge either way; a halo would only hide the plan.
    const int halo = font_.pointSizeF() * 96.0 / 72.0 >= minHaloTextPixels ? haloWidth_ : 0;
    if (!fontsAvailable_) {
        return TextFont{{}, {}, halo};
    }
    return TextFont{QRawFont::fromFont(font_), QRawFont::fromFont(QFont(font_, &image_)), halo};
}

void RasterSurface::beginGrid(float step) {
    inGrid_ = true;
    gridOps_.clear();
    gridShown_ = std::abs(static_cast<double>(step) * sx_) >= minGridPixels &&
                 std::abs(static_cast<double>(step) * sy_) >= minGridPixels;
    gridKeepable_ = pristine_;
}

void RasterSurface::endGrid() {
    if (!inGrid_) {
        return;
    }
    inGrid_ = false;
    if (!gridShown_ || gridOps_.empty()) {
        return;
    }
    const GridKey key = gridKey();
    const bool keep = gridKeepable_ && pristine_;
    const bool seenBefore = keep && key == keptGridKey_ && gridOps_ == keptGridOps_;
    if (seenBefore && keptGridValid_) {
        // The same picture as last time: copy it instead of filling and drawing.
        restoreGrid();
        return;
    }
    if (drawLineGridByRows()) {
        // Drawn so cheaply that a kept copy would save next to nothing.
        keptGrid_ = QImage();
        keptGridValid_ = false;
        keptGridOps_.clear();
        keptGridKey_ = GridKey{};
        return;
    }
    drawGridOps();
    if (!keep) {
        return;
    }
    if (!seenBefore) {
        // A grid shown once may not come back (the first picture before the
        // window has its size, a zoom passed through): it is copied only
        // when it is drawn a second time, so as not to hold a picture-sized
        // copy for nothing.
        keptGridValid_ = false;
        keptGridKey_ = key;
        keptGridOps_.swap(gridOps_);
        return;
    }
    flushLines();
    if (keptGrid_.size() != image_.size() || keptGrid_.format() != image_.format()) {
        keptGrid_ = QImage(image_.size(), image_.format());
    }
    std::copy_n(image_.constBits(), image_.sizeInBytes(), keptGrid_.bits());
    keptGridValid_ = true;
    gridUnderDrawing_ = true;
    drawnRight_ = drawnLeft_ - 1.0;
}

// Copies the kept grid back: only over what was drawn since when the rest of
// the picture still shows it, else all of it.
void RasterSurface::restoreGrid() {
    clearPending_ = false;
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (gridUnderDrawing_) {
        if (drawnRight_ >= drawnLeft_) {
            const QRect drawn =
                QRect(
                    QPoint(static_cast<int>(std::floor(std::max(drawnLeft_, 0.0))),
                           static_cast<int>(std::floor(std::max(drawnTop_, 0.0)))),
                    QPoint(
                        static_cast<int>(std::ceil(std::min(drawnRight_, 1.0 * image_.width()))),
                        static_cast<int>(std::ceil(std::min(drawnBottom_, 1.0 * image_.height())))))
                    .intersected(image_.rect());
            if (!drawn.isEmpty()) {
                p.drawImage(drawn.topLeft(), keptGrid_, drawn);
                recordRows(drawn, PaintedSpan::Kind::Copy);
            }
        }
    } else {
        p.drawImage(QPoint(0, 0), keptGrid_);
        recordRows(image_.rect(), PaintedSpan::Kind::Copy);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pristine_ = false;
    gridUnderDrawing_ = true;
    drawnRight_ = drawnLeft_ - 1.0;
}

void RasterSurface::drawGridOps() {
    for (const GridOp& op : gridOps_) {
        if (!op.dot) {
            addLine(toPixel(op.a, op.b), toPixel(op.c, op.d), op.color);
        } else {
            circle(op.a, op.b, op.c, op.color, std::nullopt, std::nullopt);
        }
    }
}

// A line grid over a plain background, in a pen the painter here draws:
// every row that the vertical lines cross well away from their ends comes
// out the same, so one such row is filled and drawn and copied to the
// others; only the rows near the ends and the rest of the grid are drawn as
// usual.
bool RasterSurface::drawLineGridByRows() {
    if (!clearPending_ || !background_.isNull() || !pending_.empty() || !(penWidth() > 1.0)) {
        return false;
    }
    std::size_t verticals = 0;
    while (verticals < gridOps_.size()) {
        const GridOp& op = gridOps_[verticals];
        if (op.dot || op.a != op.c || op.color != gridOps_.front().color) {
            break;
        }
        ++verticals;
    }
    if (verticals == 0) {
        return false;
    }
    std::vector<QLineF> lines;
    lines.reserve(verticals);
    const int ht = image_.height();
    double left = image_.width(), right = 0.0;
    double top = -1e9, bottom = 1e9; // the rows between all lines' ends
    for (std::size_t k = 0; k < verticals; ++k) {
        const GridOp& op = gridOps_[k];
        const QPointF a = toPixel(op.a, op.b);
        const QPointF b = toPixel(op.c, op.d);
        top = std::max(top, std::min(a.y(), b.y()));
        bottom = std::min(bottom, std::max(a.y(), b.y()));
        left = std::min(left, a.x());
        right = std::max(right, a.x());
        lines.emplace_back(a, b);
    }
    // Rows whose pixel centres lie a pixel or more inside every line; their
    // caps stay further off still.
    const int same0 = static_cast<int>(std::max(0.0, std::ceil(top + 0.5)));
    const int same1 = static_cast<int>(std::min(ht - 1.0, std::floor(bottom - 1.5)));
    if (!(top > -1e8 && bottom < 1e8) || same0 > same1) {
        return false;
    }
    QImage& pixels = pixelsToPaint();
    clearPending_ = false;
    gridUnderDrawing_ = false;
    pristine_ = false;
    const int w = pixels.width();
    const QRgb background = qcolor(clearedColor_).rgb();
    const QRgb color = qcolor(gridOps_.front().color).rgb();
    const auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(pixels.scanLine(y)); };
    WideLinePainter painter(pixels);
    painter.recordSpans(spans_);
    const auto drawRows = [&](int from, int to) {
        for (int y = from; y <= to; ++y) {
            std::fill_n(row(y), w, background);
        }
        if (from <= to) {
            recordRows(QRect(0, from, w, to - from + 1), PaintedSpan::Kind::Fill);
            painter.drawInRows(lines.data(), lines.size(), color, penWidth(), from, to);
        }
    };
    drawRows(0, same0 - 1);
    drawRows(same0, same0);
    for (int y = same0 + 1; y <= same1; ++y) {
        std::copy_n(row(same0), w, row(y));
    }
    if (same0 + 1 <= same1) {
        recordRows(QRect(0, same0 + 1, w, same1 - same0), PaintedSpan::Kind::Copy);
    }
    drawRows(same1 + 1, ht - 1);
    touch(left, 0.0, right, ht);
    for (std::size_t k = verticals; k < gridOps_.size(); ++k) {
        const GridOp& op = gridOps_[k];
        if (!op.dot) {
            addLine(toPixel(op.a, op.b), toPixel(op.c, op.d), op.color);
        } else {
            circle(op.a, op.b, op.c, op.color, std::nullopt, std::nullopt);
        }
    }
    return true;
}

RasterSurface::GridKey RasterSurface::gridKey() const {
    return GridKey{
        image_.size(), clearedColor_, background_.cacheKey(), placement_, sx_, sy_, ox_, oy_};
}

void RasterSurface::beginCurrent() {
    current_ = true;
}

void RasterSurface::endCurrent() {
    current_ = false;
}

bool RasterSurface::keepPicture() {
    if (inGrid_ || limit_) {
        return false;
    }
    const QImage& now = pixels();
    if (kept_.pixels.size() != now.size() || kept_.pixels.format() != now.format()) {
        kept_.pixels = QImage(now.size(), now.format());
        if (kept_.pixels.isNull()) {
            kept_ = KeptPicture{};
            return false;
        }
    }
    std::copy_n(now.constBits(), now.sizeInBytes(), kept_.pixels.bits());
    kept_.valid = true;
    kept_.backgroundColor = backgroundColor_;
    kept_.textColor = textColor_;
    kept_.clearedColor = clearedColor_;
    kept_.fontSize = fontSize_;
    kept_.x1 = x1_;
    kept_.y1 = y1_;
    kept_.x2 = x2_;
    kept_.y2 = y2_;
    kept_.textPosition = textPosition_;
    kept_.pristine = pristine_;
    kept_.current = current_;
    kept_.gridUnderDrawing = gridUnderDrawing_;
    kept_.drawnLeft = drawnLeft_;
    kept_.drawnTop = drawnTop_;
    kept_.drawnRight = drawnRight_;
    kept_.drawnBottom = drawnBottom_;
    return true;
}

bool RasterSurface::restorePicture() {
    return restorePicture(image_.rect());
}

bool RasterSurface::restorePicture(const QRect& box) {
    if (!kept_.valid || kept_.pixels.size() != image_.size() || inGrid_ || limit_) {
        return false;
    }
    pending_.clear();
    clearPending_ = false;
    QImage& pixels = pixelsToPaint();
    const QRect area = box & pixels.rect();
    if (area == pixels.rect() && pixels.bytesPerLine() == kept_.pixels.bytesPerLine()) {
        std::copy_n(kept_.pixels.constBits(), kept_.pixels.sizeInBytes(), pixels.bits());
    } else if (!area.isEmpty()) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(kept_.pixels.constScanLine(y));
            std::copy_n(from + area.left(), area.width(),
                        reinterpret_cast<QRgb*>(pixels.scanLine(y)) + area.left());
        }
    }
    backgroundColor_ = kept_.backgroundColor;
    textColor_ = kept_.textColor;
    clearedColor_ = kept_.clearedColor;
    setFontSize(kept_.fontSize);
    scale(kept_.x1, kept_.y1, kept_.x2, kept_.y2);
    textPosition_ = kept_.textPosition;
    pristine_ = kept_.pristine;
    current_ = kept_.current;
    // Outside a box the picture is what was drawn since, not the kept one.
    gridUnderDrawing_ = kept_.gridUnderDrawing && area == pixels.rect();
    drawnLeft_ = kept_.drawnLeft;
    drawnTop_ = kept_.drawnTop;
    drawnRight_ = kept_.drawnRight;
    drawnBottom_ = kept_.drawnBottom;
    return true;
}

bool RasterSurface::swapPicture(QImage& other) {
    if (limit_ || inGrid_) {
        return false;
    }
    const QImage& now = pixels();
    if (other.size() != now.size() || other.format() != now.format() ||
        other.bytesPerLine() != now.bytesPerLine()) {
        return false;
    }
    QImage& mine = pixelsToPaint();
    // Pixel by pixel rather than byte by byte: four times fewer steps.
    auto* a = reinterpret_cast<std::uint32_t*>(mine.bits());
    std::swap_ranges(a, a + mine.sizeInBytes() / 4, reinterpret_cast<std::uint32_t*>(other.bits()));
    pending_.clear();
    clearPending_ = false;
    pristine_ = false;
    // The box drawn since the grid was copied back no longer tells anything.
    gridUnderDrawing_ = false;
    return true;
}

bool RasterSurface::limitTo(const QRect& box) {
    if (!limitable()) {
        return false;
    }
    // What was collected before belongs to the whole picture.
    flushLines();
    endPainting();
    limit_ = box & image_.rect();
    setCullBox();
    return true;
}

void RasterSurface::unlimit() {
    if (!limit_) {
        return;
    }
    flushLines();
    endPainting();
    limit_.reset();
    setCullBox();
    // What was drawn before outside the limit is no longer in the drawn box.
    gridUnderDrawing_ = false;
}

void RasterSurface::recordRows(const QRect& box, PaintedSpan::Kind kind) {
    if (spans_ == nullptr) {
        return;
    }
    const QRect in = box & image_.rect();
    for (int y = in.top(); y <= in.bottom(); ++y) {
        spans_->push_back({y, in.left(), in.right(), kind});
    }
}

void RasterSurface::beginBox() {
    boxing_ = true;
    boxRight_ = boxLeft_ - 1.0;
}

QRect RasterSurface::endBox() {
    boxing_ = false;
    if (boxRight_ < boxLeft_) {
        return {};
    }
    const auto edge = [](double v) { return static_cast<int>(std::clamp(v, -1.0, 1e6)); };
    return QRect(QPoint(edge(std::floor(boxLeft_)), edge(std::floor(boxTop_))),
                 QPoint(edge(std::ceil(boxRight_)), edge(std::ceil(boxBottom_)))) &
           image_.rect();
}

QImage RasterSurface::image() const {
    return pixels();
}

const QImage& RasterSurface::pixels() const {
    // Pending work belongs to the picture; drawing it changes nothing callers see.
    auto& self = const_cast<RasterSurface&>(*this);
    if (self.clearPending_ || !self.pending_.empty()) {
        self.painter();
    }
    endPainting();
    return image_;
}

} // namespace pellorin
