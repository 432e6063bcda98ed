// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PiecePictures.h"

#include "catalogue/PieceTable.h"
#include "support/GuiApplication.h"
#include "support/TestState.h"

#include <QCryptographicHash>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

// The font library keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker looks this function up by its C name, hence the C linkage outside the
    // namespace. Each line of the text is one rule; this one drops leaks whose call stack passes
    // through the named library.
    return "leak:libfontconfig.so\n";
}

namespace pellorin {
namespace {

// About 1.35 pixels to the centimetre, so a track 15.5 cm wide measures 20.9 pixels.
constexpr double pixelsPerCm = 337.0 / 250.0;
// Opaque alpha is part of the value, because pixel() returns it and the comparisons are exact.
constexpr QRgb peach = 0xFFFFE0C0;

// The pen starts at the window centre; these rows lie on every straight.
constexpr int middleRow = 40;
constexpr int nearStartRow = 58;
constexpr int middleColumn = 36;

// Draws catalogue pieces and measures them in the finished pixels. Lines may be smoothed over
// several pixels, so edge() weighs them by ink() and finds positions to fractions of a pixel,
// which lets the tests compare within a quarter of one.
class PiecePicture : public testing::Test {
protected:
    // Runs before the first fixture object is built, so the application is there before anything
    // is painted.
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    // Must stay declared before pictures, which is built from its catalogue.
    std::unique_ptr<State> state = test::makeState();
    PiecePictures pictures{state->catalogue, 12.0F, -30.0F, QImage()};

    // How much darker than the background a pixel is, 0 to 1, by its red.
    static double ink(const QImage& image, int x, int y) {
        // Red suits this because it is full in peach: the background gives 0, black gives 1 and a
        // grey of 128 gives about 0.5.
        return 1.0 - qRed(image.pixel(x, y)) / 255.0;
    }

