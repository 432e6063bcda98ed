// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/RoomPointEditor.h"

#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Points are stored from index 1, so slot 0 keeps its default. Point i is (10 * i, -i, i % 2):
// point 2 is {20, -2, 0} and point 3 is {30, -3, 1}. No two points are alike, so a shifted or
// overwritten one shows up in a comparison.
Room roomOf(int count) {
    Room r;
    for (int i = 1; i <= count; ++i) {
        r.roomPoints[static_cast<std::size_t>(i)] = {static_cast<std::int16_t>(10 * i),
                                                     static_cast<std::int16_t>(-i),
                                                     static_cast<std::int16_t>(i % 2)};
    }
    r.roomPointCount = static_cast<float>(count);
    return r;
}

TEST(RoomPointEditor, OpensAtTheNewPointSlot) {
    const RoomPointEditor e(roomOf(3));
    EXPECT_EQ(e.maximum(), 4);
    // The selector runs from 1 to count + 1, and the last position is the empty slot for a new
    // point.
    EXPECT_EQ(e.position(), 4);
    EXPECT_TRUE(e.atNewSlot());
    EXPECT_EQ(e.shown(), (RoomPointEntry{"", "", true}));
}

TEST(RoomPointEditor, ShowsTheSelectedPoint) {
    RoomPointEditor e(roomOf(3));
    e.select(2);
    EXPECT_EQ(e.shown(), (RoomPointEntry{"20", "-2", false}));
    // Positions out of range are clamped: with three points, 9 becomes the new slot 4 and 0
    // becomes point 1.
    e.select(9);
    EXPECT_EQ(e.position(), 4);
    e.select(0);
    EXPECT_EQ(e.position(), 1);
}

TEST(RoomPointEditor, AddingAtTheNewSlotGrowsTheRoom) {
    RoomPointEditor e(roomOf(0));
    // An empty string means the point was stored. The selector then moves on to the next new slot,
    // ready for another point.
    EXPECT_EQ(e.add({"12.5", "-7.5", false}), "");
    EXPECT_EQ(e.count(), 1);
    EXPECT_EQ(e.position(), 2);
    // Halves round to the even neighbour: 12.5 gives 12 and -7.5 gives -8.
    EXPECT_EQ(e.room().roomPoints[1], (std::array<std::int16_t, 3>{12, -8, 0}));
}

TEST(RoomPointEditor, AddingAtAPointReplacesIt) {
    RoomPointEditor e(roomOf(3));
    e.select(2);
    EXPECT_EQ(e.add({"5", "6", true}), "");
    EXPECT_EQ(e.count(), 3);
    EXPECT_EQ(e.position(), 2);
    EXPECT_EQ(e.room().roomPoints[2], (std::array<std::int16_t, 3>{5, 6, 1}));
}

// Covers a full room, a blank x or y, text that is no number and a value above the 16-bit maximum
// of 32767. The room is compared with a freshly built one, so a partial write would fail too.
TEST(RoomPointEditor, RefusalsLeaveTheRoomAlone) {
    struct Case {
        int count;
        RoomPointEntry entry;
        const char* message;
    };
    const Case cases[] = {
        {20, {"1", "1", true}, roomFullMessage},
        {2, {"", "1", true}, roomCoordinatesMessage},
        {2, {"1", "", true}, roomCoordinatesMessage},
        {2, {"east", "1", true}, roomCoordinatesMessage},
        {2, {"1", "40000", true}, roomCoordinatesMessage},
    };
    for (const Case& c : cases) {
        RoomPointEditor e(roomOf(c.count));
        EXPECT_EQ(e.add(c.entry), c.message) << c.entry.x << "," << c.entry.y;
        EXPECT_EQ(e.room(), roomOf(c.count));
        EXPECT_EQ(e.position(), c.count + 1);
    }
}

TEST(RoomPointEditor, DeletingMovesTheFollowingPointsUp) {
    RoomPointEditor e(roomOf(4));
    e.select(2);
    EXPECT_TRUE(e.remove());
    EXPECT_EQ(e.count(), 3);
    EXPECT_EQ(e.maximum(), 4);
    // The selector stays at 2, which now holds the former point 3.
    EXPECT_EQ(e.position(), 2);
    const Room& r = e.room();
    EXPECT_EQ(r.roomPoints[1], roomOf(4).roomPoints[1]);
    EXPECT_EQ(r.roomPoints[2], roomOf(4).roomPoints[3]);
    EXPECT_EQ(r.roomPoints[3], roomOf(4).roomPoints[4]);
    EXPECT_EQ(e.shown(), (RoomPointEntry{"30", "-3", true}));
}

TEST(RoomPointEditor, DeletingTheLastPointLeavesTheSelectorAtTheNewSlot) {
    RoomPointEditor e(roomOf(2));
    e.select(2);
    EXPECT_TRUE(e.remove());
    // With one point left the maximum is 2, so position 2 has turned into the new slot, where
    // remove() has nothing to delete and returns false.
    EXPECT_TRUE(e.atNewSlot());
    EXPECT_EQ(e.shown(), RoomPointEntry{});
    EXPECT_FALSE(e.remove());
    EXPECT_EQ(e.count(), 1);
}

TEST(RoomPointEditor, InchesAreShownAndTakenAndTheRoomKeepsCentimetres) {
    RoomPointEditor e(roomOf(0), 1);
    EXPECT_EQ(e.add({"-59", "10", true}), "");
    // -59 in is -149.86 cm, stored as -150, and 10 in is 25.4 cm, stored as 25. The text shown is
    // worked out from these whole centimetres, so it reads -59.06 and 9.84 instead of what was
    // typed.
    EXPECT_EQ(e.room().roomPoints[1], (std::array<std::int16_t, 3>{-150, 25, 1}));
    e.select(1);
    EXPECT_EQ(e.shown(), (RoomPointEntry{"-59.06", "9.84", true}));
    e.setUnitMode(0);
    EXPECT_EQ(e.shown(), (RoomPointEntry{"-150", "25", true}));
}

// Typed text is compared by the value it would be stored as: 20.4 rounds to the stored 20 and is
// not pending, 21 is. At the new slot, blanks count as nothing typed.
TEST(RoomPointEditor, PendingIsWhatAddHasNotStored) {
    struct Case {
        const char* what;
        int position;
        RoomPointEntry typed;
        bool pending;
    };
    const Case cases[] = {
        {"empty new slot", 3, {"", " ", true}, false},
        {"x typed at the new slot", 3, {"4", "", true}, true},
        {"point as shown", 2, {"20", "-2", false}, false},
        {"point as typed before it was stored", 2, {"20.4", "-2", false}, false},
        {"point moved", 2, {"21", "-2", false}, true},
        {"line flag changed", 2, {"20", "-2", true}, true},
        {"point cleared", 2, {"", "-2", false}, true},
    };
    for (const Case& c : cases) {
        RoomPointEditor e(roomOf(2));
        e.select(c.position);
        EXPECT_EQ(e.pending(c.typed), c.pending) << c.what;
    }
}

} // namespace
} // namespace pellorin
