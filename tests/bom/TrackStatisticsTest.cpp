// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/TrackStatistics.h"

#include "bom/DesignChecks.h"
#include "support/TestState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// A piece owned without a price costs 0, which suits the tests that look only at counts or
// warnings.
void own(State& s, const char* code, int count, float price = 0.0F) {
    setOwned(s, code, count);
    setPrice(s, code, price);
}

// addPiece works on the selection, so the track is selected first. It stays selected afterwards,
// and later pieces go there until another track is chosen.
std::vector<std::string> layTrack(State& s, int track, const std::vector<std::string>& codes) {
    selectTrack(s.session.selection, track);
    for (const std::string& c : codes) {
        addPiece(s.document, s.session.selection, c);
    }
    return codes;
}

// The tag must be one of the list's rows, since the search result is dereferenced without a check.
// The reference points into the list, so it may be used on a temporary list only within the same
// expression.
const DetailLine& line(const DetailList& list, std::string_view tag) {
    return *std::find_if(list.lines.begin(), list.lines.end(),
                         [&](const DetailLine& l) { return l.tag == tag; });
}

// Matching the start alone lets one text count a message whatever track number or distance follows
// it.
int countOf(const std::vector<DesignWarning>& warnings, std::string_view start) {
    return static_cast<int>(std::count_if(warnings.begin(), warnings.end(), [&](const auto& w) {
        return w.text.starts_with(start);
    }));
}

} // namespace

// Zeros are shown as "0" and not as empty texts, in the frames as well as in the detail rows, and
// an empty track has no lane difference to advise on.
TEST(TrackStatistics, EmptyTracksShowZeroEverywhereAndNoWarning) {
    auto s = makeState();
    own(*s, "C164", 2, 3.0F); // owned specials, but no plain piece is missing
    const TrackStatistics st = trackStatistics(*s);
    for (const StatisticsFrame& f : st.frames) {
        EXPECT_EQ(f.lblLL, "0");
        EXPECT_EQ(f.lblRL, "0");
        EXPECT_EQ(f.lblPrice, "0");
        EXPECT_EQ(f.lblElNum, "0");
    }
    for (const DetailLine& l : st.detail.lines) {
        EXPECT_EQ(l.count, "0") << l.tag;
    }
    EXPECT_EQ(st.detail.lblTotPrice, "0");
    EXPECT_TRUE(st.warnings.empty());
    EXPECT_EQ(st.unit, "cm");
    for (const LaneBalance& b : st.lanes) {
        EXPECT_EQ(b.difference, 0.0F);
        EXPECT_FALSE(b.advice);
    }
}

TEST(TrackStatistics, DetailRowsFollowTheListOrderAndEveryTagIsAGroup) {
    auto s = makeState();
    const DetailList list = detailList(s->catalogue, s->stock, s->document, completeCircuit, true);
    // The rows have a fixed order of their own, so three positions spread over the list are enough
    // to notice a row that was added, dropped or moved before them.
    EXPECT_EQ(list.lines[0].tag, "C157");
    EXPECT_EQ(list.lines[10].caption, "C156 - inner curve 90°");
    EXPECT_EQ(list.lines[27].caption, "N10111 - change-over");
    for (const DetailLine& l : list.lines) {
        bool found = false;
        // Only the head of a group carries its stock. A tag that matches no head's group name
        // would give a row that can never find its pieces, so each one is looked up.
        for (int j = 0; j < s->catalogue.pieceCount; ++j) {
            found = found || (s->catalogue.isGroupHead(j) &&
                              stockGroupName(s->catalogue.entry(j).code) == l.tag);
        }
        EXPECT_TRUE(found) << l.tag;
    }
}

