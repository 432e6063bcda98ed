// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PngWriter.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Each picture is encoded in memory with encodePng and decoded again by Qt's PNG reader, which
// opens the buffer itself, so the comparison covers pixels, alpha and resolution without a file.
QImage decoded(const EncodedImage& encoded) {
    QBuffer buffer;
    buffer.setData(encoded.bytes);
    QImageReader reader(&buffer, "png");
    return reader.read();
}

// Every kind of picture the program hands over comes back as it went in,
// with its resolution.
TEST(PngWriter, PicturesComeBackWithTheirPixelsAlphaAndResolution) {
    QImage opaque(7, 5, QImage::Format_RGB32);
    QImage translucent(7, 5, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            opaque.setPixel(x, y, qRgb(30 * x, 50 * y, 200 - 20 * x));
            // Alpha falls from 255 at x = 0 to 15 at x = 6 and never reaches 0, where a
            // premultiplied pixel would lose its colour.
            translucent.setPixelColor(x, y, QColor(30 * x, 50 * y, 90, 255 - 40 * x));
        }
    }
    opaque.setDotsPerMeterX(3780);
    opaque.setDotsPerMeterY(3780);
    // Converted after the resolution is set, so the copy carries it too. The 35 pixels need at
    // most 35 palette entries.
    const QImage indexed = opaque.convertToFormat(QImage::Format_Indexed8);
    for (const QImage& image : {opaque, translucent, indexed}) {
        const EncodedImage encoded = encodePng(image, 6);
        ASSERT_TRUE(encoded.ok()) << encoded.error;
        const QImage back = decoded(encoded);
        EXPECT_EQ(back.hasAlphaChannel(), image.hasAlphaChannel());
        EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32),
                  image.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(back.dotsPerMeterX(), image.dotsPerMeterX());
    }
}

TEST(PngWriter, NoPictureIsAnError) {
    EXPECT_FALSE(encodePng(QImage()).ok());
}

} // namespace
} // namespace pellorin
