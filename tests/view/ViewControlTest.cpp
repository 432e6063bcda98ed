// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ViewControl.h"

#include "drawing/RecordingSurface.h"
#include "support/TestState.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Given by its bits so that the tests use one exact float. 320 divided by it is about 125.98, the
// inch figure in the caption test.
const float inch = std::bit_cast<float>(std::uint32_t{0x40228F4A});

// A square window around the origin: width 320 spans -160 to 160 on both axes. The scroll bars are
// not set up here, so tests that need their ranges call setupScrollBars themselves.
ViewState windowOf(float width) {
    ViewState v;
    v.unitFactor = 1.0F;
    v.setWindowFromCentre(0.0F, 0.0F, width);
    return v;
}

// A step changes the width by 20 cm, with 10 as the lower limit: 40 goes to 20, then to 10 where a
// full step would give 0. The returned ZoomButton tells the caller what to do with the zoom-in
// button. Zooming out from 10 gives 30, so it does not retrace the shortened step.
TEST(Zoom, InStopsAtTenAndOutEnablesAgain) {
    ViewState v = windowOf(40.0F);
    EXPECT_EQ(zoomIn(v), ZoomButton::Keep);
    EXPECT_EQ(v.width(), 20.0F);
    EXPECT_EQ(zoomIn(v), ZoomButton::Disable);
    EXPECT_EQ(v.width(), 10.0F);
    EXPECT_EQ(v.viewTop - v.viewBottom, 10.0F);
    EXPECT_FALSE(canZoomIn(v));
    // Pressed anyway, it leaves the window alone.
    EXPECT_EQ(zoomIn(v), ZoomButton::Disable);
    EXPECT_EQ(v.width(), 10.0F);
    EXPECT_EQ(zoomOut(v), ZoomButton::Enable);
    EXPECT_EQ(v.width(), 30.0F);
    // A width off the 20 cm steps stops at the limit, not below it.
    ViewState odd = windowOf(25.0F);
    EXPECT_EQ(zoomIn(odd), ZoomButton::Disable);
    EXPECT_EQ(odd.width(), 10.0F);
    EXPECT_EQ((odd.viewLeft + odd.viewRight) / 2.0F, 0.0F);
}

// A full step from 32750 would give 32770, but the bars hold the width as a 16-bit largeChange,
// which ends at 32767. Both ways of zooming out must respect the limit.
TEST(Zoom, OutStopsAtTheSixteenBitRange) {
    ViewState v = windowOf(32750.0F);
    EXPECT_TRUE(canZoomOut(v));
    zoomOut(v);
    EXPECT_EQ(v.width(), largestViewWidth);
    EXPECT_FALSE(canZoomOut(v));
    zoomOut(v);
    EXPECT_EQ(v.width(), largestViewWidth);
    EXPECT_EQ(v.hMov.largeChange, 32767);
    zoomOutAbout(v, 100.0F, 100.0F);
    EXPECT_EQ(v.width(), largestViewWidth);
}

// In the first case x = 100 lies 260 / 320 = 0.8125 across the window. At width 300 the left edge
// must be 100 - 243.75 = -143.75 to keep it there, which moves the centre to 6.25 and the
// horizontal bar to 6.
TEST(Zoom, AboutAPointKeepsItWhereItIsInThePicture) {
    struct Case {
        const char* name;
        float width, x, y;
        bool in;
        float after;
    };
    for (const Case& c :
         {Case{"in, off centre", 320, 100, -30, true, 300},
          Case{"out, near a corner", 320, -150, 150, false, 340},
          Case{"in to the limit", 25, 3, 4, true, 10}, Case{"at the limit", 10, 3, 4, true, 10}}) {
        SCOPED_TRACE(c.name);
        ViewState v = windowOf(c.width);
        setupScrollBars(v);
        const PlanPoint before = planPointAt(v, 0, 0, 1, 1); // top-left corner
        // The point's place as fractions of the picture, with fy counted down from the top as
        // pixels are. Multiplied by a picture size they give a pixel position, so the 337 used
        // below is arbitrary.
        const double fx = (c.x - before.x) / v.width();
        const double fy = (before.y - c.y) / v.width();
        c.in ? zoomInAbout(v, c.x, c.y) : zoomOutAbout(v, c.x, c.y);
        EXPECT_NEAR(v.width(), c.after, 1e-3);
        EXPECT_NEAR(v.viewTop - v.viewBottom, c.after, 1e-3);
        // The point has the same place in the picture as before.
        const PlanPoint p = planPointAt(v, fx * 337, fy * 337, 337, 337);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
        EXPECT_NEAR(v.viewCentreX, (v.viewLeft + v.viewRight) / 2.0F, 1e-3);
        EXPECT_EQ(v.hMov.value, static_cast<std::int16_t>(std::lround(v.viewCentreX)));
        // The vertical bar grows downwards while plan y grows upwards, hence the negated centre.
        EXPECT_EQ(v.vMov.value, static_cast<std::int16_t>(std::lround(-v.viewCentreY)));
        EXPECT_EQ(v.hMov.largeChange, static_cast<std::int16_t>(std::lround(c.after)));
    }
}