TEST(TrackStatistics, FramesCountEachTrackAndTheCircuit) {
    auto s = makeState();
    own(*s, "C151L", 0, 2.5F);
    own(*s, "C160", 0, 4.0F);
    layTrack(*s, 0, {"C160", "C151L", "C151R"});
    layTrack(*s, 2, {"C160"});
    const TrackStatistics st = trackStatistics(*s);
    // One straight at 4 and two curves at 2.5 make 9. The price was set on C151L only, so C151R
    // takes it from the group.
    EXPECT_EQ(st.frames[0].lblPrice, "9"); // a right curve costs what its group costs
    EXPECT_EQ(st.frames[0].lblElNum, "3");
    EXPECT_EQ(st.frames[1].lblElNum, "0");
    EXPECT_EQ(st.frames[2].lblPrice, "4");
    EXPECT_EQ(st.frames[2].lblLL, "35");
    // The fourth frame sums the tracks: 9 + 0 + 4 = 13 for the price and 3 + 0 + 1 = 4 for the
    // elements.
    EXPECT_EQ(st.frames[3].lblPrice, "13");
    EXPECT_EQ(st.frames[3].lblElNum, "4");
    // A left and a right curve run the lanes the same length in all.
    EXPECT_EQ(st.frames[0].lblLL, st.frames[0].lblRL);
    EXPECT_EQ(line(st.detail, "C151").count, "2");
    EXPECT_EQ(st.detail.lblTotPrice, "13");
}

TEST(TrackStatistics, AChangeOverSwapsTheLanesOfEveryLaterPiece) {
    auto s = makeState();
    const PieceRecord& curve = s->catalogue.entry(s->catalogue.find("C151L"));
    layTrack(*s, 0, {"C151L", "C8006", "C151L"});
    const TrackStatistics st = trackStatistics(*s);
    const float changeOver = s->catalogue.entry(s->catalogue.find("C8006")).laneLength1;
    // The left lane takes the first lane length of the curve before the change-over and the second
    // length of the curve after it. The right lane does the reverse, so the two curves cancel out
    // and the difference is 0.
    const float left = curve.laneLength1 + changeOver + curve.laneLength2;
    // The frame shows whole centimetres cut down, not rounded, hence the floor.
    EXPECT_EQ(st.frames[0].lblLL, std::to_string(static_cast<int>(std::floor(left))));
    EXPECT_NEAR(st.lanes[0].difference, 0.0F, 1e-4);
}

TEST(TrackStatistics, ImperialLengthsAreWholeInchesCutDown) {
    auto s = makeState();
    s->session.view.unitMode = 1;
    // The factor is given by its bits so that the test uses one exact 32-bit value. Lengths are
    // held in centimetres and divided by it for display.
    s->session.view.unitFactor = std::bit_cast<float>(std::uint32_t{0x40228F4A});
    s->session.view.currencyText = " EUR";
    layTrack(*s, 0, {"C160", "C160", "C160"}); // 105 cm = 41.3 in
    const TrackStatistics st = trackStatistics(*s);
    EXPECT_EQ(st.frames[0].lblLL, "41");
    EXPECT_EQ(st.unit, "in");
    EXPECT_EQ(st.currency, " EUR");
}

TEST(TrackStatistics, OwnedPiecesAreLeftOutUnlessIncluded) {
    auto s = makeState();
    own(*s, "C160", 2, 1.5F);
    own(*s, "C151L", 5, 2.0F);
    layTrack(*s, 0, {"C160", "C160", "C160", "C151L"});
    // With false the owned pieces are taken off: 3 - 2 = 1 straight at 1.5 is left to buy. For the
    // curves 1 - 5 would be negative and is shown as 0, so a surplus does not lower the total.
    const DetailList toBuy = detailList(s->catalogue, s->stock, s->document, 0, false);
    EXPECT_EQ(line(toBuy, "C160").count, "1");
    EXPECT_EQ(line(toBuy, "C151").count, "0"); // never below 0
    EXPECT_EQ(toBuy.lblTotPrice, "1.5");
    // With true the stock plays no part: 3 x 1.5 + 1 x 2 = 6.5.
    const DetailList all = detailList(s->catalogue, s->stock, s->document, 0, true);
    EXPECT_EQ(line(all, "C160").count, "3");
    EXPECT_EQ(line(all, "C151").count, "1");
    EXPECT_EQ(all.lblTotPrice, "6.5");
    // Detail for another track counts that track only.
    EXPECT_EQ(line(detailList(s->catalogue, s->stock, s->document, 1, true), "C160").count, "0");
}

// The message is only the start of a warning's text, and expected is how often it must appear. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct WarningCase {
    const char* name;
    std::vector<std::string> codes;
    const char* message;
    int expected;
};

class DesignWarnings : public testing::TestWithParam<WarningCase> {};

