// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Placement.h"

#include "catalogue/ClassicFigures.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

// Checks how start points and headings respond to moves and rotations, with a fresh state from
// makeState for each scenario. The selection decides the target: one track is shifted or turned
// alone, while selecting all shifts every start point but turns the room instead of the tracks.
// Angles stay in one full turn from zero, so steps past either end wrap.
TEST(Placement, MovesShiftTheActiveTrackOrAll) {
    struct Case {
        Move move;
        float dx;
        float dy;
    };
    const Case cases[] = {
        {Move::Left, -15.5F, 0.0F},       {Move::Right, 15.5F, 0.0F},
        {Move::Up, 0.0F, 15.5F},          {Move::Down, 0.0F, -15.5F},
        {Move::UpLeft, -15.5F, 15.5F},    {Move::UpRight, 15.5F, 15.5F},
        {Move::DownLeft, -15.5F, -15.5F}, {Move::DownRight, 15.5F, -15.5F},
    };
    for (const Case& c : cases) {
        auto s = makeState();
        // Track 1 starts at x 15.5, so Left must land on 0 and Right on 31, while tracks 0 and 2
        // show that nothing else moved.
        selectTrack(s->session.selection, 1);
        moveTrack(s->document, s->session.selection, c.move);
        EXPECT_EQ(s->document.startX[1], 15.5F + c.dx);
        EXPECT_EQ(s->document.startY[1], c.dy);
        EXPECT_EQ(s->document.startX[0], 0.0F);
        EXPECT_EQ(s->document.startY[2], 0.0F);
    }

    auto s = makeState();
    moveTrack(s->document, s->session.selection, Move::Right);
    moveTrack(s->document, s->session.selection, Move::Right);
    EXPECT_EQ(s->document.startX[0], 31.0F);
    selectAll(s->session.selection);
    moveTrack(s->document, s->session.selection, Move::Up);
    EXPECT_EQ(s->document.startY, (std::array<float, 3>{15.5F, 15.5F, 15.5F}));
}

TEST(Placement, RotationsWrapWithFloatSums) {
    auto s = makeState();
    // Sixteen steps of a sixteenth of pi make a half turn; the sum of rounded floats needs a
    // tolerance.
    for (int i = 0; i < 16; ++i) {
        rotateLeft(s->document, s->session.selection);
    }
    EXPECT_NEAR(s->document.startAngle[0], geo.PI, 1e-6);
    for (int i = 0; i < 16; ++i) {
        rotateLeft(s->document, s->session.selection);
    }
    // The 32nd float sum lands just above the float full turn and is wrapped.
    EXPECT_GT(s->document.startAngle[0], 0.0F);
    EXPECT_NEAR(s->document.startAngle[0], 0.0000016, 0.0000005);

    auto r = makeState();
    rotateRight(r->document, r->session.selection);
    EXPECT_EQ(r->document.startAngle[0], static_cast<float>(2.0 * geo.PI - geo.PI / 16.0));
}

TEST(Placement, RotatingAllTurnsOnlyTheRoom) {
    auto s = makeState();
    s->document.startAngle[1] = 1.0F;
    selectAll(s->session.selection);
    rotateLeft(s->document, s->session.selection);
    EXPECT_EQ(s->document.room.roomAngle, static_cast<float>(geo.PI / 32.0));
    EXPECT_EQ(s->document.startAngle, (std::array<float, 3>{0.0F, 1.0F, 0.0F}));
    // Back to zero, so that the step to the right must wrap to just under a full turn.
    s->document.room.roomAngle = 0.0F;
    rotateRight(s->document, s->session.selection);
    EXPECT_EQ(s->document.room.roomAngle, static_cast<float>(2.0 * geo.PI - geo.PI / 32.0));
}
