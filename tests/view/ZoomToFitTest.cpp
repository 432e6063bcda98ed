// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/ZoomToFit.h"

#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "layout/TrackLaying.h"
#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

// Every point the pieces of all tracks are drawn through, arcs sampled finely.
std::vector<std::pair<double, double>> drawnPoints(const State& s) {
    RecordingSurface rec;
    const PieceContext context{s.colors};
    for (int t = 0; t < trackCount; ++t) {
        drawLaidTrack(layTrack(s.catalogue, s.document, t), context, rec,
                      [](int) { return Rgb{}; });
    }
    std::vector<std::pair<double, double>> points;
    for (const SurfaceOp& op : rec.ops()) {
        if (op.kind == SurfaceOp::Kind::Line) {
            points.emplace_back(op.x1, op.y1);
            points.emplace_back(op.x2, op.y2);
        } else if (op.kind == SurfaceOp::Kind::Circle && op.angles) {
            double sweep = op.angles->end - op.angles->start;
            while (sweep <= 0) {
                sweep += 2 * std::numbers::pi;
            }
            for (int k = 0; k <= 64; ++k) {
                const double a = op.angles->start + sweep * k / 64;
                points.emplace_back(op.x1 + op.r * std::cos(a), op.y1 + op.r * std::sin(a));
            }
        }
    }
    return points;
}

bool inside(const ViewState& v, double x, double y, double margin) {
    return x >= v.viewLeft + margin && x <= v.viewRight - margin && y >= v.viewBottom + margin &&
           y <= v.viewTop - margin;
}

TEST(ZoomToFit, AStraightIsBoundByItsOutline) {
    auto s = test::makeState();
    test::addPieces(*s, {"C160"});
    const auto box = layoutBounds(s->catalogue, s->document);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, 0.0, 0.01); // the start point is on its left edge
    EXPECT_NEAR(box->right, 15.5, 0.01);
    EXPECT_NEAR(box->bottom, 0.0, 0.01);
    EXPECT_NEAR(box->top, 35.0, 0.01);
}

TEST(ZoomToFit, TheWindowHoldsEveryPieceAndTheRoomWithTheMargin) {
    auto s = test::makeState();
    // An oval on track 1 and a lone curve on track 3 far to the right, in a room.
    test::addPieces(*s, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160",
                         "C151R", "C151R", "C151R", "C151R"});
    s->document.startX[2] = 400.0F;
    s->document.startY[2] = 150.0F;
    s->session.selection.activeTrack = 2;
    test::addPieces(*s, {"C153L"});
    Room& room = s->document.room;
    room.roomPointCount = 3;
    room.roomPoints[1] = {-50, -300, 1};
    room.roomPoints[2] = {100, -300, 1};
    room.roomPoints[3] = {100, -250, 1};

    ViewState v = s->session.view;
    const auto box = layoutBounds(s->catalogue, s->document);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->bottom, -300.0, 0.01); // the room reaches lowest
    fitView(v, box);

    const double w = v.width();
    EXPECT_FLOAT_EQ(v.viewTop - v.viewBottom, v.width());
    for (const auto& [x, y] : drawnPoints(*s)) {
        EXPECT_TRUE(inside(v, x, y, 0.099 * w)) << x << ", " << y;
    }
    EXPECT_TRUE(inside(v, -50, -300, 0.099 * w));
    // Tight on the wider side: the box is taller than wide here.
    EXPECT_NEAR(box->height() / w, 0.8, 0.01);
    // The bars follow the centre, which sits on a whole centimetre.
    EXPECT_EQ(v.hMov.value, v.viewCentreX);
    EXPECT_EQ(v.vMov.value, -v.viewCentreY);
    EXPECT_EQ(v.viewCentreX, std::round(v.viewCentreX));
    EXPECT_NEAR((v.viewLeft + v.viewRight) / 2.0, v.viewCentreX, 1e-3);
    EXPECT_EQ(v.hMov.largeChange, std::lround(w));
}

TEST(ZoomToFit, ACentreOutsideTheBarsWidensThem) {
    auto s = test::makeState();
    s->document.startX[0] = 900.0F;
    test::addPieces(*s, {"C160"});
    ViewState v = s->session.view;
    v.hMov.minimum = -200;
    v.hMov.maximum = 200;
    fitView(v, layoutBounds(s->catalogue, s->document));
    EXPECT_EQ(v.hMov.value, 908); // 907.75 rounded
    EXPECT_EQ(v.hMov.maximum, 908);
    EXPECT_EQ(v.hMov.minimum, -200);
}

TEST(ZoomToFit, TinyAndEmptyLayouts) {
    // A box smaller than the zoom limit gets the narrowest window.
    ViewState v = test::makeState()->session.view;
    fitView(v, PlanBox{0, 0, 2, 2});
    EXPECT_FLOAT_EQ(v.width(), 20.0F);
    EXPECT_EQ(v.fontSize, 8.25F);

    // An empty layout goes back to the window of a new project.
    auto s = test::makeState();
    EXPECT_FALSE(layoutBounds(s->catalogue, s->document));
    v.setWindowFromCentre(50, 50, 600);
    v.hMov.value = 50;
    fitView(v, std::nullopt);
    EXPECT_EQ(v.viewLeft, -160.0F);
    EXPECT_EQ(v.viewTop, 160.0F);
    EXPECT_EQ(v.hMov.value, 0);
    EXPECT_EQ(v.hMov.largeChange, 320);
}

} // namespace
} // namespace pellorin