// The small change is the new width divided by 20 and the large change is the new width itself:
// 300 zoomed out gives 320, so 16 and 320. The font drops to 6 somewhere above 400 and is back at
// 8.25 when 420 is zoomed in to 400.
TEST(Zoom, StepsAndFontFollowTheWidthAndTheCentreStays) {
    struct Case {
        float startWidth;
        bool out;
        std::int16_t small, large;
        float font;
    };
    for (const Case c : {Case{300, true, 16, 320, 8.25F}, Case{340, false, 16, 320, 8.25F},
                         Case{400, true, 21, 420, 6.0F}, Case{420, false, 20, 400, 8.25F},
                         // 50 / 20 = 2.5 rounds to 2; 30 / 20 = 1.5 rounds to 2.
                         Case{30, true, 2, 50, 8.25F}, Case{50, false, 2, 30, 8.25F},
                         // 10 / 20 would round to 0: a step is never below 1.
                         Case{25, false, 1, 10, 8.25F}}) {
        SCOPED_TRACE(c.startWidth);
        ViewState v = windowOf(c.startWidth);
        // Only the edges are shifted, not viewCentreX, so the zoom has to take its centre from the
        // edges to keep it at 7.
        v.viewLeft += 7.0F;
        v.viewRight += 7.0F;
        c.out ? zoomOut(v) : zoomIn(v);
        EXPECT_EQ(v.hMov.smallChange, c.small);
        EXPECT_EQ(v.vMov.smallChange, c.small);
        EXPECT_EQ(v.hMov.largeChange, c.large);
        EXPECT_EQ(v.vMov.largeChange, c.large);
        EXPECT_EQ(v.fontSize, c.font);
        EXPECT_EQ((v.viewLeft + v.viewRight) / 2.0F, 7.0F);
    }
}

TEST(Scroll, BarValuesMoveTheWindowCentre) {
    ViewState v = windowOf(320.0F);
    verticalScrolled(v, 16); // one arrow step down
    EXPECT_EQ(v.viewCentreY, -16.0F);
    // The window keeps its width: half of 320 above the centre -16 is 144, and half below it is
    // -176.
    EXPECT_EQ(v.viewTop, 144.0F);
    EXPECT_EQ(v.viewBottom, -176.0F);
    EXPECT_EQ(v.vMov.value, 16);
    horizontalScrolled(v, -40);
    EXPECT_EQ(v.viewCentreX, -40.0F);
    EXPECT_EQ(v.viewLeft, -200.0F);
    EXPECT_EQ(v.viewRight, 120.0F);
    // Horizontal scrolling leaves the vertical position as the earlier scroll set it.
    EXPECT_EQ(v.viewTop, 144.0F);
}

// The range is half of viewMaxWidth either side of zero, here -500 to 500, and does not shift with
// the centre. The centre y of 50 becomes the bar value -50.
TEST(Scroll, StartupBarsAreCentredOnZeroAndHoldTheCentre) {
    ViewState v;
    v.viewMaxWidth = 1000.0F;
    v.viewCentreX = 20.0F;
    v.viewCentreY = 50.0F;
    v.setWindowFromCentre(20.0F, 50.0F, 320.0F);
    setupScrollBars(v);
    EXPECT_EQ(v.vMov.minimum, -500);
    EXPECT_EQ(v.vMov.maximum, 500);
    EXPECT_EQ(v.hMov.minimum, -500);
    EXPECT_EQ(v.hMov.maximum, 500);
    EXPECT_EQ(v.vMov.value, -50);
    EXPECT_EQ(v.hMov.value, 20);
    EXPECT_EQ(v.hMov.smallChange, 16);
    EXPECT_EQ(v.vMov.largeChange, 320);

    // The scroll handler given the bar's value reproduces the same window.
    verticalScrolled(v, v.vMov.value);
    EXPECT_EQ(v.viewCentreY, 50.0F);
    EXPECT_EQ(v.viewTop, 210.0F);
}