// The pieces go on track index 1, which the messages call track2. No stock is set, so no hint
// about unused specials may turn up, and each warning must be an exclamation about this track.
TEST_P(DesignWarnings, CountsTheMessagesOfOneTrack) {
    auto s = makeState();
    layTrack(*s, 1, GetParam().codes);
    const auto warnings = pieceWarnings(s->catalogue, s->stock, s->document);
    EXPECT_EQ(countOf(warnings, GetParam().message), GetParam().expected);
    for (const DesignWarning& w : warnings) {
        EXPECT_EQ(w.icon, DesignWarning::Icon::Exclamation);
        EXPECT_TRUE(w.text.ends_with("track2 !")) << w.text;
    }
}

// These texts stop just before the track number, so a test can count them as they are or append "1
// !" to get the whole message.
constexpr const char* uneven = "You have used an uneven number of change-over sections for track";
constexpr const char* chicane = "Check your chicane design for track";
constexpr const char* ninco = "Check your Ninco track design for track";

// Change-overs of both systems count together, so C8006 and N10111 make an even two. In a chicane
// each foreign piece after the opening C8007 gives its own message, but a C8007 in the last or
// second-to-last place gives none. The Ninco check speaks once per track: two direct joins still
// expect 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignWarnings,
    testing::Values(WarningCase{"OneChangeOver", {"C160", "C8006"}, uneven, 1},
                    WarningCase{"TwoChangeOvers", {"C8006", "C8006"}, uneven, 0},
                    WarningCase{"OneOfEachSystem", {"C8006", "N10110", "N10111"}, uneven, 0},
                    WarningCase{"GoodChicane", {"C8007", "C8009", "C8010L", "C8007"}, chicane, 0},
                    WarningCase{"TwoForeignPieces", {"C8007", "C160", "C160", "C8007"}, chicane, 2},
                    WarningCase{"UnclosedChicane", {"C8007", "C160", "C160"}, chicane, 2},
                    WarningCase{"ChicaneSecondToLast", {"C160", "C8007", "C160"}, chicane, 0},
                    WarningCase{"ChicaneLast", {"C160", "C160", "C8007"}, chicane, 0},
                    WarningCase{"DirectJoins", {"C160", "N10102", "N10102", "C160"}, ninco, 1},
                    WarningCase{"ConverterAtBothJoins",
                                {"C160", "N10110", "N10102", "N10110", "C160"},
                                ninco,
                                0},
                    WarningCase{"OnlyNinco", {"N10102", "N10105L"}, ninco, 0},
                    WarningCase{"NincoFromTheLastPiece", {"N10102", "C160"}, ninco, 1},
                    // Into Ninco through the converter, out of it without one.
                    WarningCase{"OutOfNincoOnly", {"C160", "N10110", "N10102", "C160"}, ninco, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DesignWarnings, TracksComeInOrderThenUnusedSpecials) {
    auto s = makeState();
    own(*s, "C164", 1);
    own(*s, "C277", 1);
    own(*s, "C8010L", 1);
    own(*s, "C151L", 1);
    // Track index 2 is filled before index 0, so the expected order below comes from the track
    // numbers and not from the order of laying.
    layTrack(*s, 2, {"C8006"});
    layTrack(*s, 0, {"C8006", "C160", "C159", "C151L"});
    const auto warnings = pieceWarnings(s->catalogue, s->stock, s->document);
    using Icon = DesignWarning::Icon;
    // The two hints appear because C160 and C159 are laid without being owned while specials lie
    // unused in the stock. Without a missing plain piece there would be no hint.
    const std::vector<DesignWarning> expected{
        {Icon::Exclamation, std::string(uneven) + "1 !"},
        {Icon::Exclamation, std::string(uneven) + "3 !"},
        {Icon::Information, "You have not used all your half straight sized special track"},
        {Icon::Information, "You have not used all your standard straight sized special track"},
    };
    // Both tracks are open, which only the design warnings add.
    EXPECT_EQ(designWarnings(s->catalogue, s->stock, s->document).size(), expected.size() + 2);
    EXPECT_EQ(warnings, expected); // one C151 owned and placed: no curve message
    // The result is the number owned less the number laid, and it may go below zero: 0 - 1 = -1
    // for C160, 1 - 0 = 1 for C164.
    EXPECT_EQ(dspMall(s->catalogue, s->stock, s->document, "C160"), -1);
    EXPECT_EQ(dspMall(s->catalogue, s->stock, s->document, "C164"), 1);
    EXPECT_EQ(dspMall(s->catalogue, s->stock, s->document, "C151L"), 0); // no group has that name
}

TEST(TrackStatistics, PricesSumToTheCent) {
    using Codes = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> prices;
        Codes laid;
        const char* total;
    };
    // Seven straights and three curves, mixed so that the two prices alternate while being added:
    // 7 x 4.5 + 3 x 5.99 = 49.47.
    const Codes sevenAndThree{"C151L", "C160", "C160",  "C160",  "C160",
                              "C160",  "C160", "C151L", "C151R", "C160"};
    // Each price is rounded to cents before it is multiplied: 1.004 counts as 1.00, so three make
    // 3 and not 3.01. A price above the limit counts as 100000, so two make 200000. The full track
    // is 501 x 99999.99, more digits than a float can hold.
    const Case cases[] = {
        // Added one by one in single precision this came to 49.46999.
        {"SevenAt4.50AndThreeAt5.99", {{"C160", 4.5F}, {"C151L", 5.99F}}, sevenAndThree, "49.47"},
        {"ThreeAtATenth", {{"C160", 0.1F}}, {"C160", "C160", "C160"}, "0.3"},
        {"WholeAmount", {{"C160", 6.0F}}, {"C160", "C160"}, "12"},
        {"OneDecimal", {{"C160", 5.5F}}, {"C160"}, "5.5"},
        {"StoredWithMoreDecimals", {{"C160", 1.004F}}, {"C160", "C160", "C160"}, "3"},
        // Beyond the highest price a piece may have: once infinite, shown "0".
        {"StoredTooHigh", {{"C160", 3e38F}}, {"C160", "C160"}, "200000"},
        {"FullTrackAtTheHighestPrice",
         {{"C160", 99999.99F}},
         Codes(maxElements, "C160"),
         "50099994.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = makeState();
        for (const auto& [code, price] : c.prices) {
            // None is owned, so all laid pieces are still to be bought and the track, circuit and
            // detail totals must agree.
            own(*s, code, 0, price);
        }
        layTrack(*s, 0, c.laid);
        const TrackStatistics st = trackStatistics(*s);
        EXPECT_EQ(st.frames[0].lblPrice, c.total);
        EXPECT_EQ(st.frames[completeCircuit].lblPrice, c.total);
        EXPECT_EQ(st.detail.lblTotPrice, c.total);
    }
}

TEST(DesignChecks, OverlapWarningListsTheFirstPairsAndSaysHowManyMore) {
    EXPECT_FALSE(overlapWarning({}).has_value());
    OverlapReport report;
    // The report counts tracks and elements from 0. The text shows tracks from 1 but leaves the
    // elements as they are, so the pair {0, 19, 1, 19} reads "Track 1: element 19 overlaps track 2
    // element 19".
    for (int e = 0; e < 22; ++e) {
        report.overlaps.push_back({0, e, 1, e});
    }
    const auto w = overlapWarning(report);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(w->icon, DesignWarning::Icon::Exclamation);
    // Twenty of the 22 pairs are listed: a heading, 20 pairs and the closing line are 22 lines, so
    // 21 line breaks. Element 19 is the last one named, and 22 - 20 = 2 remain.
    EXPECT_EQ(std::count(w->text.begin(), w->text.end(), '\n'), 21);
    EXPECT_TRUE(w->text.find("\nTrack 1: element 19 overlaps track 2 element 19\n") !=
                std::string::npos);
    EXPECT_TRUE(w->text.ends_with("\nand 2 more."));
    // A truncated report does not know how many overlaps there are, so the closing line gives no
    // number.
    report.truncated = true;
    EXPECT_TRUE(overlapWarning(report)->text.ends_with("\nand more."));

    // Per track warnings first, the overlaps last.
    auto s = makeState();
    addPieces(*s, {"C8006", "C160"});
    // The second track starts 5 cm beside the first at the same angle, closer than a track is
    // wide, so their first pieces overlap.
    s->document.startX[1] = s->document.startX[0] + 5.0F;
    s->document.startY[1] = s->document.startY[0];
    s->document.startAngle[1] = s->document.startAngle[0];
    // Without this the next straight would join the first track, and there would be no second
    // track to overlap it.
    selectTrack(s->session.selection, 1);
    addPieces(*s, {"C160"});
    // Per track warnings first, then the open tracks, the overlaps last.
    const auto warnings = designWarnings(s->catalogue, s->stock, s->document);
    ASSERT_EQ(warnings.size(), 4U);
    EXPECT_EQ(warnings[0].text,
              "You have used an uneven number of change-over sections for track1 !");
    EXPECT_TRUE(warnings[1].text.starts_with("Track 1 does not close: its end is "));
    EXPECT_TRUE(warnings[2].text.starts_with("Track 2 does not close: its end is "));
    EXPECT_TRUE(warnings[3].text.ends_with("\nTrack 1: element 0 overlaps track 2 element 0"));
    // The open tracks and the overlap come from designWarnings alone; the checks of the pieces
    // give just the change-over message.
    EXPECT_EQ(pieceWarnings(s->catalogue, s->stock, s->document).size(), 1U);
}

TEST(DesignChecks, WarnsOfEveryTrackThatDoesNotClose) {
    auto s = makeState();
    // Eight standard curves close a circle; seven leave a gap; an empty track says nothing.
    layTrack(*s, 0, std::vector<std::string>(8, "C151L"));
    // Each curve turns 45°, so eight make 360° and seven only 315°. The single straight below ends
    // its own length, 35.0 cm, from its start.
    layTrack(*s, 1, std::vector<std::string>(7, "C151L"));
    layTrack(*s, 2, {"C160"});
    const auto open = openTrackWarnings(s->catalogue, s->document);
    ASSERT_EQ(open.size(), 2U);
    EXPECT_EQ(open[0].icon, DesignWarning::Icon::Exclamation);
    EXPECT_TRUE(open[0].text.starts_with("Track 2 does not close: its end is ")) << open[0].text;
    EXPECT_EQ(open[1].text, "Track 3 does not close: its end is 35.0 cm from its start.");
    EXPECT_EQ(countOf(designWarnings(s->catalogue, s->stock, s->document), "Track "), 2);

    // A last index of -1 marks a track as empty, so the two open tracks drop out and only the
    // closed circle is left, which gives no warning.
    s->document.trackLast[1] = -1;
    s->document.trackLast[2] = -1;
    EXPECT_TRUE(openTrackWarnings(s->catalogue, s->document).empty());
}

// A closed track's start is its last joint: an oval raised all round stands
// on one support per piece. An open track's raised start needs its own, and
// a file's count per joint is taken as it is.
TEST(TrackStatistics, SupportsStandUnderEveryRaisedJointOnce) {
    auto s = makeState();
    layTrack(
        *s, 0,
        {"C160", "C151L", "C151L", "C151L", "C151L", "C160", "C151L", "C151L", "C151L", "C151L"});
    // Joint i is the end of piece i, and -1 is the start of the track. That raises 11 heights for
    // ten pieces, but start and last joint are the same place here, so 10 supports are expected.
    for (int i = -1; i <= 9; ++i) {
        s->document.setHeight(0, i, 5.0F);
    }
    layTrack(*s, 1, {"C160", "C160"});
    // Only the start of the open track is raised and its other joints stay on the ground, so it
    // needs one support, and the circuit 10 + 1 = 11.
    s->document.startHeight[1] = 2.0F;
    const SystemId classic = s->catalogue.row("C160")->system;
    EXPECT_EQ(supportsOf(s->catalogue, s->document, 0), (std::vector<SupportCount>{{classic, 10}}));
    EXPECT_EQ(supportsOf(s->catalogue, s->document, 1), (std::vector<SupportCount>{{classic, 1}}));
    EXPECT_EQ(supportsOf(s->catalogue, s->document, completeCircuit),
              (std::vector<SupportCount>{{classic, 11}}));
    // System numbers start at 1 and the vector at 0, hence the - 1. With two supports per joint
    // the one raised joint of the second track now counts 2.
    s->catalogue.systems[static_cast<std::size_t>(classic - 1)].supports.perJoint = 2;
    const DetailList track2 = detailList(s->catalogue, s->stock, s->document, 1, true);
    ASSERT_EQ(track2.supports.size(), 1U);
    EXPECT_EQ(track2.supports[0].count, 2);
    EXPECT_EQ(track2.supports[0].caption, "track support");
    s->document.startHeight[1] = 0.0F;
    s->document.setHeight(0, 3, 0.0F);
    // With its start lowered the track has no raised joint left. The support row stays in the list
    // and shows 0, so it can still be read by index.
    EXPECT_EQ(detailList(s->catalogue, s->stock, s->document, 1, true).supports[0].count, 0);
}
