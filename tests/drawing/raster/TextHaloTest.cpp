// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/TextHalo.h"

#include "drawing/raster/DirectPainting.h"

#include <QPainter>
#include <cstdlib>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

// A stroke with soft edges and a dot standing for the text, the ring's width
// free around them.
QImage coverage(int ring) {
    QImage image(24 + 2 * ring, 16 + 2 * ring, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.3));
    p.drawLine(QPointF(ring + 1.2, ring + 2.7), QPointF(ring + 15.6, ring + 13.1));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(ring + 20.4, ring + 5.5), 1.7, 1.7);
    return image;
}

// The coverage in one colour, as drawing the text in that colour would lay it.
QImage inColour(const QImage& mask, QColor colour) {
    QImage image = mask;
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

// Drawn at every offset of the ring in the halo colour and then in the text
// colour on top, as the text itself would be drawn.
TEST(TextHalo, PaintsWhatDrawingTheTextAtEveryOffsetPaints) {
    const QColor text(20, 40, 160), halo(250, 240, 200);
    for (const int ring : {1, 3}) {
        const QImage mask = coverage(ring);
        QImage expected(mask.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            const QImage ringCopy = inColour(mask, halo);
            for (int dy = -ring; dy <= ring; ++dy) {
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (dx != 0 || dy != 0) {
                        p.drawImage(QPoint(dx, dy), ringCopy);
                    }
                }
            }
            p.drawImage(QPoint(0, 0), inColour(mask, text));
        }
        const QImage made = textWithHalo(mask, ring, text.rgb(), halo.rgb());
        ASSERT_EQ(made.size(), expected.size());
        int worst = 0;
        for (int y = 0; y < made.height(); ++y) {
            for (int x = 0; x < made.width(); ++x) {
                const QRgb a = made.pixel(x, y), b = expected.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        }
        EXPECT_LE(worst, 3) << ring;
        // The cut picture is the whole one's inked box, to the pixel.
        QPoint corner;
        const QImage cut = textWithHaloIn(mask, ring, text.rgb(), halo.rgb(), corner);
        const QRect box = inkedBox(made);
        EXPECT_EQ(QRect(corner, cut.size()), box) << ring;
        EXPECT_EQ(cut, made.copy(box)) << ring;
    }
}

} // namespace
} // namespace pellorin
