// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/Picking.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

namespace pellorin {
namespace {

class Picking : public ::testing::Test {
protected:
    std::unique_ptr<State> state = test::makeState();
    Selection& selection = state->session.selection;

    PickResult pickAt(float x, float y) const {
        return pickElement(state->catalogue, state->document, selection, x, y);
    }

    void straights(int count) {
        for (int i = 0; i < count; ++i) {
            test::addPieces(*state, {"C160"});
        }
    }
};

// Element k of a column of C160s has its label anchor at (2.75, 21.5 + 35k).
TEST_F(Picking, NearestAnchorWinsAndTiesGoToTheLowerIndex) {
    straights(6);
    const Selection before = selection;
    struct Case {
        float x, y;
        std::int16_t expected;
    };
    // Anchors 3 and 4 lie at y 126.5 and 161.5, so 144 is midway. The distant points show that
    // there is no largest distance: a point far off the track still picks the nearest element.
    for (const Case c : {Case{2.75F, 144.0F, 3}, // exactly between 3 and 4
                         Case{2.75F, 144.1F, 4}, Case{-500.0F, 0.0F, 0}, Case{300.0F, 1000.0F, 5},
                         Case{10.0F, 91.5F, 2}}) {
        const PickResult r = pickAt(c.x, c.y);
        EXPECT_TRUE(r.picked);
        EXPECT_EQ(r.element, c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(selection, before); // making it current is the caller's part
    }
}

TEST_F(Picking, EveryElementOfAFullTrackTakesPart) {
    straights(maxElements);
    // With the track filled to its limit, anchor 500 lies at y 17521.5, so the search has to go
    // far beyond the first few elements.
    const PickResult r = pickAt(2.75F, 21.5F + 35.0F * 500);
    EXPECT_EQ(r.element, 500);
}

TEST_F(Picking, NothingWhileAllIsSelectedOrTheTrackIsEmpty) {
    EXPECT_FALSE(pickAt(0, 0).picked);
    straights(2);
    // The track has elements and a cursor here, so the missing pick comes from the selection of
    // everything and not from an empty track.
    selection.trackCursor[0] = 1;
    selectAll(selection);
    const PickResult r = pickAt(0, 0);
    EXPECT_FALSE(r.picked);
    EXPECT_EQ(r.element, -1);
}

TEST_F(Picking, WalksTheActiveTrackFromItsStart) {
    selectTrack(selection, 1); // track 2 starts at x 15.5
    state->document.startY[1] = 100.0F;
    test::addPieces(*state, {"C160", "C160"});
    // Overwriting the code turns the first piece into one without a drawing routine, so it neither
    // moves the walk on nor has a label anchor of its own.
    state->document.code(1, 0) = "X1";
    struct Case {
        float x, y;
        std::int16_t expected;
    };
    // A first element without a routine is measured from the start point
    // (15.5, 100); the straight after it starts there too.
    for (const Case c : {Case{15.5F, 95.0F, 0}, Case{18.0F, 118.0F, 1}, Case{18.0F, 60.0F, 0}}) {
        EXPECT_EQ(pickAt(c.x, c.y).element, c.expected) << c.x << ", " << c.y;
    }
}

} // namespace
} // namespace pellorin