// Half of 400 gives -200 to 200. Only the end that the centre passes is moved: the maximum to 650
// on the horizontal bar, the minimum to -250 on the vertical one.
TEST(Scroll, StartupRangeWidensToACentreOutsideIt) {
    ViewState v;
    v.viewMaxWidth = 400.0F;
    v.viewCentreX = 650.0F;
    v.viewCentreY = 250.5F; // the negated value -250.5 rounds to even, -250
    v.setWindowFromCentre(650.0F, 250.5F, 100.0F);
    setupScrollBars(v);
    EXPECT_EQ(v.hMov.minimum, -200);
    EXPECT_EQ(v.hMov.maximum, 650);
    EXPECT_EQ(v.hMov.value, 650);
    EXPECT_EQ(v.vMov.minimum, -250);
    EXPECT_EQ(v.vMov.maximum, 200);
    EXPECT_EQ(v.vMov.value, -250);
}

// areaCaption converts with unitFactor and cuts to one decimal, so 33.75 reads 33.7.
// plainAreaCaption stays in centimetres whatever the unit mode and keeps the decimals.
TEST(AreaCaption, BothFormsAndBothUnits) {
    ViewState v = windowOf(320.0F);
    EXPECT_EQ(areaCaption(v), "Area: 320 x 320 cm");
    EXPECT_EQ(plainAreaCaption(v), "Area: 320 x 320 cm");
    v.unitMode = 1;
    v.unitFactor = inch;
    EXPECT_EQ(areaCaption(v), "Area: 125.9 x 125.9 in"); // cut, not rounded: 125.98...
    EXPECT_EQ(plainAreaCaption(v), "Area: 320 x 320 cm");
    ViewState odd = windowOf(33.75F);
    EXPECT_EQ(areaCaption(odd), "Area: 33.7 x 33.7 cm");
    EXPECT_EQ(plainAreaCaption(odd), "Area: 33.75 x 33.75 cm");
}

TEST(AreaCaption, WrittenNearTheBottomLeftCorner) {
    ViewState v = windowOf(320.0F);
    RecordingSurface s;
    writeAreaCaption(v, s, areaCaption(v));
    ASSERT_EQ(s.ops().size(), 2U);
    EXPECT_EQ(s.ops()[0].kind, SurfaceOp::Kind::Point);
    // The position is set before the text is written: 6.4 in from the left edge at -160 and 16 up
    // from the bottom edge at -160, which is 2% and 5% of the width.
    EXPECT_FLOAT_EQ(s.ops()[0].x1, -153.6F);
    EXPECT_FLOAT_EQ(s.ops()[0].y1, -144.0F);
    EXPECT_EQ(s.ops()[1].kind, SurfaceOp::Kind::Text);
    EXPECT_EQ(s.ops()[1].text, "Area: 320 x 320 cm");
}

TEST(View, AppliedAsTheSurfaceScaleAndPixelsMapBack) {
    ViewState v = windowOf(320.0F);
    v.viewLeft += 100.0F;
    v.viewRight += 100.0F;
    RecordingSurface s;
    applyView(v, s);
    ASSERT_EQ(s.ops().size(), 1U);
    EXPECT_EQ(s.ops()[0].kind, SurfaceOp::Kind::Scale);
    // The scale takes left, top, right, bottom, with the top as the larger y, so plan y points up
    // on the surface.
    EXPECT_EQ(s.ops()[0].x1, -60.0F);
    EXPECT_EQ(s.ops()[0].y1, 160.0F);
    EXPECT_EQ(s.ops()[0].x2, 260.0F);
    EXPECT_EQ(s.ops()[0].y2, -160.0F);

    const PlanPoint topLeft = planPointAt(v, 0, 0, 640, 640);
    EXPECT_EQ(topLeft.x, -60.0F);
    EXPECT_EQ(topLeft.y, 160.0F);
    // 640 pixels cover 320 cm, or 0.5 cm each: x is -60 + 80 = 20, and y counts down from the top,
    // 160 - 240 = -80.
    const PlanPoint p = planPointAt(v, 160, 480, 640, 640);
    EXPECT_EQ(p.x, 20.0F);
    EXPECT_EQ(p.y, -80.0F);
}

} // namespace
} // namespace pellorin
