// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/TrackEditing.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

// Checks how pieces are added, inserted, deleted and selected, and how a project is reset, by
// comparing the codes on a track with its cursor after each step. The document holds the pieces
// and the last index of each track, the selection holds the active track, a cursor per track and
// the insert mode. An index of -1 stands for an empty track or no current element. Most edits act
// on the active track at its cursor, so each scenario sets up the selection before it edits.
TEST(TrackEditing, AppendMakesEachNewPieceCurrent) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159", "C158"});
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C160", "C159", "C158"}));
    EXPECT_EQ(s->session.selection.trackCursor[0], 2);
}

TEST(TrackEditing, InsertModeKeepsTheCurrentElement) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159", "C158"});
    ASSERT_TRUE(selectElement(s->document, s->session.selection, 1));
    toggleInsert(s->session.selection);
    EXPECT_EQ(insertButtonCaption(s->session.selection), "Build");
    addPieces(*s, {"C157", "C151L"});
    // Both pieces go in front of C159, in the order they were added.
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C160", "C157", "C151L", "C159", "C158"}));
    // The cursor moves from 1 to 3 with the two insertions, so it still points at C159 and a
    // further piece would land right before it.
    EXPECT_EQ(s->session.selection.trackCursor[0], 3);
    EXPECT_EQ(s->document.code(0, 3), "C159");
    toggleInsert(s->session.selection);
    EXPECT_EQ(insertButtonCaption(s->session.selection), "Insert");
    EXPECT_FALSE(s->session.selection.insertMode);
}

TEST(TrackEditing, InsertWithoutCurrentElementGoesToTheStartInOrder) {
    auto s = makeState();
    toggleInsert(s->session.selection);
    addPieces(*s, {"C160"}); // empty track: an append
    EXPECT_EQ(s->session.selection.trackCursor[0], 0);
    // With -1 no element is current, although the track holds C160.
    selectElement(s->document, s->session.selection, -1);
    addPieces(*s, {"C157", "C158"});
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C157", "C158", "C160"}));
    // The first insertion at index 0 must leave C160 current at 1, otherwise C158 would land
    // before C157; the second pushes it to 2.
    EXPECT_EQ(s->session.selection.trackCursor[0], 2);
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
    // Every case starts from the same three pieces, since the deletion changes both the codes and
    // the cursor.
    for (const Case& c : cases) {
        auto s = makeState();
        addPieces(*s, {"C160", "C159", "C158"});
        selectElement(s->document, s->session.selection, c.cursor);
        EXPECT_TRUE(deleteElement(s->document, s->session.selection));
        EXPECT_EQ(codesOf(*s, 0), c.after);
        EXPECT_EQ(s->session.selection.trackCursor[0], c.cursorAfter);
    }
}

TEST(TrackEditing, DeleteEdgeCases) {
    auto s = makeState();
    addPieces(*s, {"C160"});
    EXPECT_TRUE(deleteElement(s->document, s->session.selection));
    // Deleting the only piece leaves no neighbour to become current, so the last index and the
    // cursor both drop to -1.
    EXPECT_EQ(s->document.trackLast[0], -1);
    EXPECT_EQ(s->session.selection.trackCursor[0], -1);

    EXPECT_FALSE(
        deleteElement(s->document, s->session.selection)); // empty track, no current element
    addPieces(*s, {"C160", "C159"});
    selectElement(s->document, s->session.selection, -1);
    EXPECT_FALSE(deleteElement(s->document, s->session.selection));
    // Two pieces give a last index of 1, so the refused deletion removed nothing.
    EXPECT_EQ(s->document.trackLast[0], 1);
}

TEST(TrackEditing, FullTrackRefusesTheNextPiece) {
    auto s = makeState();
    for (int i = 0; i < maxElements; ++i) {
        ASSERT_EQ(addPiece(s->document, s->session.selection, "C160"), AddResult::Added);
    }
    // The last index is one less than the number of pieces, so 501 pieces end at 500.
    EXPECT_EQ(s->document.trackLast[0], 500);
    // A different code is tried here, so that the check of index 500 below would notice an
    // overwritten last element.
    EXPECT_EQ(addPiece(s->document, s->session.selection, "C159"), AddResult::TrackFull);
    EXPECT_EQ(s->document.trackLast[0], 500);
    EXPECT_EQ(s->document.code(0, 500), "C160");
}

