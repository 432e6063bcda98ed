// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/ElevationPicture.h"

#include "drawing/RecordingSurface.h"
#include "support/Flyover.h"
#include "support/RecordedOps.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace pellorin;

namespace {

// The texts drawn, each with the colour it was drawn in.
std::vector<std::pair<std::string, Rgb>> textsOf(const RecordingSurface& s) {
    std::vector<std::pair<std::string, Rgb>> texts;
    Rgb colour = 0;
    for (const SurfaceOp& o : s.ops()) {
        if (o.kind == SurfaceOp::Kind::TextColor) {
            colour = o.color;
        } else if (o.kind == SurfaceOp::Kind::Text) {
            texts.emplace_back(o.text, colour);
        }
    }
    return texts;
}

bool has(const std::vector<std::pair<std::string, Rgb>>& texts, const std::string& text,
         Rgb colour) {
    return std::find(texts.begin(), texts.end(), std::make_pair(text, colour)) != texts.end();
}

constexpr Rgb red = rgb(200, 0, 0);
constexpr Rgb green = rgb(0, 130, 0);

} // namespace

// Each track's band names it and its elements; a ramp steeper than its
// system allows says its gradient in red, and a bridge its clearance, in
// green where it is enough and in red where it is not. All of it lies on
// the area given.
TEST(ElevationPicture, GradientsClearancesAndElementNumbersInTheirColours) {
    for (const float top : {12.0F, 6.0F}) {
        const auto s = test::rampOver(top);
        RecordingSurface surface;
        drawElevation(surface, 180.0F, 200.0F, elevationProfiles(s->catalogue, s->document),
                      ElevationLook{});
        const auto texts = textsOf(surface);
        EXPECT_TRUE(has(texts, "Track 2", ElevationLook{}.trackColors[1]));
        EXPECT_TRUE(has(texts, "1", rgb(70, 70, 70))); // the number of the bridge
        if (top == 12.0F) {
            EXPECT_TRUE(has(texts, "34.3 %", red));
            EXPECT_TRUE(has(texts, "12 cm clear over track 1 element 0", green));
        } else {
            EXPECT_TRUE(has(texts, "17.1 %", red));
            EXPECT_TRUE(has(texts, "6 cm clear over track 1 element 0, too little", red));
        }
        for (const SurfaceOp& o : surface.ops()) {
            if (o.kind == SurfaceOp::Kind::Line || o.kind == SurfaceOp::Kind::Point) {
                EXPECT_TRUE(o.x1 >= 0.0F && o.x1 <= 180.0F && o.y1 >= 0.0F && o.y1 <= 200.0F)
                    << o.x1 << ", " << o.y1;
            }
        }
    }
}

// In inches where the plan shows inches.
TEST(ElevationPicture, LengthsInThePlansUnit) {
    const auto s = test::rampOver(12.7F);
    s->session.view.unitMode = 1;
    s->session.view.unitFactor = 2.54F;
    RecordingSurface surface;
    drawElevation(surface, 180.0F, 200.0F, elevationProfiles(s->catalogue, s->document),
                  elevationLook(s->session.view));
    EXPECT_TRUE(has(textsOf(surface), "5 in clear over track 1 element 0", green));
}
