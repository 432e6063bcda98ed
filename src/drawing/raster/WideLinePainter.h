// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QLineF>
#include <QRect>
#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pellorin {

// A run of pixels of one row that a drawing paints, for measuring what the
// least work on those pixels costs (the benchmarks' floor).
struct PaintedSpan {
    enum class Kind : std::uint8_t {
        Fill,   // written with one colour
        Copy,   // copied from a kept picture or another row
        Blend,  // a line's share of its colour blended in
        Sprite, // a text's picture blended over
    };
    int row = 0, first = 0, last = 0;
    Kind kind = Kind::Fill;
};

// Paints antialiased lines wider than a pixel, with square caps, in one opaque
// colour straight into an RGB32 picture. A pixel takes the colour in the share
// of its area that the line's rectangle covers, and lines are blended one
// after another, as the painter's own stroker does for lines of such a pen:
// the pictures agree to within a shade on the rims. It exists because the
// painter spends most of a large redraw on these lines.
class WideLinePainter {
public:
    // The picture must be Format_RGB32 and outlive the painter.
    explicit WideLinePainter(QImage& image);
    // Painting only the pixels inside the limit, each as it would without it.
    WideLinePainter(QImage& image, const QRect& limit);

    void draw(const QLineF* lines, std::size_t count, QRgb color, double width);
    void draw(const QLineF& line, QRgb color, double width) { draw(&line, 1, color, width); }
    // The same, leaving every row outside firstRow .. lastRow alone: those
    // rows come out as a whole drawing would paint them.
    void drawInRows(const QLineF* lines, std::size_t count, QRgb color, double width, int firstRow,
                    int lastRow);

    // Every run of pixels blended from now on is added to spans.
    void recordSpans(std::vector<PaintedSpan>* spans) { spans_ = spans; }

private:
    void drawOne(QLineF line, double halfWidth);

    QImage& image_;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    QRgb color_ = 0;
    QRect limit_;
    int firstRow_ = 0;
    int lastRow_ = 0;
    int firstColumn_ = 0;
    int lastColumn_ = 0;
    std::vector<PaintedSpan>* spans_ = nullptr;
};

} // namespace pellorin
