// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/RecordingSurface.h"
#include "driving/OverlapCheck.h"
#include "redraw/Redraw.h"
#include "support/RecordedOps.h"
#include "support/TestState.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace pellorin {
namespace {

using Kind = SurfaceOp::Kind;

// Track 1 a standard straight up the plan from (0, 0); track 2 a standard
// straight across it from left to right, wider than it, at `height` along all
// its length.
std::unique_ptr<State> crossed(float height) {
    auto s = test::makeState();
    test::addPieces(*s, {"C160"});
    selectTrack(s->session.selection, 1);
    test::addPieces(*s, {"C160"});
    Document& d = s->document;
    d.startX[1] = -10.0F;
    d.startY[1] = 25.0F;
    d.startAngle[1] = static_cast<float>(1.5 * std::numbers::pi);
    d.startHeight[1] = height;
    d.setHeight(1, 0, height);
    selectTrack(s->session.selection, 0);
    return s;
}

// The lines drawn in a colour, in order, with where they start in the ops.
struct Drawn {
    std::vector<std::size_t> at;
    std::vector<SurfaceOp> lines;
};
Drawn linesIn(const RecordingSurface& surface, Rgb color) {
    Drawn d;
    for (std::size_t i = 0; i < surface.ops().size(); ++i) {
        const SurfaceOp& o = surface.ops()[i];
        if (o.kind == Kind::Line && o.color == color) {
            d.at.push_back(i);
            d.lines.push_back(o);
        }
    }
    return d;
}

bool inBand(float y) {
    return y > 9.6F && y < 24.9F;
}

} // namespace

// A straight under a bridge: its lines are dashed where the bridge covers
// them, solid elsewhere; the bridge is drawn after it, over it; each raised
// joint is labelled.
TEST(BridgeDrawing, TheLowerPieceIsDashedUnderTheBridgeDrawnOverIt) {
    const auto s = crossed(12.0F);
    RecordingSurface flat;
    redraw_Track(*crossed(0.0F), flat);
    RecordingSurface raised;
    redraw_Track(*s, raised);

    const Rgb lower = s->colors.colorActive; // the current element of the active track
    const Drawn before = linesIn(flat, lower);
    const Drawn after = linesIn(raised, lower);
    EXPECT_EQ(before.lines.size(), 4U);
    ASSERT_GT(after.lines.size(), 12U);
    for (const SurfaceOp& o : after.lines) {
        const bool vertical = o.x1 == o.x2;
        if (vertical && inBand((o.y1 + o.y2) / 2.0F)) {
            EXPECT_LE(std::abs(o.y2 - o.y1), 1.51F) << o.y1 << " to " << o.y2;
        }
    }
    // The bridge, in the inactive colour, comes after the piece it passes over.
    const Drawn bridge = linesIn(raised, s->colors.colorInactive);
    ASSERT_FALSE(bridge.lines.empty());
    EXPECT_GT(bridge.at.front(), after.at.back());
    for (const SurfaceOp& o : bridge.lines) {
        EXPECT_FALSE(o.x1 == o.x2 && inBand(o.y1) && inBand(o.y2) && std::abs(o.y2 - o.y1) < 2.0F);
    }
    std::vector<std::string> labels;
    for (const SurfaceOp& o : test::opsOfKind(raised, Kind::Text)) {
        if (o.text.find("cm") != std::string::npos && o.text != "Area: 320 x 320 cm") {
            labels.push_back(o.text);
        }
    }
    EXPECT_EQ(labels, (std::vector<std::string>{" 12 cm", " 12 cm"}));
}

// With the bridge's track active, the lower track is dashed in the layer
// under it, and the bridge is the active track drawn last.
TEST(BridgeDrawing, AnInactiveTrackUnderTheActiveOneIsDashedToo) {
    auto s = crossed(12.0F);
    selectTrack(s->session.selection, 1);
    RecordingSurface raised;
    redraw_Track(*s, raised);
    const Drawn lower = linesIn(raised, s->colors.colorInactive);
    EXPECT_GT(lower.lines.size(), 12U);
    const Drawn upper = linesIn(raised, s->colors.colorActive);
    ASSERT_FALSE(upper.lines.empty());
    EXPECT_LT(lower.at.back(), upper.at.front());
}

TEST(BridgeDrawing, HeightsAreLabelledInTheDisplayUnit) {
    ViewState view;
    view.unitFactor = 1.0F;
    EXPECT_EQ(heightLabel(12.0F, view), " 12 cm");
    EXPECT_EQ(heightLabel(7.25F, view), " 7.3 cm");
    view.unitMode = 1;
    view.unitFactor = 2.5399957F;
    EXPECT_EQ(heightLabel(12.0F, view), " 4.7 in");
}

// A bridge at the system's clearance passes; a centimetre lower it does
// not, and the warning gives both heights.
TEST(BridgeDrawing, TheOverlapCheckTakesTheClearance) {
    const auto clear = crossed(defaultClearance);
    EXPECT_TRUE(findOverlaps(clear->catalogue, clear->document).overlaps.empty());
    const auto low = crossed(defaultClearance - 1.0F);
    const OverlapReport r = findOverlaps(low->catalogue, low->document);
    ASSERT_EQ(r.overlaps.size(), 1U);
    EXPECT_EQ(overlapText(r.overlaps[0]), "Track 1: element 0 at 0 cm overlaps track 2 element 0 "
                                          "at 9 cm");
}

} // namespace pellorin
