/*
 * Checks the advice on evening out a track's two lanes with a pair of change-over sections. Each
 * test lays a list of pieces on track 0 and compares the pair of straights that laneBalance picks.
 * The pieces between the two swap their lanes, so the best pair encloses half of the surplus
 * curves.
 */
#include "bom/LaneBalance.h"

#include "bom/TrackStatistics.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// The pieces are laid in list order, so a code's place in the list, from 0, is its element number
// in the advice.
std::unique_ptr<State> withTrack(std::initializer_list<const char*> codes) {
    auto s = makeState();
    addPieces(*s, codes);
    return s;
}

} // namespace

TEST(LaneBalance, APlainOvalGetsTheStraightsAroundOneBend) {
    // Two straights, a half circle, two straights, a half circle.
    auto s = withTrack({"C160", "C160", "C151L", "C151L", "C151L", "C151L", "C160", "C160", "C151L",
                        "C151L", "C151L", "C151L"});
    const LaneBalance b = laneBalance(s->catalogue, s->document, 0);
    const PieceRecord& curve = s->catalogue.entry(s->catalogue.find("C151L"));
    // Straights add the same to both lanes, which leaves the eight left curves to make the
    // difference.
    EXPECT_NEAR(b.difference, 8 * (curve.laneLength1 - curve.laneLength2), 1e-3);
    EXPECT_LT(b.difference, -1.0F); // the left lane runs inside
    ASSERT_TRUE(b.advice);
    // Elements 0 and 6 enclose curves 2 to 5, four of the eight. Pairs such as 1 and 7 would
    // balance as well; the lowest numbers are expected.
    EXPECT_EQ(*b.advice,
              "Replace elements 0 and 6 by change-over sections: lanes differ by 0.0 cm.");
    const std::string text = laneBalanceText(b);
    EXPECT_TRUE(text.starts_with("Lanes differ by ") && text.ends_with(" cm. " + *b.advice))
        << text;
}

TEST(LaneBalance, TakesThePairThatLeavesTheSmallestDifference) {
    // Bends of two, four and two curves between four straights.
    auto s = withTrack({"C160", "C151L", "C151L", "C160", "C151L", "C151L", "C151L", "C151L",
                        "C160", "C151L", "C151L", "C160"});
    const LaneBalance b = laneBalance(s->catalogue, s->document, 0);
    ASSERT_TRUE(b.advice);
    // 8 curves; flipping the four between elements 3 and 8 balances exactly.
    EXPECT_EQ(b.first, 3);
    EXPECT_EQ(b.second, 8);
    // The other pairs do worse: 0 and 3 flip two curves, 0 and 8 flip six, and 0 and 11 flip all
    // eight.
    EXPECT_NEAR(b.differenceAfter, 0.0F, 1e-3);
}

TEST(LaneBalance, NoAdviceWhereNoneIsNeededOrPossible) {
    // Filled inside a lambda because a unique_ptr cannot be copied out of an initializer list.
    const std::vector<std::pair<const char*, std::unique_ptr<State>>> cases = [] {
        std::vector<std::pair<const char*, std::unique_ptr<State>>> v;
        v.emplace_back("empty", withTrack({}));
        v.emplace_back("balanced", withTrack({"C160", "C151L", "C151R", "C160"}));
        v.emplace_back("one straight", withTrack({"C160", "C151L", "C151L", "C151L"}));
        // Straights only after all the curves: no pair flips any of them.
        v.emplace_back("no gain", withTrack({"C151L", "C151L", "C160", "C160"}));
        return v;
    }();
    for (const auto& [name, s] : cases) {
        EXPECT_FALSE(laneBalance(s->catalogue, s->document, 0).advice) << name;
    }
}

TEST(LaneBalance, NincoStraightsAreCandidatesToo) {
    auto s = withTrack({"N10102", "N10105L", "N10105L", "N10102", "N10105L", "N10105L"});
    const LaneBalance b = laneBalance(s->catalogue, s->document, 0);
    ASSERT_TRUE(b.advice);
    // Elements 0 and 3 enclose two of the four curves, which evens the lanes.
    EXPECT_EQ(b.first, 0);
    EXPECT_EQ(b.second, 3);
}
