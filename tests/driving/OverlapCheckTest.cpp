// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/OverlapCheck.h"

#include "support/TestState.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace pellorin {
namespace {

// Lays out tracks from lists of piece codes and checks which pairs of elements the overlap search
// reports. For the table, layOut turns the layings of a case into a State, one track for each, and
// findOverlaps must return exactly the expected pairs. The tests after it build their states
// directly and cover unknown codes, the limit on reported pairs, the wording of a report, and
// whether pieces about to be added would overlap the track.
struct Laying {
    std::vector<std::string> codes;
    float x = 0.0F;
    float y = 0.0F;
    float angle = 0.0F;
};

// The expected pairs are compared as a vector, so their order counts as well as their content. A
// row reads track, element, other track, other element, all from zero.
struct OverlapCase {
    const char* name;
    std::vector<Laying> tracks;
    std::vector<Overlap> expected;
};

const std::vector<std::string> oval = {"C160", "C160", "C151R", "C151R", "C151R", "C151R",
                                       "C160", "C160", "C151R", "C151R", "C151R", "C151R"};

// The list is taken by value, so adding to it leaves the shared oval as it was. The oval fills
// indexes 0 to 11, which makes the added piece element 12 in the table.
std::vector<std::string> with(std::vector<std::string> codes, const std::string& more) {
    codes.push_back(more);
    return codes;
}

std::vector<std::string> repeated(std::initializer_list<const char*> part, int times) {
    std::vector<std::string> codes;
    for (int k = 0; k < times; ++k) {
        codes.insert(codes.end(), part.begin(), part.end());
    }
    return codes;
}

// Concentric with the oval above, one track width further out.
std::vector<std::string> outerOval() {
    std::vector<std::string> codes = {"C160", "C160"};
    // Eight of these curves make the half turn that four C151R make in the oval, so this track has
    // 20 pieces against the oval's 12.
    for (int k = 0; k < 8; ++k) {
        codes.push_back("C153R");
    }
    codes.insert(codes.end(), {"C160", "C160"});
    for (int k = 0; k < 8; ++k) {
        codes.push_back("C153R");
    }
    return codes;
}

// Three quarters of a turn to the right, back across the first straights
// and most of the way round to the left.
std::vector<std::string> figureOfEight() {
    std::vector<std::string> codes = {"C160", "C160"};
    for (int k = 0; k < 6; ++k) {
        codes.push_back("C151R");
    }
    // These follow two straights and six curves and so become elements 8 and 9, the ones expected
    // to cross elements 0 and 1.
    codes.insert(codes.end(), {"C160", "C160"});
    for (int k = 0; k < 5; ++k) {
        codes.push_back("C151L");
    }
    return codes;
}

State layOut(const std::vector<Laying>& tracks) {
    auto state = test::makeState();
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        state->document.startX[t] = tracks[t].x;
        state->document.startY[t] = tracks[t].y;
        state->document.startAngle[t] = tracks[t].angle;
        // The selection decides which track addPiece extends, so it has to move to track t before
        // the codes are added.
        selectTrack(state->session.selection, static_cast<int>(t));
        for (const std::string& code : tracks[t].codes) {
            addPiece(state->document, state->session.selection, code);
        }
    }
    return *state;
}

class OverlapTable : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTable, FindsExactlyTheKnownPairs) {
    const State state = layOut(GetParam().tracks);
    const OverlapReport r = findOverlaps(state.catalogue, state.document);
    EXPECT_EQ(r.overlaps, GetParam().expected);
    EXPECT_FALSE(r.truncated);
}

const auto straights = repeated({"C160"}, 4);
const auto nincoStraights = repeated({"N10102"}, 4);

