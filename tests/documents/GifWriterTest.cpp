// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/GifWriter.h"

#include "documents/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace pellorin {
namespace {

// A GIF file as giflib reads it back: its colours and pixels.
struct DecodedGif {
    // The six bytes at the start of the file, read directly and not through giflib.
    std::string version;
    int width = 0;
    int height = 0;
    // Entries in the global colour table, a power of two in GIF, so it can exceed the number of
    // colours used.
    int tableSize = 0;
    std::vector<QRgb> pixels; // row by row
};

// Reports trouble with ADD_FAILURE and returns what it has so far, because the ASSERT macros
// cannot be used in a function that returns a value.
DecodedGif decode(const std::string& path) {
    DecodedGif out;
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::ReadOnly)) {
        out.version = file.read(6).toStdString();
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        ADD_FAILURE() << "giflib cannot open " << path;
        return out;
    }
    // Closes the file on each way out from here, including the early return below. It is made
    // after the null check, so it always holds an open file.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> closer(
        gif, [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1 || gif->SColorMap == nullptr) {
        ADD_FAILURE() << "not a GIF of one picture with a global colour table: " << path;
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.tableSize = gif->SColorMap->ColorCount;
    const SavedImage& image = gif->SavedImages[0];
    for (int i = 0; i < image.ImageDesc.Width * image.ImageDesc.Height; ++i) {
        // Each raster byte is an index into the colour table, and the rows follow one another
        // without padding.
        const GifColorType& c = gif->SColorMap->Colors[image.RasterBits[i]];
        out.pixels.push_back(qRgb(c.Red, c.Green, c.Blue));
    }
    return out;
}

std::vector<QRgb> pixelsOf(const QImage& image) {
    std::vector<QRgb> out;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque so that the values compare equal to those decode builds
            // with qRgb.
            out.push_back(image.pixel(x, y) | 0xFF000000U);
        }
    }
    return out;
}

struct ExactCase {
    const char* name;
    int width;
    int height;
    int colours;   // distinct colours, spread over the picture
    int tableSize; // the power of two that holds them
};

class GifExactColours : public testing::TestWithParam<ExactCase> {};

// White stays white and the rows are not shifted, whatever the width.
TEST_P(GifExactColours, KeepsEveryColourAndPixel) {
    const ExactCase& c = GetParam();
    // At a width of 5 a row has 15 bytes of colour and 1 of padding; a writer that ignored the
    // padding would shift each following row.
    QImage image(c.width, c.height, QImage::Format_RGB888); // rows padded to 4 bytes
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Numbers the pixels row by row and wraps at the colour count. With width 5 and 3
            // colours, the first pixel of the second row is number 5 and gets k = 2.
            const int k = (y * c.width + x) % c.colours;
            // Red equals k for k above 0, so those colours are all distinct, and none is white: k
            // = 255 gives 255, 0, 249.
            image.setPixel(x, y, k == 0 ? qRgb(255, 255, 255) : qRgb(k, 255 - k, (k * 7) % 256));
        }
    }
    QTemporaryDir dir;
    const std::string path = dir.filePath("picture.gif").toStdString();
    ASSERT_TRUE(writePicture(path, image, PictureFormat::Gif).ok());
    const DecodedGif gif = decode(path);
    EXPECT_EQ(gif.version, "GIF89a");
    EXPECT_EQ(gif.width, c.width);
    EXPECT_EQ(gif.height, c.height);
    EXPECT_EQ(gif.tableSize, c.tableSize);
    EXPECT_EQ(gif.pixels, pixelsOf(image));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GifExactColours,
                         testing::Values(ExactCase{"OnePixel", 1, 1, 1, 2},
                                         ExactCase{"OddWidth", 5, 3, 3, 4},
                                         ExactCase{"Exactly256", 23, 17, 256, 256}),
                         [](const testing::TestParamInfo<ExactCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GifWriter, ManyColoursKeepTheFrequentOnesExact) {
    // A plan-like picture: a background, two drawing colours and a gradient
    // of 1600 colours that must share the rest of the table.
    QImage image(200, 120, QImage::Format_RGB32);
    const QRgb background = qRgb(255, 224, 192);
    const QRgb outline = qRgb(0, 0, 0);
    const QRgb rail = qRgb(128, 128, 128);
    image.fill(background);
    for (int x = 0; x < 200; ++x) {
        // Each line covers 200 pixels, while a gradient colour covers one, so the outline and the
        // rail rank far above the gradient by use.
        image.setPixel(x, 100, outline);
        image.setPixel(x, 110, rail);
    }
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Steps of 6 in red and green give 40 * 40 = 1600 different colours. With the three
            // drawing colours in the table, 253 entries remain for them, about six colours to an
            // entry.
            image.setPixel(x, y, qRgb(x * 6, y * 6, 100));
        }
    }
    const IndexedPicture indexed = indexedPicture(image);
    EXPECT_LE(indexed.palette.size(), 256U);
    EXPECT_EQ(indexed.palette.front(), background); // the most used first

    QTemporaryDir dir;
    const std::string path = dir.filePath("plan.gif").toStdString();
    ASSERT_TRUE(writePicture(path, image, PictureFormat::Gif).ok());
    const DecodedGif gif = decode(path);
    ASSERT_EQ(gif.pixels.size(), 200U * 120U);
    const std::vector<QRgb> original = pixelsOf(image);
    int worst = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const QRgb o = original[i];
        if (o == background || o == outline || o == rail) {
            ASSERT_EQ(gif.pixels[i], o) << "pixel " << i;
        }
        const QRgb g = gif.pixels[i];
        // Keeps the largest error of any single channel over the whole picture, so one badly
        // matched pixel is enough to fail the limit below.
        worst = std::max({worst, std::abs(qRed(o) - qRed(g)), std::abs(qGreen(o) - qGreen(g)),
                          std::abs(qBlue(o) - qBlue(g))});
    }
    EXPECT_LE(worst, 16);
}

