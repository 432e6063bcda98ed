#include "layout/TrackEditing.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

TEST(TrackEditing, AppendMakesEachNewPieceCurrent) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159", "C158"});
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C160", "C159", "C158"}));
    EXPECT_EQ(s->layout.trackCursor[0], 2);
    EXPECT_TRUE(s->layout.dataChanged);
}

TEST(TrackEditing, InsertModeKeepsTheCurrentElement) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159", "C158"});
    ASSERT_TRUE(selectElement(*s, 1));
    EXPECT_EQ(toggleInsert(*s), "Build");
    addPieces(*s, {"C157", "C151L"});
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C160", "C157", "C151L", "C159", "C158"}));
    EXPECT_EQ(s->layout.trackCursor[0], 3);
    EXPECT_EQ(s->layout.code(0, 3), "C159");
    EXPECT_EQ(toggleInsert(*s), "Insert");
    EXPECT_FALSE(s->layout.insertMode);
}

TEST(TrackEditing, InsertWithoutCurrentElementGoesToTheStartInOrder) {
    auto s = makeState();
    toggleInsert(*s);
    addPieces(*s, {"C160"}); // empty track: an append
    EXPECT_EQ(s->layout.trackCursor[0], 0);
    selectElement(*s, -1);
    addPieces(*s, {"C157", "C158"});
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C157", "C158", "C160"}));
    EXPECT_EQ(s->layout.trackCursor[0], 2);
}

TEST(TrackEditing, DeleteMovesTheCursorByTheRules) {
    struct Case {
        int cursor;
        Codes after;
        int cursorAfter;
    };
    const Case cases[] = {
        {1, {"C160", "C158"}, 1}, // the following element becomes current
        {2, {"C160", "C159"}, 1}, // the last removed: the one before it
        {0, {"C159", "C158"}, 0},
    };
    for (const Case& c : cases) {
        auto s = makeState();
        addPieces(*s, {"C160", "C159", "C158"});
        selectElement(*s, c.cursor);
        EXPECT_TRUE(deleteElement(*s));
        EXPECT_EQ(codesOf(*s, 0), c.after);
        EXPECT_EQ(s->layout.trackCursor[0], c.cursorAfter);
    }
}

TEST(TrackEditing, DeleteEdgeCases) {
    auto s = makeState();
    addPieces(*s, {"C160"});
    s->layout.dataChanged = false;
    EXPECT_TRUE(deleteElement(*s));
    EXPECT_EQ(s->layout.trackLast[0], -1);
    EXPECT_EQ(s->layout.trackCursor[0], -1);
    EXPECT_FALSE(s->layout.dataChanged); // deleting leaves the flag alone

    EXPECT_FALSE(deleteElement(*s)); // empty track, no current element
    addPieces(*s, {"C160", "C159"});
    selectElement(*s, -1);
    EXPECT_FALSE(deleteElement(*s));
    EXPECT_EQ(s->layout.trackLast[0], 1);
}

TEST(TrackEditing, FullTrackRefusesTheNextPiece) {
    auto s = makeState();
    for (int i = 0; i < maxElements; ++i) {
        ASSERT_EQ(addPiece(*s, "C160"), AddResult::Added);
    }
    EXPECT_EQ(s->layout.trackLast[0], 500);
    s->layout.dataChanged = false;
    EXPECT_EQ(addPiece(*s, "C159"), AddResult::TrackFull);
    EXPECT_EQ(s->layout.trackLast[0], 500);
    EXPECT_EQ(s->layout.code(0, 500), "C160");
    EXPECT_FALSE(s->layout.dataChanged);
}

TEST(TrackEditing, TrackSelectionKeepsEachTracksCursor) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159"});
    selectElement(*s, 0);
    selectTrack(*s, 1);
    addPieces(*s, {"C158"});
    EXPECT_EQ(s->pen.penX, 15.5F);
    selectTrack(*s, 0);
    EXPECT_EQ(s->layout.trackCursor[0], 0);
    EXPECT_EQ(s->layout.trackCursor[1], 0);
    EXPECT_EQ(s->pen.penX, 0.0F);
}

TEST(TrackEditing, AllTracksBlocksEditingUntilATrackIsChosen) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159"});
    toggleInsert(*s);
    selectAll(*s);
    EXPECT_EQ(s->layout.activeTrack, 3);
    EXPECT_TRUE(s->layout.allTracks);
    EXPECT_TRUE(s->layout.insertMode); // left as it was
    EXPECT_EQ(addPiece(*s, "C160"), AddResult::NoActiveTrack);
    EXPECT_FALSE(deleteElement(*s));
    EXPECT_FALSE(selectElement(*s, 0));
    EXPECT_EQ(s->layout.trackCursor[0], 1);
    selectTrack(*s, 0);
    EXPECT_FALSE(s->layout.insertMode);
    EXPECT_FALSE(s->layout.allTracks);
}

TEST(TrackEditing, ResetProjectKeepsHeadingsAndEmptiesTracks) {
    auto s = makeState();
    addPieces(*s, {"C160", "C151L"});
    s->layout.startAngle[0] = 1.5F;
    s->layout.startAngle[2] = 0.5F;
    s->layout.startX[1] = 100.0F;
    s->layout.startY[1] = -40.0F;
    selectTrack(*s, 1);
    addPieces(*s, {"C160"});
    s->view.setWindowFromCentre(30.0F, 20.0F, 500.0F);
    s->window.caption = "Pellorin - oval";

    resetProject(*s);
    for (int t = 0; t < trackCount; ++t) {
        EXPECT_EQ(s->layout.trackLast[t], -1);
        EXPECT_EQ(s->layout.trackCursor[t], -1);
        EXPECT_EQ(s->layout.startY[t], 0.0F);
    }
    EXPECT_TRUE(s->layout.code(0, 0).empty());
    EXPECT_EQ(s->layout.startX[0], 0.0F);
    EXPECT_EQ(s->layout.startX[1], 15.5F);
    EXPECT_EQ(s->layout.startX[2], -15.5F);
    EXPECT_EQ(s->layout.startAngle[0], 1.5F);
    EXPECT_EQ(s->layout.startAngle[2], 0.5F);
    EXPECT_EQ(s->pen.penAngle, 1.5F);
    EXPECT_EQ(s->layout.activeTrack, 0);
    EXPECT_FALSE(s->layout.dataChanged);
    EXPECT_EQ(s->window.caption, "Pellorin - new project");
    EXPECT_EQ(s->view.viewLeft, -160.0F);
    EXPECT_EQ(s->view.viewTop, 160.0F);
    EXPECT_EQ(s->view.hMov.value, 0);
}

TEST(TrackEditing, StartUpState) {
    auto s = makeState();
    EXPECT_EQ(s->layout.startX, (std::array<float, 3>{0.0F, 15.5F, -15.5F}));
    EXPECT_EQ(s->layout.startY, (std::array<float, 3>{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(s->layout.trackLast, (std::array<std::int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(s->layout.trackCursor, (std::array<std::int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(s->layout.activeTrack, 0);
    EXPECT_FALSE(s->layout.insertMode);
    EXPECT_FALSE(s->layout.dataChanged);
    EXPECT_EQ(insertButtonCaption(*s), "Insert");
}
