// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"

#include "support/GuiApplication.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <utility>

// The font library keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace pellorin {
namespace {

constexpr Rgb white = rgb(255, 255, 255);
constexpr Rgb ink = rgb(0, 0, 200);

// Plan 0..100 cm both ways, y up, on 100 x 100 pixels.
class Raster : public ::testing::Test {
protected:
    RasterSurface surface{QSize(100, 100)};

    void SetUp() override {
        surface.setBackgroundColor(white);
        surface.clear();
        surface.scale(0.0F, 100.0F, 100.0F, 0.0F);
    }

    // Whether any pixel of the block around (x, y) differs from white.
    bool inked(int x, int y, int radius = 1) const {
        const QImage& img = surface.pixels();
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                if (img.valid(x + dx, y + dy) && img.pixel(x + dx, y + dy) != 0xFFFFFFFFU) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(Raster, PlanYPointsUp) {
    surface.line(10.0F, 90.0F, 90.0F, 90.0F, ink); // near the top of the plan
    EXPECT_TRUE(inked(50, 10));
    EXPECT_FALSE(inked(50, 90));
    const QPointF p = surface.toPixel(25.0F, 75.0F);
    EXPECT_DOUBLE_EQ(p.x(), 25.0);
    EXPECT_DOUBLE_EQ(p.y(), 25.0);
}

TEST_F(Raster, ArcsRunCounterClockwiseAndThroughZero) {
    constexpr float pi = std::numbers::pi_v<float>;
    // A quarter from +x to +y: the upper right on the screen.
    surface.arc(50.0F, 50.0F, 30.0F, ink, 0.0F, pi / 2.0F);
    EXPECT_TRUE(inked(71, 29));
    EXPECT_FALSE(inked(71, 71));
    EXPECT_FALSE(inked(29, 29));

    surface.clear();
    // From 7pi/4 through 0 to pi/4: the right-hand side only.
    surface.arc(50.0F, 50.0F, 30.0F, ink, 7.0F * pi / 4.0F, pi / 4.0F);
    EXPECT_TRUE(inked(80, 50));
    EXPECT_FALSE(inked(20, 50));
    EXPECT_FALSE(inked(50, 20));
}

TEST_F(Raster, ArcFollowsAPlanWithYDown) {
    surface.scale(0.0F, 0.0F, 100.0F, 100.0F);
    surface.arc(50.0F, 50.0F, 30.0F, ink, 0.0F, std::numbers::pi_v<float> / 2.0F);
    EXPECT_TRUE(inked(71, 71)); // +y is down the screen now
    EXPECT_FALSE(inked(71, 29));
}

TEST_F(Raster, EllipseAxesAlongTheScreen) {
    surface.ellipse(50.0F, 50.0F, 40.0F, ink, 0.3F);
    EXPECT_TRUE(inked(90, 50));
    EXPECT_TRUE(inked(10, 50));
    EXPECT_TRUE(inked(50, 38));
    EXPECT_FALSE(inked(50, 20));
    EXPECT_FALSE(inked(50, 50));
}

TEST_F(Raster, BackgroundPictureAtTheTopLeftUnderTheDrawingAfterEveryClear) {
    QImage picture(10, 20, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    surface.setBackgroundPicture(picture);
    for (int round = 0; round < 2; ++round) {
        surface.clear();
        surface.line(0.0F, 95.0F, 100.0F, 95.0F, ink);
        const QImage& img = surface.pixels();
        EXPECT_EQ(img.pixel(0, 0), 0xFFFF0000U);
        EXPECT_EQ(img.pixel(9, 19), 0xFFFF0000U);
        EXPECT_EQ(img.pixel(12, 12), 0xFFFFFFFFU);
        EXPECT_EQ(img.pixel(5, 30), 0xFFFFFFFFU);
        EXPECT_NE(img.pixel(5, 5), 0xFFFF0000U); // the line lies on top
    }
    surface.setBackgroundPicture(QImage());
    surface.clear();
    EXPECT_EQ(surface.pixels().pixel(0, 0), 0xFFFFFFFFU);
}

TEST_F(Raster, SizesOfAnyValueBecomeNoIntegerOutOfRange) {
    // Each would turn into an integer out of range on the way to a chord count.
    const float huge = 3e38F;
    surface.circle(50.0F, 50.0F, huge, ink);
    surface.circle(50.0F, 50.0F, INFINITY, ink);
    surface.arc(50.0F, 50.0F, 20.0F, ink, NAN, 1.0F);
    surface.arc(50.0F, 50.0F, 20.0F, ink, 0.0F, huge);
    surface.ellipse(50.0F, 50.0F, NAN, ink, 0.5F);
    surface.setFontSize(NAN);
    surface.point(10.0F, 90.0F);
    surface.text("C160");
    surface.circle(50.0F, 50.0F, 20.0F, ink); // and drawing goes on
    EXPECT_TRUE(inked(70, 50));
}

TEST_F(Raster, APlacedBackgroundIsDrawnToScaleAndFollowsTheScale) {
    // 10 x 5 pixels covering 40 cm of plan from (20, 80): 40 x 20 cm.
    QImage picture(10, 5, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    surface.setBackgroundPicture(picture);
    surface.setBackgroundPlacement(PictureOnPlan{20.0F, 80.0F, 40.0F});
    const QRgb red = 0xFFFF0000U;
    const QRgb paper = 0xFFFFFFFFU;
    // The redraw's order: clear, then the scale of the view, then drawing.
    surface.clear();
    surface.scale(0.0F, 100.0F, 100.0F, 0.0F);
    surface.line(0.0F, 5.0F, 100.0F, 5.0F, ink);
    EXPECT_EQ(surface.pixels().pixel(21, 21), red);
    EXPECT_EQ(surface.pixels().pixel(58, 38), red);
    EXPECT_EQ(surface.pixels().pixel(18, 30), paper);
    EXPECT_EQ(surface.pixels().pixel(30, 42), paper);
    EXPECT_EQ(surface.pixels().pixel(62, 30), paper);

    // Zoomed out to 200 cm about (50, 50): the picture is half as big.
    surface.clear();
    surface.scale(-50.0F, 150.0F, 150.0F, -50.0F);
    EXPECT_EQ(surface.pixels().pixel(36, 36), red);
    EXPECT_EQ(surface.pixels().pixel(54, 44), red);
    EXPECT_EQ(surface.pixels().pixel(57, 40), paper);
    EXPECT_EQ(surface.pixels().pixel(40, 47), paper);

    // A scale after drawing has begun leaves the picture where it is.
    surface.point(1.0F, 1.0F);
    surface.scale(0.0F, 100.0F, 100.0F, 0.0F);
    EXPECT_EQ(surface.pixels().pixel(36, 36), red);
    EXPECT_EQ(surface.pixels().pixel(21, 21), paper);

    // Back to its pixel size at the top-left corner.
    surface.setBackgroundPlacement(std::nullopt);
    surface.clear();
    EXPECT_EQ(surface.pixels().pixel(9, 4), red);
    EXPECT_EQ(surface.pixels().pixel(11, 4), paper);
}

TEST_F(Raster, LinesCrossingThePictureAreKeptAndOthersSkipped) {
    surface.line(-500.0F, 50.0F, 500.0F, 50.0F, ink);
    surface.line(50.0F, -500.0F, 50.0F, 500.0F, ink);
    surface.line(150.0F, 0.0F, 150.0F, 100.0F, ink);
    EXPECT_TRUE(inked(20, 50));
    EXPECT_TRUE(inked(50, 80));
    EXPECT_FALSE(inked(98, 20));
}

TEST_F(Raster, ImageIsACopyThatLaterDrawingLeavesAlone) {
    const QImage before = surface.image();
    surface.line(0.0F, 50.0F, 100.0F, 50.0F, ink);
    EXPECT_EQ(before.pixel(50, 50), 0xFFFFFFFFU);
    EXPECT_NE(surface.image().pixel(50, 50), 0xFFFFFFFFU);
}

TEST_F(Raster, CopiesOutliveResizesAndLaterDrawing) {
    // A resize may draw into the pixels of the picture before; a copy handed
    // out before must keep its own, whether or not drawing followed it.
    surface.line(0.0F, 50.0F, 100.0F, 50.0F, ink);
    const QImage kept = surface.image();
    const QImage expected = kept.copy();
    surface.resize(QSize(96, 96));
    surface.line(50.0F, 0.0F, 50.0F, 100.0F, ink);
    const QImage drawnOver = surface.image();
    surface.line(0.0F, 20.0F, 100.0F, 80.0F, ink);
    const QImage drawnOverExpected = drawnOver.copy();
    for (const int side : {99, 90, 100}) {
        surface.resize(QSize(side, side));
        surface.line(0.0F, 10.0F, 100.0F, 10.0F, ink);
        EXPECT_TRUE(inked(side / 2, side - side / 10)) << side;
    }
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(drawnOver, drawnOverExpected);
}

TEST_F(Raster, PointUsesTheTextColour) {
    surface.setTextColor(rgb(0, 255, 0));
    surface.point(30.5F, 69.5F);
    EXPECT_EQ(surface.pixels().pixel(30, 30), 0xFF00FF00U);
}

TEST_F(Raster, ResizeKeepsTheScale) {
    surface.resize(QSize(200, 200));
    EXPECT_EQ(surface.size(), QSize(200, 200));
    surface.line(10.0F, 90.0F, 90.0F, 90.0F, ink);
    EXPECT_TRUE(inked(100, 20));
    EXPECT_EQ(surface.pixels().pixel(100, 180), 0xFFFFFFFFU);
}

// Draws a 10 cm line grid over the plan, then one line across it.
void gridAndLine(Surface& s, Rgb background, float lineY) {
    s.setBackgroundColor(background);
    s.clear();
    s.scale(0.0F, 100.0F, 100.0F, 0.0F);
    s.beginGrid(10.0F);
    for (int k = 0; k <= 10; ++k) {
        const auto at = static_cast<float>(10 * k);
        s.line(at, 0.0F, at, 100.0F, rgb(64, 64, 64));
        s.line(0.0F, at, 100.0F, at, rgb(64, 64, 64));
    }
    s.endGrid();
    s.line(0.0F, lineY, 100.0F, lineY, ink);
    s.circle(lineY, 50.0F, 8.0F, ink);
    s.point(lineY, lineY);
}

TEST_F(Raster, AKeptGridGivesTheSamePixelsAsAFreshSurface) {
    // Each redraw on the reused surface against the same redraw on a new one:
    // the kept grid must follow the background colour and the scale, and lines
    // drawn after the grid must never stay behind. A grid is kept from its
    // second drawing on, so each step draws once before the one compared.
    struct Step {
        Rgb background;
        float lineY;
        bool shifted;
    };
    const Step steps[] = {{white, 33.0F, false},
                          {white, 66.0F, false},
                          {rgb(0, 90, 0), 66.0F, false},
                          {rgb(0, 90, 0), 12.0F, true},
                          {rgb(0, 90, 0), 12.0F, false}};
    for (const Step& step : steps) {
        gridAndLine(surface, step.background, 90.0F);
        gridAndLine(surface, step.background, step.lineY);
        RasterSurface fresh{QSize(100, 100)};
        gridAndLine(fresh, step.background, step.lineY);
        if (step.shifted) {
            surface.scale(5.0F, 100.0F, 105.0F, 0.0F);
            fresh.scale(5.0F, 100.0F, 105.0F, 0.0F);
            surface.line(0.0F, 50.0F, 100.0F, 50.0F, ink);
            fresh.line(0.0F, 50.0F, 100.0F, 50.0F, ink);
        }
        EXPECT_EQ(surface.image(), fresh.image()) << step.lineY;
    }
}

// A line grid over a plain background is drawn a row at a time; it must
// paint what the same lines drawn one by one paint, also where its vertical
// lines end inside the picture and with a horizontal line of another colour
// among them.
TEST(RasterGrid, DrawsWhatItsLinesDrawnOneByOneDraw) {
    struct Case {
        const char* name;
        int side;
        float top, bottom; // the vertical lines' ends, in centimetres
    };
    const Case cases[] = {{"beyond both edges", 601, 103.0F, -3.0F},
                          {"ends inside", 730, 91.3F, 4.7F},
                          {"ends near the edges", 1203, 100.2F, -0.1F},
                          {"wide pen", 2000, 100.6F, 20.0F}};
    for (const Case& c : cases) {
        const auto draw = [&](RasterSurface& s, bool asGrid) {
            s.setBackgroundColor(rgb(240, 230, 200));
            s.clear();
            s.scale(0.0F, 100.0F, 100.0F, 0.0F);
            if (asGrid) {
                s.beginGrid(2.5F);
            }
            for (float x = -0.3F; x <= 101.0F; x += 2.5F) {
                s.line(x, c.top, x, c.bottom, rgb(64, 64, 64));
            }
            for (float y = 0.7F; y <= 100.0F; y += 2.5F) {
                s.line(-1.0F, y, 101.0F, y, y > 50.0F && y < 53.0F ? ink : rgb(64, 64, 64));
            }
            if (asGrid) {
                s.endGrid();
            }
            s.line(3.0F, 3.0F, 97.0F, 61.0F, ink);
        };
        RasterSurface grid{QSize(c.side, c.side)};
        RasterSurface lines{QSize(c.side, c.side)};
        draw(grid, true);
        draw(lines, false);
        EXPECT_EQ(grid.image(), lines.image()) << c.name;
        // Drawn again on the same surface: nothing of the first drawing stays.
        draw(grid, true);
        EXPECT_EQ(grid.image(), lines.image()) << c.name;
    }
}

TEST_F(Raster, GridIsLeftOutWhenItsLinesComeCloserThanTwoPixels) {
    struct Case {
        float step;
        bool shown;
    };
    // On 100 pixels for 100 cm: one pixel per centimetre.
    for (const Case c : {Case{1.9F, false}, Case{2.0F, true}, Case{10.0F, true}}) {
        surface.clear();
        surface.beginGrid(c.step);
        surface.line(50.5F, 0.0F, 50.5F, 100.0F, ink);
        surface.endGrid();
        EXPECT_EQ(inked(50, 20), c.shown) << c.step;
    }
}

TEST_F(Raster, CurrentElementIsDrawnTwiceAsWide) {
    // How much ink a horizontal line leaves in one column, and the same for a
    // plain line drawn after the element.
    const auto ink = [this](bool current) {
        surface.clear();
        if (current) {
            surface.beginCurrent();
        }
        surface.line(0.0F, 50.0F, 100.0F, 50.0F, rgb(0, 0, 0));
        if (current) {
            surface.endCurrent();
        }
        surface.line(0.0F, 20.0F, 100.0F, 20.0F, rgb(0, 0, 0));
        int element = 0;
        int after = 0;
        for (int row = 0; row < 100; ++row) {
            (row > 70 ? after : element) += 255 - qRed(surface.pixels().pixel(10, row));
        }
        return std::pair{element, after};
    };
    const auto [plain, plainAfter] = ink(false);
    const auto [wide, wideAfter] = ink(true);
    EXPECT_NEAR(wide, 2 * plain, plain / 10);
    EXPECT_EQ(wideAfter, plainAfter);
}

// Text needs fonts, and fonts need a running application.
class RasterText : public Raster {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    // The smallest rectangle holding every non-white pixel.
    QRect inkBox() const {
        const QImage& img = surface.pixels();
        QRect box;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (img.pixel(x, y) != 0xFFFFFFFFU) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }
};

TEST_F(RasterText, TextHangsBelowAndRightOfItsPositionThenMovesDownALine) {
    surface.resize(QSize(337, 337));
    surface.setFontSize(8.25F);
    surface.setTextColor(rgb(0, 0, 0));
    surface.point(40.0F, 60.0F); // pixel (134.8, 134.8)
    surface.text(" 12");
    const QRect first = inkBox();
    ASSERT_TRUE(first.isValid());
    EXPECT_GE(first.left(), 134);
    EXPECT_GE(first.top(), 134);
    EXPECT_LE(first.bottom(), 134 + 14); // 8.25 points are 11 pixels here
    EXPECT_LE(first.right(), 134 + 30);

    surface.text(" 3");
    const QRect both = inkBox();
    EXPECT_LT(both.left(), 10); // the next line starts at the left edge
    EXPECT_GT(both.bottom(), first.bottom() + 5);
}

TEST_F(RasterText, TextGrowsWithThePicture) {
    surface.setTextColor(rgb(0, 0, 0));
    surface.resize(QSize(337, 337));
    surface.point(0.0F, 100.0F);
    surface.text("8888");
    const QRect small = inkBox();
    surface.resize(QSize(1011, 1011));
    surface.setBackgroundColor(white);
    surface.clear();
    surface.point(0.0F, 100.0F);
    surface.text("8888");
    const QRect large = inkBox();
    ASSERT_TRUE(small.isValid());
    EXPECT_NEAR(large.height(), 3.0 * small.height(), 4.0);
}

TEST_F(RasterText, TextKeepsItsColourOverAHaloOfTheBackground) {
    surface.resize(QSize(337, 337));
    surface.setFontSize(16.0F); // strokes wide enough to have a dark core
    surface.setTextColor(rgb(0, 0, 0));
    surface.setBackgroundColor(white);
    surface.clear();
    // A solid block of grey where the text goes.
    for (float y = 50.0F; y < 70.0F; y += 0.25F) {
        surface.line(30.0F, y, 70.0F, y, rgb(64, 64, 64));
    }
    surface.point(40.0F, 65.0F);
    surface.text("888");
    const QImage& img = surface.pixels();
    int black = 0;
    int clear = 0;
    for (int y = 115; y < 165; ++y) {
        for (int x = 130; x < 230; ++x) {
            black += qRed(img.pixel(x, y)) < 32 ? 1 : 0; // darker than the grey
            clear += qRed(img.pixel(x, y)) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 20); // the strokes in the text colour
    EXPECT_GT(clear, 20); // the halo of the background colour around them
}

// Texts laid out at one size are used again at the next only where they
// would come out alike: each size of a window's edge dragged a pixel at a
// time, through text sizes that round alike and apart, and past the size
// below which texts get no halo, draws what a surface new at that size draws.
TEST_F(RasterText, TextsAfterAResizeDrawAsOnAFreshSurface) {
    const auto draw = [](RasterSurface& s) {
        s.setBackgroundColor(white);
        s.clear();
        s.scale(0.0F, 100.0F, 100.0F, 0.0F);
        s.setFontSize(8.25F);
        s.setTextColor(rgb(0, 0, 0));
        s.point(10.0F, 80.0F);
        s.text(" 107");
        s.text("Pit lane");
        s.point(55.0F, 40.0F);
        s.text(" 98");
    };
    for (const auto& [from, to] : {std::pair{176, 196}, std::pair{330, 360}}) {
        for (int side = from; side <= to; ++side) {
            surface.resize(QSize(side, side));
            draw(surface);
            RasterSurface fresh{QSize(side, side)};
            draw(fresh);
            EXPECT_EQ(surface.pixels(), fresh.pixels()) << side;
        }
    }
}

} // namespace
} // namespace pellorin