    // The centre, in pixels, of the first line met going along a row from
    // the left (or the right): the darkness-weighted mean of its pixels.
    static std::optional<double> edge(const QImage& image, int y, bool fromLeft) {
        const int step = fromLeft ? 1 : -1;
        int x = fromLeft ? 0 : image.width() - 1;
        // Works only on the plain peach background; over another picture the very first pixel
        // would already count as a line.
        while (x >= 0 && x < image.width() && image.pixel(x, y) == peach) {
            x += step;
        }
        double sum = 0.0;
        double weight = 0.0;
        for (; x >= 0 && x < image.width() && image.pixel(x, y) != peach; x += step) {
            // Half a pixel is added to use pixel centres. Ink of 0.25 in pixel 20 and 0.75 in
            // pixel 21 gives 20.5 * 0.25 + 21.5 * 0.75 = 21.25.
            sum += ink(image, x, y) * (x + 0.5);
            weight += ink(image, x, y);
        }
        // Nothing was met along the row, and dividing would give no number.
        if (weight == 0.0) {
            return std::nullopt;
        }
        return sum / weight;
    }
};

TEST_F(PiecePicture, HasTheCutOutsSizeOnThePeachBackground) {
    const QImage c160 = pictures.draw("C160");
    EXPECT_EQ(c160.size(), QSize(73, 81));
    EXPECT_EQ(c160.pixel(0, 0), peach);
    EXPECT_EQ(c160.pixel(72, 80), peach);
}

TEST_F(PiecePicture, OutlineIsBlackAndRailsGrey) {
    const QImage c160 = pictures.draw("C160");
    const auto left = edge(c160, middleRow, true);
    const auto right = edge(c160, middleRow, false);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(c160.pixel(static_cast<int>(*left), middleRow), 0xFF000000U);
    // Between the outlines only the rails, never darker than their grey.
    int darkest = 255;
    // Leaves out the centre pixel of each outline and its inner neighbour, which may be partly
    // dark. With the lines at 25.6 and 46.5 the loop covers 27 to 44.
    for (int x = static_cast<int>(*left) + 2; x < static_cast<int>(*right) - 1; ++x) {
        darkest = std::min(darkest, qRed(c160.pixel(x, middleRow)));
    }
    EXPECT_LE(darkest, 170) << "no rail";
    EXPECT_GE(darkest, 128);
}

TEST_F(PiecePicture, NincoStraightIsOneCentimetreWiderOnEachSideOfTheSameCentreLine) {
    const QImage c160 = pictures.draw("C160");
    const QImage n10102 = pictures.draw("N10102");
    const double scalextricLeft = *edge(c160, middleRow, true);
    const double scalextricRight = *edge(c160, middleRow, false);
    const double nincoLeft = *edge(n10102, middleRow, true);
    const double nincoRight = *edge(n10102, middleRow, false);
    EXPECT_NEAR(scalextricLeft - nincoLeft, 1.0 * pixelsPerCm, 0.25);
    EXPECT_NEAR((scalextricLeft + scalextricRight) / 2.0, (nincoLeft + nincoRight) / 2.0, 0.25);
    // The tolerance is doubled because a width carries the error of two edges.
    EXPECT_NEAR(scalextricRight - scalextricLeft, 15.5 * pixelsPerCm, 0.5);
}

TEST_F(PiecePicture, ConverterStartsWhereTheScalextricStraightStarts) {
    const QImage c160 = pictures.draw("C160");
    const QImage n10110 = pictures.draw("N10110");
    // Measured close to the start because the converter's side slants outwards as it goes; further
    // along, the two edges would rightly differ.
    EXPECT_NEAR(*edge(n10110, nearStartRow, true), *edge(c160, nearStartRow, true), 0.25);
    // The start edge: the lowest dark pixel of the middle column above the label.
    const auto startEdge = [](const QImage& image) {
        for (int y = 63; y > 40; --y) {
            if (qRed(image.pixel(middleColumn, y)) < 128) {
                return y;
            }
        }
        return -1;
    };
    // Without this, two failed searches would both give -1 and pass as equal.
    EXPECT_NE(startEdge(c160), -1);
    EXPECT_EQ(startEdge(n10110), startEdge(c160));
}

TEST_F(PiecePicture, CarriesItsCodeInBlackBelowThePiece) {
    const QImage c160 = pictures.draw("C160");
    int black = 0;
    for (int y = 62; y < 81; ++y) {
        for (int x = 0; x < 73; ++x) {
            const QRgb p = c160.pixel(x, y);
            black += qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 10);
}

TEST_F(PiecePicture, EveryCataloguePieceGetsAPictureOfItsOwn) {
    PieceTable catalogue;
    buildPieceTable(catalogue);
    QSet<QByteArray> distinct;
    for (int j = 0; j < catalogue.pieceCount; ++j) {
        const QImage image = pictures.draw(catalogue.entry(j).code);
        // The view only borrows the pixels, so the hash has to be finished while the image is
        // alive. Two equal pictures would fall together in the set and leave it short.
        distinct.insert(QCryptographicHash::hash(
            QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1));
    }
    EXPECT_EQ(distinct.size(), catalogue.pieceCount);
}

TEST_F(PiecePicture, ShowsTheBackgroundPictureBehindThePiece) {
    QImage blue(400, 400, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    PiecePictures withBackground(state->catalogue, 12.0F, -30.0F, blue);
    const QImage c160 = withBackground.draw("C160");
    EXPECT_EQ(c160.pixel(0, 0), qRgb(0, 0, 255));
    // The outline is located on the plain picture, since edge() needs peach around the line; the
    // piece lies at the same place in both.
    const QImage plain = pictures.draw("C160");
    const int left = static_cast<int>(*edge(plain, middleRow, true));
    EXPECT_EQ(c160.pixel(left, middleRow), 0xFF000000U);
}

} // namespace
} // namespace pellorin