TEST(GifWriter, EveryColourTakesTheNearestPaletteEntry) {
    // Colours all over the cube, many of them equally near two entries.
    QImage image(64, 64, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Unsigned arithmetic wraps at 32 bits by definition, and the seed is fixed, so each
            // run tests the same picture.
            seed = seed * 1103515245U + 12345U;
            // The masks leave red in steps of 16, green in steps of 4 and blue in steps of 8. For
            // x = 5 and y = 3, green is 20 and blue is 12 & 0xF8 = 8.
            image.setPixel(
                x, y, qRgb(static_cast<int>(seed >> 24) & 0xF0, (x * 4) & 0xFC, (y * 4) & 0xF8));
        }
    }
    const IndexedPicture indexed = indexedPicture(image);
    const auto distance = [](QRgb a, QRgb b) {
        const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
        return dr * dr + dg * dg + db * db;
    };
    const std::vector<QRgb> original = pixelsOf(image);
    for (std::size_t i = 0; i < original.size(); ++i) {
        const QRgb o = original[i];
        std::size_t first = 0;
        for (std::size_t k = 1; k < indexed.palette.size(); ++k) {
            // The strict comparison keeps the earlier entry on a tie: if entries 3 and 9 are
            // equally near, 3 is expected.
            if (distance(o, indexed.palette[k]) < distance(o, indexed.palette[first])) {
                first = k;
            }
        }
        // Colours found among the first 128 entries are left out of the index check. The palette
        // must have at least 128 entries for these iterators to be valid; the picture offers at
        // least 64 greens times 32 blues, or 2048 colours.
        const bool exact = std::find(indexed.palette.begin(), indexed.palette.begin() + 128, o) !=
                           indexed.palette.begin() + 128;
        if (!exact) {
            ASSERT_EQ(indexed.indices[i], first) << "pixel " << i;
        }
    }
}

TEST(GifWriter, AntialiasedDrawingKeepsItsColours) {
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 250));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QColor(210, 0, 0));
        for (int i = 0; i < 40; ++i) {
            p.drawEllipse(QPointF(60, 60), i * 1.37, i * 0.91);
        }
    }
    std::map<QRgb, int> colours;
    for (const QRgb c : pixelsOf(image)) {
        ++colours[c];
    }
    // Without more than 256 colours nothing would have to be merged, and the test would say
    // nothing about reducing them.
    ASSERT_GT(colours.size(), 256U);
    QTemporaryDir dir;
    const std::string path = dir.filePath("rings.gif").toStdString();
    ASSERT_TRUE(writePicture(path, image, PictureFormat::Gif).ok());
    const DecodedGif gif = decode(path);
    const std::vector<QRgb> original = pixelsOf(image);
    for (std::size_t i = 0; i < original.size(); ++i) {
        // Only the background and the full pen colour must come back exactly; the blended edge
        // shades between them may move to a near entry.
        if (original[i] == qRgb(255, 255, 250) || original[i] == qRgb(210, 0, 0)) {
            ASSERT_EQ(gif.pixels[i], original[i]) << "pixel " << i;
        }
    }
}

TEST(GifWriter, RefusesPicturesAGifCannotHold) {
    EXPECT_EQ(encodeGif(QImage()).error, "the picture is empty");
    // GIF stores width and height in 16 bits, so 65535 is the limit and 70000 cannot be written.
    EXPECT_FALSE(encodeGif(QImage(70000, 1, QImage::Format_RGB32)).ok());
}

} // namespace
} // namespace pellorin
