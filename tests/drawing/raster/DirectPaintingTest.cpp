// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/DirectPainting.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Transparent, opaque and partly covered pixels in every shade.
QImage sprite() {
    // The fixed seed makes every call return the same picture.
    QRandomGenerator random(7);
    QImage image(37, 23, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int kind = random.bounded(3);
            const int a = kind == 0 ? 0 : kind == 1 ? 255 : random.bounded(256);
            // setPixel stores the value as it is in this format, and premultiplied channels may
            // not exceed alpha, hence the bound of a + 1: alpha 100 allows 0 to 100.
            image.setPixel(
                x, y,
                qRgba(random.bounded(a + 1), random.bounded(a + 1), random.bounded(a + 1), a));
        }
    }
    return image;
}

QImage noise() {
    // The tests call this twice, for the expected and the made picture, and rely on the seed to
    // start both from equal pixels.
    QRandomGenerator random(11);
    QImage image(50, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, random.generate() | 0xff000000U);
        }
    }
    return image;
}

// Bit for bit what the painter gives, wherever the sprite lands.
TEST(DirectPainting, SpritesBlendAsThePainterBlendsThem) {
    const QImage source = sprite();
    // On the 50 x 40 picture the 37 x 23 sprite lies fully inside, over the top-left corner, over
    // the bottom-right corner, and wholly outside.
    for (const QPoint at : {QPoint(5, 6), QPoint(-9, -4), QPoint(30, 25), QPoint(60, 0)}) {
        QImage expected = noise();
        {
            QPainter p(&expected);
            p.drawImage(at, source);
        }
        QImage made = noise();
        blendSprite(made, at, source);
        EXPECT_EQ(made, expected) << at.x() << "," << at.y();
    }
}

TEST(DirectPainting, FillsAreClippedToThePicture) {
    QImage expected = noise();
    {
        QPainter p(&expected);
        // Only columns 45 to 49 and rows 0 to 4 of this rectangle fall inside the picture.
        p.fillRect(QRect(45, -3, 9, 8), QColor(10, 20, 30));
    }
    QImage made = noise();
    fillPixels(made, QRect(45, -3, 9, 8), qRgb(10, 20, 30));
    EXPECT_EQ(made, expected);
}

} // namespace
} // namespace pellorin