TEST(TrackEditing, TrackSelectionKeepsEachTracksCursor) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159"});
    // Moves the cursor of track 0 off its last piece, so that a reset to the end on reselection
    // would show.
    selectElement(s->document, s->session.selection, 0);
    selectTrack(s->session.selection, 1);
    addPieces(*s, {"C158"});
    selectTrack(s->session.selection, 0);
    EXPECT_EQ(s->session.selection.trackCursor[0], 0);
    EXPECT_EQ(s->session.selection.trackCursor[1], 0);
}

TEST(TrackEditing, AllTracksBlocksEditingUntilATrackIsChosen) {
    auto s = makeState();
    addPieces(*s, {"C160", "C159"});
    toggleInsert(s->session.selection);
    selectAll(s->session.selection);
    // One past the track indexes 0 to 2, so it must not be used to index the per-track arrays.
    EXPECT_EQ(s->session.selection.activeTrack, 3);
    EXPECT_TRUE(s->session.selection.allTracks);
    EXPECT_TRUE(s->session.selection.insertMode); // left as it was
    EXPECT_EQ(addPiece(s->document, s->session.selection, "C160"), AddResult::NoActiveTrack);
    EXPECT_FALSE(deleteElement(s->document, s->session.selection));
    EXPECT_FALSE(selectElement(s->document, s->session.selection, 0));
    // Still on the second piece, so the refused selection of element 0 left the cursor alone.
    EXPECT_EQ(s->session.selection.trackCursor[0], 1);
    selectTrack(s->session.selection, 0);
    // Choosing a single track ends the insert mode that selecting all had left on.
    EXPECT_FALSE(s->session.selection.insertMode);
    EXPECT_FALSE(s->session.selection.allTracks);
}

TEST(TrackEditing, ResetProjectKeepsHeadingsAndEmptiesTracks) {
    auto s = makeState();
    addPieces(*s, {"C160", "C151L"});
    s->document.startAngle[0] = 1.5F;
    s->document.startAngle[2] = 0.5F;
    s->document.startX[1] = 100.0F;
    s->document.startY[1] = -40.0F;
    // Leaves track 1 active and filled, so that the reset has a selection to bring back to track
    // 0.
    selectTrack(s->session.selection, 1);
    addPieces(*s, {"C160"});
    s->session.view.setWindowFromCentre(30.0F, 20.0F, 500.0F);
    s->session.filePath = "/home/ann/oval.trk";

    resetProject(*s);
    for (int t = 0; t < trackCount; ++t) {
        EXPECT_EQ(s->document.trackLast[t], -1);
        EXPECT_EQ(s->session.selection.trackCursor[t], -1);
        EXPECT_EQ(s->document.startY[t], 0.0F);
    }
    EXPECT_TRUE(s->document.code(0, 0).empty());
    EXPECT_EQ(s->document.startX[0], 0.0F);
    // The moved start point of 100 returns to its start-up place, unlike the headings checked
    // below, which survive.
    EXPECT_EQ(s->document.startX[1], 15.5F);
    EXPECT_EQ(s->document.startX[2], -15.5F);
    EXPECT_EQ(s->document.startAngle[0], 1.5F);
    EXPECT_EQ(s->document.startAngle[2], 0.5F);
    EXPECT_EQ(s->session.selection.activeTrack, 0);
    // The caption names the open file, so this also shows that the reset forgot the file path.
    EXPECT_EQ(s->session.caption(), "Pellorin - new project");
    EXPECT_EQ(s->session.view.viewLeft, -160.0F);
    EXPECT_EQ(s->session.view.viewTop, 160.0F);
    EXPECT_EQ(s->session.view.hMov.value, 0);
}

TEST(TrackEditing, StartUpState) {
    auto s = makeState();
    EXPECT_EQ(s->document.startX, (std::array<float, 3>{0.0F, 15.5F, -15.5F}));
    EXPECT_EQ(s->document.startY, (std::array<float, 3>{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(s->document.trackLast, (std::array<std::int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(s->session.selection.trackCursor, (std::array<std::int16_t, 3>{-1, -1, -1}));
    EXPECT_EQ(s->session.selection.activeTrack, 0);
    EXPECT_FALSE(s->session.selection.insertMode);
    EXPECT_EQ(insertButtonCaption(s->session.selection), "Insert");
}
