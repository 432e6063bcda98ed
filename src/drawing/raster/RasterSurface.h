#pragma once

#include "drawing/Surface.h"

#include <QImage>
#include <QSize>

namespace pellorin {

// Draws into a QImage of any pixel size, mapping plan centimetres to pixels
// through scale().
class RasterSurface : public Surface {
public:
    explicit RasterSurface(QSize pixels = QSize(337, 337));

    void resize(QSize pixels);
    QSize size() const { return image_.size(); }

    using Surface::circle;
    void setBackgroundColor(Rgb color) override;
    void setTextColor(Rgb color) override;
    void setFontSize(float points) override;
    void setBackgroundPicture(const QImage& picture) override;
    void clear() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void point(float x, float y) override;
    void text(const std::string& text) override;
    QImage image() const override { return image_; }

    // The pixels, without a copy.
    const QImage& pixels() const { return image_; }

private:
    QImage image_;
    QImage background_;
    Rgb backgroundColor_ = 0xFFFFFF;
    Rgb textColor_ = 0;
    float fontSize_ = 8.25F;
    float x1_ = 0.0F, y1_ = 0.0F, x2_ = 1.0F, y2_ = 1.0F;
};

} // namespace pellorin
