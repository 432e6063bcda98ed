// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/UnknownCodes.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

namespace pellorin {
namespace {

// Checks the search for elements whose code the catalogue lacks, and the message built from what
// it finds. The search reports track, element and code, with both positions counted from 0; the
// message turns such a list into one sentence, bounded in both the number of codes and the length
// of each.
TEST(UnknownCodes, FindsEveryUndrawnElementInTrackOrder) {
    auto state = test::makeState();
    test::addPieces(*state, {"C160", "C151L", "C160"});
    state->document.code(0, 2) = "C9999X";
    // Pieces added from here on go to the third track, leaving the second empty, so the search has
    // to pass over a gap.
    state->session.selection.activeTrack = 2;
    test::addPieces(*state, {"c160", "N10110"}); // case matters
    const std::vector<UnknownCode> found = unknownCodes(state->catalogue, state->document);
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].track, 0);
    EXPECT_EQ(found[0].element, 2);
    EXPECT_EQ(found[0].code, "C9999X");
    EXPECT_EQ(found[1].track, 2);
    EXPECT_EQ(found[1].element, 0);
    EXPECT_TRUE(unknownCodes(test::makeState()->catalogue, test::makeState()->document).empty());
}

TEST(UnknownCodes, MessageNamesEachOneAndCountsTheRest) {
    EXPECT_EQ(unknownCodesMessage("oval.trk", {}), "");
    EXPECT_EQ(unknownCodesMessage("oval.trk", {{0, 6, "C9999X"}}),
              "oval.trk: 1 piece code not in any installed track system, kept but not drawn: "
              "C9999X (track 1, element 6).");
    // The track is shown counted from 1 but the element as stored: {2, 0} reads "track 3, element
    // 0".
    EXPECT_EQ(unknownCodesMessage("a.trk", {{0, 1, "X"}, {2, 0, "Y"}}),
              "a.trk: 2 piece codes not in any installed track system, kept but not drawn: X "
              "(track 1, element 1), Y (track "
              "3, element 0).");
    std::vector<UnknownCode> many;
    for (int i = 0; i < 12; ++i) {
        many.push_back({1, i, "Z"});
    }
    const std::string text = unknownCodesMessage("m.trk", many);
    EXPECT_EQ(text.rfind("m.trk: 12 piece codes not in any", 0), 0U);
    // Five codes are named, elements 0 to 4, and the other 12 - 5 = 7 are only counted.
    EXPECT_NE(text.find("Z (track 2, element 4) and 7 more."), std::string::npos);
    EXPECT_EQ(text.find("element 5"), std::string::npos);
}

// A code of megabytes made the window's message box lay out all of it.
TEST(UnknownCodes, MessageStaysShortHoweverLongTheCodes) {
    const std::string huge(2 * 1024 * 1024, 'X');
    std::vector<UnknownCode> many(1000, UnknownCode{0, 1, huge});
    // Five codes cut to 40 bytes plus their positions and the fixed words come to roughly 420
    // characters.
    EXPECT_LT(unknownCodesMessage("long.trk", many).size(), 600U);

    const std::string text = unknownCodesMessage("long.trk", {{0, 1, huge}});
    EXPECT_EQ(text,
              "long.trk: 1 piece code not in any installed track system, kept but not drawn: " +
                  std::string(40, 'X') + "... (track 1, element 1).");
    // Cut between characters, never inside one: "e" with its accent is two bytes.
    std::string accents;
    // The leading X puts each accented letter at an odd offset, so byte 40 is the first half of
    // one. The cut must fall back to 39 bytes: X and 19 whole letters.
    for (int i = 0; i < 30; ++i) {
        accents += "\xC3\xA9";
    }
    const std::string cut = unknownCodesMessage("a.trk", {{0, 1, "X" + accents}});
    EXPECT_NE(cut.find(": X" + accents.substr(0, 38) + "... (track"), std::string::npos) << cut;
}

} // namespace
} // namespace pellorin
