#pragma once

#include "drawing/Surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QStaticText>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace pellorin {

// Draws into a QImage of any pixel size, mapping plan centimetres to pixels
// through scale(). Lines are antialiased and one pixel wide on the nominal
// 337-pixel picture, growing gently on larger pictures; text is Arial (or its
// metric twin Liberation Sans) with point sizes meant for the 337-pixel
// picture, scaled with the picture so a larger plan shows proportionally
// larger numbers. Text needs a QGuiApplication for its fonts; without one it
// is left out and only the text position moves on. Primitives that lie wholly
// outside the picture are skipped.
//
// The surface paints into its image in place, so it can be neither copied
// nor moved.
class RasterSurface : public Surface {
public:
    explicit RasterSurface(QSize pixels = QSize(337, 337));
    ~RasterSurface() override;
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    // A new, cleared picture of that size; the scale stays.
    void resize(QSize pixels);
    QSize size() const { return image_.size(); }

    using Surface::circle;
    void setBackgroundColor(Rgb color) override;
    void setTextColor(Rgb color) override;
    void setFontSize(float points) override;
    // Both take effect at the next clear(); a placed picture follows a
    // scale() that comes before anything else is drawn.
    void setBackgroundPicture(const QImage& picture) override;
    void setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) override;
    void clear() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void point(float x, float y) override;
    void text(const std::string& text) override;
    // A copy that later drawing leaves alone.
    QImage image() const override;

    // The pixels, without a copy; valid until the next drawing call.
    const QImage& pixels() const;

    // The pixel position of a plan point.
    QPointF toPixel(float x, float y) const;
    // The pen width in pixels.
    double lineWidth() const { return lineWidth_; }

private:
    QPainter& painter();
    void endPainting() const;
    void updateMetrics();
    void usePen(Rgb color);
    bool misses(double left, double top, double right, double bottom) const;
    void drawBackground();

    QImage image_;
    QImage background_;
    std::optional<PictureOnPlan> placement_;
    bool blank_ = false; // nothing drawn since the last clear()
    mutable std::unique_ptr<QPainter> painter_;
    Rgb backgroundColor_ = 0xFFFFFF;
    Rgb textColor_ = 0;
    std::optional<Rgb> penColor_; // the painter's pen, while painting
    float fontSize_ = 8.25F;
    float x1_ = 0.0F, y1_ = 0.0F, x2_ = 1.0F, y2_ = 1.0F;
    double sx_ = 1.0, sy_ = 1.0, ox_ = 0.0, oy_ = 0.0; // pixel = o + s * plan
    double lineWidth_ = 1.0;
    // The picture grown by a line width.
    double cullLeft_ = 0.0, cullTop_ = 0.0, cullRight_ = 0.0, cullBottom_ = 0.0;
    QPointF textPosition_;
    QFont font_;
    double lineHeight_ = 0.0;
    double maxCharWidth_ = 0.0;
    bool fontsAvailable_ = false;
    bool fontChanged_ = true;
    std::unordered_map<std::string, QStaticText> laidOut_; // text laid out in font_
    std::vector<QPointF> points_;                          // scratch for curves
    std::vector<QLineF> lines_;
};

} // namespace pellorin
