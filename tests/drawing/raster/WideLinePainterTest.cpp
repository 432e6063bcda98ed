// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/WideLinePainter.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace pellorin {
namespace {

// Checks lines drawn by WideLinePainter against what QPainter's antialiased stroker makes of the
// same lines. The parametrised test turns a case into two pictures of one size, both starting
// white, lays a red line and then the case's line in each, and counts the pixels that differ. A
// separate test passes NaN or infinite values and expects the picture to stay plain white.
struct LineCase {
    std::string name;
    QSize size;
    QLineF line;
    double width;
    // What the painter is given instead, where it cannot take the line itself.
    QLineF reference = {};
};

QImage white(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Pixels whose channels differ by more than antialiasing on another
// processor would give.
int differing(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The three differences are summed, so 8 in each channel makes 24 and still passes,
            // while a sum of 25 counts. Alpha is left out, as both pictures are RGB32.
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q)) >
                24) {
                ++count;
            }
        }
    }
    return count;
}

class WideLines : public ::testing::TestWithParam<LineCase> {};

// The painter's own stroker is the reference: the same line over a line of
// another colour, so that the blending shows too.
TEST_P(WideLines, MatchThePaintersOwnStroker) {
    const LineCase& c = GetParam();
    const QRgb ink = qRgb(20, 90, 200);
    const QLineF under(0.0, c.size.height() / 2.0, c.size.width(), c.size.height() / 3.0);

    QImage expected = white(c.size);
    {
        // The enclosing block ends this painter before the picture is compared.
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 30, 30), c.width));
        p.drawLine(under);
        // The pen keeps Qt's default square cap, so a line of no length shows as a square as wide
        // as the pen.
        p.setPen(QPen(QColor(ink), c.width));
        // A default QLineF has equal ends and so is null, which selects the line itself. HugeEnds
        // runs from -10 to 60 instead, across a picture 50 wide: its caps fall outside, so the
        // visible part is the same as with ends at 1e30.
        p.drawLine(c.reference.isNull() ? c.line : c.reference);
    }
    QImage made = white(c.size);
    WideLinePainter painter(made);
    painter.draw(under, qRgb(200, 30, 30), c.width);
    painter.draw(c.line, ink, c.width);

    EXPECT_LE(differing(made, expected), 2);
}

const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Raster, WideLines,
    ::testing::Values(
        LineCase{"Flat", {60, 40}, {5.3, 20.2, 52.7, 20.2}, 3.33},
        LineCase{"Upright", {40, 60}, {20.6, 5.1, 20.6, 50.4}, 3.33},
        LineCase{"Diagonal", {60, 60}, {6.0, 7.0, 51.0, 52.0}, 3.33},
        LineCase{"ShallowRising", {80, 40}, {3.2, 30.9, 75.1, 12.4}, 6.67},
        LineCase{"SteepFalling", {40, 80}, {30.2, 3.3, 12.8, 74.6}, 2.0},
        LineCase{"JustOverAPixel", {60, 40}, {4.0, 8.5, 55.0, 30.1}, 1.33},
        LineCase{"NoLengthIsASquare", {30, 30}, {14.3, 15.6, 14.3, 15.6}, 6.67},
        LineCase{"ShorterThanItsWidth", {30, 30}, {10.0, 12.0, 11.0, 13.5}, 6.67},
        LineCase{"AcrossTheEdges", {50, 50}, {-30.0, 60.0, 80.0, -10.0}, 3.33},
        LineCase{"HugeEnds", {50, 50}, {-1e30, 25.0, 1e30, 25.0}, 3.33, {-10.0, 25.0, 60.0, 25.0}},
        LineCase{"NarrowerThanEightPixels", {5, 30}, {-3.0, 4.0, 9.0, 26.0}, 3.33},
        LineCase{"WhollyOutside", {30, 30}, {40.0, 5.0, 90.0, 25.0}, 3.33}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(WideLinePainter, LinesWithoutFiniteEndsOrWidthLeaveThePictureAlone) {
    QImage made = white(QSize(20, 20));
    WideLinePainter painter(made);
    const double inf = std::numeric_limits<double>::infinity();
    painter.draw(QLineF(nan, 5.0, 10.0, 5.0), qRgb(0, 0, 0), 3.0);
    painter.draw(QLineF(2.0, 5.0, inf, 5.0), qRgb(0, 0, 0), 3.0);
    painter.draw(QLineF(2.0, 5.0, 12.0, 5.0), qRgb(0, 0, 0), nan);
    painter.draw(QLineF(2.0, 5.0, 12.0, 5.0), qRgb(0, 0, 0), inf);
    // The comparison is exact, without the two pixels of leeway above, since not a single pixel
    // may change.
    EXPECT_EQ(made, white(QSize(20, 20)));
}

} // namespace
} // namespace pellorin
