// Placeholder until the raster surface lands: it only clears.
#include "drawing/raster/RasterSurface.h"

#include <QColor>

namespace pellorin {

RasterSurface::RasterSurface(QSize pixels) : image_(pixels, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}
void RasterSurface::resize(QSize pixels) { image_ = QImage(pixels, QImage::Format_RGB32); clear(); }
void RasterSurface::setBackgroundColor(Rgb color) { backgroundColor_ = color; }
void RasterSurface::setTextColor(Rgb color) { textColor_ = color; }
void RasterSurface::setFontSize(float points) { fontSize_ = points; }
void RasterSurface::setBackgroundPicture(const QImage& picture) { background_ = picture; }
void RasterSurface::clear() {
    image_.fill(QColor(redOf(backgroundColor_), greenOf(backgroundColor_), blueOf(backgroundColor_)));
}
void RasterSurface::scale(float x1, float y1, float x2, float y2) { x1_ = x1; y1_ = y1; x2_ = x2; y2_ = y2; }
void RasterSurface::line(float, float, float, float, Rgb) {}
void RasterSurface::circle(float, float, float, Rgb, std::optional<ArcAngles>, std::optional<float>) {}
void RasterSurface::point(float, float) {}
void RasterSurface::text(const std::string&) {}

} // namespace pellorin
