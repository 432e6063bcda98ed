// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Transforms.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

// Checks the edits that change a whole track or swap its current piece: mirroring, inverting and
// modifying. Mirroring flips the hand of each curve in place, while inverting also reverses the
// order. Modifying replaces the piece at the cursor with a target given by its index in the piece
// table, and keeps the hand of a curve. These edits return false and leave the track alone when
// all tracks are selected, and modifying also does so without a current element.
TEST(Transforms, MirrorAndInvertUndoThemselves) {
    auto s = makeState();
    addPieces(*s, {"C151L", "C160", "C153R"});

    EXPECT_TRUE(mirrorTrack(s->document, s->session.selection));
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C151R", "C160", "C153L"}));
    mirrorTrack(s->document, s->session.selection);
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C151L", "C160", "C153R"}));

    // Moves the straight to the front, because one in the middle would stay put when the order is
    // reversed.
    s->document.code(0, 0) = "C160";
    s->document.code(0, 1) = "C151L";
    EXPECT_TRUE(invertTrack(s->document, s->session.selection));
    // C160, C151L, C153R reversed is C153R, C151L, C160, and flipping the hands gives this list.
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C153L", "C151R", "C160"}));
    EXPECT_EQ(s->session.selection.trackCursor[0], 2); // same index, now another element
    invertTrack(s->document, s->session.selection);
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C160", "C151L", "C153R"}));
}

TEST(Transforms, NothingChangesWhileAllIsSelected) {
    auto s = makeState();
    addPieces(*s, {"C151L", "C160"});
    selectAll(s->session.selection);
    EXPECT_FALSE(mirrorTrack(s->document, s->session.selection));
    EXPECT_FALSE(invertTrack(s->document, s->session.selection));
    // The target is a real table row and the current piece is a straight, with the refusal
    // expected while all is selected.
    EXPECT_FALSE(
        modifyTrack(s->catalogue, s->document, s->session.selection, s->catalogue.find("C8010L")));
    EXPECT_EQ(codesOf(*s, 0), (Codes{"C151L", "C160"}));
}

TEST(Transforms, ModifyTrackReplacesTheCurrentElement) {
    struct Case {
        const char* before;
        const char* target; // either hand of a curve
        const char* after;
    };
    // The hand comes from the old piece, not from the target: C8010R with target C151L becomes
    // C151R. Replacing C160 by itself still counts as done.
    const Case cases[] = {
        {"C8010R", "C151L", "C151R"},   {"C8010L", "C151R", "C151L"}, {"C151R", "C8010L", "C8010R"},
        {"C151L", "C8010L", "C8010L"},  {"C160", "C8006", "C8006"},   {"C159", "C277", "C277"},
        {"N10102", "N10111", "N10111"}, {"C160", "C160", "C160"},
    };
    for (const Case& c : cases) {
        auto s = makeState();
        // The last piece added is current, so C157 at index 0 must come through unchanged.
        addPieces(*s, {"C157", c.before});
        EXPECT_TRUE(modifyTrack(s->catalogue, s->document, s->session.selection,
                                s->catalogue.find(c.target)));
        EXPECT_EQ(s->document.code(0, 1), c.after) << c.before;
        EXPECT_EQ(s->document.code(0, 0), "C157");
    }
}

TEST(Transforms, ModifyTrackWithoutCurrentElementDoesNothing) {
    auto s = makeState();
    addPieces(*s, {"C160"});
    // Empties the track, which leaves the cursor at -1.
    deleteElement(s->document, s->session.selection);
    EXPECT_FALSE(
        modifyTrack(s->catalogue, s->document, s->session.selection, s->catalogue.find("C164")));
    EXPECT_EQ(s->document.trackLast[0], -1);
}

TEST(Transforms, ModifyTargetsAreOfferedBySizeClass) {
    const auto s = makeState();
    const PieceTable& t = s->catalogue;
    std::vector<std::string> offered;
    for (const int target : modifyTargets(t)) {
        offered.push_back(t.entry(target).code);
    }
    // A curve is offered once, by its left-hand code, and the order here is the order in which the
    // targets are returned.
    EXPECT_EQ(offered, (Codes{"C160", "C164", "C248", "C8005", "C8006", "C8007", "C8009", "C159",
                              "C277", "C367", "C151L", "C8010L", "N10102", "N10111"}));
    // Collects the offered targets that may replace the given code, in the order they are offered.
    auto enabled = [&](std::string_view code) {
        Codes on;
        for (const int target : modifyTargets(t)) {
            if (modifyAvailable(t, code, target)) {
                on.push_back(t.entry(target).code);
            }
        }
        return on;
    };
    // Any member of a size class may become any other member, itself included, so each code of a
    // class yields the same list.
    const Codes straights{"C160", "C164", "C248", "C8005", "C8006", "C8007", "C8009"};
    for (const char* code : {"C160", "C164", "C248", "C8005", "C8006", "C8007", "C8009"}) {
        EXPECT_EQ(enabled(code), straights) << code;
    }
    for (const char* code : {"C159", "C277", "C367"}) {
        EXPECT_EQ(enabled(code), (Codes{"C159", "C277", "C367"})) << code;
    }
    for (const char* code : {"C151L", "C151R", "C8010L", "C8010R"}) {
        EXPECT_EQ(enabled(code), (Codes{"C151L", "C8010L"})) << code;
    }
    EXPECT_EQ(enabled("N10111"), (Codes{"N10102", "N10111"}));
    // Codes are matched exactly, so the lower-case c160 finds no targets, and neither does C151
    // without its hand.
    for (const char* code : {"C157", "C151", "N10105L", "", "c160"}) {
        EXPECT_TRUE(enabled(code).empty()) << code;
    }
    // Only offered rows: the plain C187 shares no size class, C157 is not offered.
    EXPECT_FALSE(modifyAvailable(t, "C157", t.find("C157")));
    // Valid indexes run from 0 to pieceCount - 1, so these two lie just outside either end and
    // must be refused.
    EXPECT_FALSE(modifyAvailable(t, "C160", -1));
    EXPECT_FALSE(modifyAvailable(t, "C160", t.pieceCount));
}