// Straights 15.5 apart just touch. At 15.35 they share 0.15 and still pass, at 15.25 they share
// 0.25 and are reported, so these two rows hold the tolerance between those values. In the Ninco
// rows the joints of the two tracks do not line up, which is why one element can meet two others.
INSTANTIATE_TEST_SUITE_P(
    Layouts, OverlapTable,
    testing::Values(
        OverlapCase{"OvalClosingJointIsNoOverlap", {{oval}}, {}},
        OverlapCase{"OvalWithOnePieceTooMany", {{with(oval, "C160")}}, {{0, 0, 0, 12}}},
        OverlapCase{"ConcentricOvals", {{oval}, {outerOval(), -15.5F}}, {}},
        OverlapCase{"StraightsATrackWidthApart", {{straights}, {straights, 15.5F}}, {}},
        OverlapCase{"StraightsTenCentimetresApart",
                    {{straights}, {straights, 10.0F}},
                    {{0, 0, 1, 0}, {0, 1, 1, 1}, {0, 2, 1, 2}, {0, 3, 1, 3}}},
        OverlapCase{"FigureOfEightCrossesItself",
                    {{figureOfEight()}},
                    {{0, 0, 0, 8}, {0, 0, 0, 9}, {0, 1, 0, 8}, {0, 1, 0, 9}}},
        OverlapCase{"NincoBesideScalextricTouching", {{straights}, {nincoStraights, 15.5F}}, {}},
        OverlapCase{"NincoOverScalextric",
                    {{straights}, {nincoStraights, 12.0F}},
                    {{0, 0, 1, 0},
                     {0, 1, 1, 0},
                     {0, 1, 1, 1},
                     {0, 2, 1, 1},
                     {0, 2, 1, 2},
                     {0, 3, 1, 2},
                     {0, 3, 1, 3}}},
        OverlapCase{
            "NincoOvalOverAScalextricOne",
            {{oval}, {repeated({"N10102", "N10105R", "N10105R", "N10105R", "N10105R"}, 2), 300.0F}},
            {}},
        OverlapCase{"WithinTheToleranceOnlyTouches", {{straights}, {straights, 15.35F}}, {}},
        OverlapCase{"JustBeyondTheTolerance", {{{"C160"}}, {{"C160"}, 15.25F}}, {{0, 0, 1, 0}}}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(OverlapCheck, NeighboursOnAnOpenTrackAndAcrossUnknownCodesDoNotCount) {
    auto state = test::makeState();
    // A full circle of inner curves, then one more: the extra curve lies on
    // the first, which is no longer its neighbour once the track is open.
    test::addPieces(*state, {"C156R", "C156R", "X1", "C156R", "C156R"});
    EXPECT_TRUE(findOverlaps(state->catalogue, state->document).overlaps.empty());
    // The unknown X1 still takes up index 2, so this curve becomes element 5 and lies on element
    // 0.
    test::addPieces(*state, {"C156R"});
    const OverlapReport r = findOverlaps(state->catalogue, state->document);
    EXPECT_EQ(r.overlaps, (std::vector<Overlap>{{0, 0, 0, 5}}));
    EXPECT_TRUE(r.involves(0, 5));
    EXPECT_FALSE(r.involves(0, 3));
}

TEST(OverlapCheck, ATrackWoundRoundOnItselfStopsAtTheLimit) {
    auto state = test::makeState();
    // Eight of these curves make a full turn, so element 8 lies on element 0, element 16 on both,
    // and the number of pairs soon outgrows the limit.
    for (int i = 0; i < maxElements; ++i) {
        addPiece(state->document, state->session.selection, "C151R");
    }
    const OverlapReport r = findOverlaps(state->catalogue, state->document);
    EXPECT_TRUE(r.truncated);
    EXPECT_EQ(r.overlaps.size(), mostOverlaps);
}

TEST(OverlapCheck, TextNamesTracksFromOneAndElementsAsNumbered) {
    // Tracks 0 and 1 are shown as 1 and 2, while elements 5 and 17 keep their stored numbers.
    EXPECT_EQ(overlapText({0, 5, 1, 17}), "Track 1: element 5 overlaps track 2 element 17");
}

TEST(OverlapCheck, ExtensionThroughTheTrackOverlapsOneThatClosesItDoesNot) {
    auto state = test::makeState();
    // Leaves off the last two curves, so the two given to the first check below close the oval
    // again.
    std::vector<std::string> open(oval.begin(), oval.end() - 2);
    for (const std::string& c : open) {
        addPiece(state->document, state->session.selection, c);
    }
    // Built only once the pieces are laid, because both checks use it as the picture of the
    // existing track.
    const OutlineIndex index(state->catalogue, state->document);
    EXPECT_FALSE(
        extensionOverlaps(state->catalogue, index, state->document, 0, {"C151R", "C151R"}));
    // A full circle first runs over the oval's own last curves.
    const std::vector<std::string> circle(10, "C151R");
    // Ten curves are a full turn and then the two that close the oval, so the extension ends at
    // the same place as the short one. Ending there does not excuse what it runs over on the way.
    EXPECT_TRUE(extensionOverlaps(state->catalogue, index, state->document, 0, circle));
}

} // namespace
} // namespace pellorin
