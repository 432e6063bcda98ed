// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/GlyphSprites.h"

#include "drawing/raster/TextHalo.h"
#include "support/GuiApplication.h"

#include <QPainter>
#include <QStaticText>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace pellorin {
namespace {

class GlyphSpritesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    static QFont fontOfPixels(double pixels) {
        QFont font;
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(pixels * 72.0 / 96.0);
        return font;
    }
};

// The text drawn whole into a scratch of its size grown by the ring, then ringed.
GlyphSprites::Sprite drawnWhole(const QFont& font, int halo, const std::string& text, QRgb ink,
                                QRgb ring) {
    QStaticText laid(QString::fromStdString(text));
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    const QSizeF size = laid.size();
    QImage scratch(static_cast<int>(std::ceil(size.width())) + 2 * halo + 1,
                   static_cast<int>(std::ceil(size.height())) + 2 * halo + 1,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.setDotsPerMeterX(3780);
    scratch.setDotsPerMeterY(3780);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(scratch.rect());
    p.setFont(font);
    p.setPen(QColor(Qt::white));
    p.drawStaticText(QPointF(halo, halo), laid);
    p.end();
    QPoint corner;
    GlyphSprites::Sprite whole;
    whole.image = textWithHaloIn(scratch, halo, ink, ring, corner);
    whole.offset = corner - QPoint(halo, halo);
    return whole;
}

// Every element number at the sizes and ring widths pictures of up to 2400
// pixels give, sizes between whole pixels and kerned pairs such as "11"
// included.
TEST_F(GlyphSpritesTest, NumbersArePixelForPixelTheTextDrawnWhole) {
    const QRgb ink = qRgb(20, 40, 160), ring = qRgb(250, 240, 200);
    struct Case {
        double pixels;
        int halo;
    };
    for (const Case c : {Case{8.0, 1}, Case{11.0, 1}, Case{17.37, 1}, Case{23.9, 2}, Case{31.41, 2},
                         Case{47.52, 3}, Case{58.13, 3}, Case{64.0, 4}}) {
        const QFont font = fontOfPixels(c.pixels);
        GlyphSprites sprites(font, c.halo, ink, ring);
        int composed = 0;
        for (int n = 0; n <= 500; ++n) {
            const std::string text = " " + std::to_string(n);
            const std::optional<GlyphSprites::Sprite> sprite = sprites.compose(text);
            if (!sprite) {
                continue;
            }
            ++composed;
            const GlyphSprites::Sprite whole = drawnWhole(font, c.halo, text, ink, ring);
            ASSERT_EQ(sprite->image, whole.image) << c.pixels << " px, \"" << text << '"';
            ASSERT_EQ(sprite->offset, whole.offset) << c.pixels << " px, \"" << text << '"';
        }
        // Left to the painter only now and then, or nothing is gained.
        // Glyphs of the smallest sizes share pixels and go to the painter;
        // from the size of the 337-pixel picture on, none may.
        if (c.pixels >= 11.0) {
            EXPECT_EQ(composed, 501) << c.pixels << " px";
        }
    }
}

// The area caption and other texts are shaped on their own.
TEST_F(GlyphSpritesTest, OtherTextsTooArePixelForPixelTheTextDrawnWhole) {
    const QRgb ink = qRgb(0, 0, 0), ring = qRgb(255, 255, 255);
    for (const double pixels : {11.0, 26.3, 64.0}) {
        const QFont font = fontOfPixels(pixels);
        const int halo = pixels > 30.0 ? 3 : 1;
        GlyphSprites sprites(font, halo, ink, ring);
        for (const char* text : {"Area: 320 x 320 cm", "Area: 125.98 x 125.98 in", "WAVy -1"}) {
            const std::optional<GlyphSprites::Sprite> sprite = sprites.compose(text);
            ASSERT_TRUE(sprite) << pixels << " px, \"" << text << '"';
            const GlyphSprites::Sprite whole = drawnWhole(font, halo, text, ink, ring);
            EXPECT_EQ(sprite->image, whole.image) << pixels << " px, \"" << text << '"';
            EXPECT_EQ(sprite->offset, whole.offset) << pixels << " px, \"" << text << '"';
        }
    }
}

TEST_F(GlyphSpritesTest, ABlankInksNothingAndNoTextIsNoSprite) {
    GlyphSprites sprites(fontOfPixels(20.0), 1, qRgb(0, 0, 0), qRgb(255, 255, 255));
    EXPECT_FALSE(sprites.compose(""));
    ASSERT_TRUE(sprites.compose(" "));
    EXPECT_TRUE(sprites.compose(" ")->image.isNull());
}

} // namespace
} // namespace pellorin
