// SPDX-License-Identifier: GPL-3.0-or-later
#include "driving/TrackLaps.h"

#include "driving/LapModel.h"
#include "numbers/NumberText.h"
#include "support/GermanLocale.h"
#include "support/TestState.h"

#include <cmath>
#include <gtest/gtest.h>
#include <regex>

namespace pellorin {
namespace {

// Times laps on small layouts and checks the figures, the advice and the text made from them. Each
// test starts from a fresh state, appends piece codes to the selected track with lay, and passes
// the catalogue, the document and a car to trackLaps. The result holds one entry for each lane,
// their difference and possibly advice, and lapTimesText turns it into a line of text. Where an
// independent figure is wanted, it comes from the catalogue's lane lengths or straight from the
// lap model.
void lay(State& state, const std::vector<const char*>& codes) {
    for (const char* c : codes) {
        addPiece(state.document, state.session.selection, c);
    }
}

TEST(TrackLaps, SymmetricOvalIsFairOnlyWithAChangeOver) {
    const CarSettings car;
    auto plain = test::makeState();
    lay(*plain, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                 "C151R", "C151R", "C151R"});
    const TrackLaps unfair = trackLaps(plain->catalogue, plain->document, 0, car);
    ASSERT_TRUE(unfair.timed());
    // The oval only turns right, so without a change-over the car in the left lane takes both ends
    // on the outside and the times stay apart.
    EXPECT_GT(std::abs(unfair.difference), 0.05);
    // The lap's lengths are the lane lengths.
    float left = 0.0F;
    // last gives the index of the last element, not a count, hence the <=. The same column can be
    // summed throughout because no piece here moves the car to the other lane.
    for (int e = 0; e <= plain->document.last(0); ++e) {
        left += plain->catalogue.row(plain->document.code(0, e))->laneLength1;
    }
    EXPECT_NEAR(unfair.lanes[0].length, left, 1e-3);
    EXPECT_EQ(unfair.lanes[1].lane, 1);
    EXPECT_GT(unfair.lanes[0].topSpeed, 0.0);
    // The advice names a pair that evens the times, and says so.
    ASSERT_TRUE(unfair.advice.has_value());
    EXPECT_LT(std::abs(unfair.differenceAfter), evenLapTimes);
    EXPECT_NE(lapTimesText(unfair).find(*unfair.advice), std::string::npos);

    auto fair = test::makeState();
    // C8006 stands at elements 0 and 6, one before each half turn. Each car therefore takes one
    // end on the outside and the other on the inside, which evens the times and leaves nothing to
    // advise.
    lay(*fair, {"C8006", "C160", "C151R", "C151R", "C151R", "C151R", "C8006", "C160", "C151R",
                "C151R", "C151R", "C151R"});
    const TrackLaps even = trackLaps(fair->catalogue, fair->document, 0, car);
    ASSERT_TRUE(even.timed());
    EXPECT_NEAR(even.difference, 0.0, 1e-9);
    EXPECT_FALSE(even.advice.has_value());

    // The replacement the advice names gives the times it foretells.
    auto followed = test::makeState();
    lay(*followed, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                    "C151R", "C151R", "C151R"});
    // first and second index the document directly, so swapping the codes in place keeps the other
    // elements where they were. Timing the changed track afresh must give the difference foretold
    // without changing it.
    followed->document.code(0, unfair.first) = "C8006";
    followed->document.code(0, unfair.second) = "C8006";
    EXPECT_NEAR(trackLaps(followed->catalogue, followed->document, 0, car).difference,
                unfair.differenceAfter, 1e-9);
}

TEST(TrackLaps, EmptyAndOpenTracksHaveNoTime) {
    auto state = test::makeState();
    const TrackLaps empty = trackLaps(state->catalogue, state->document, 0, CarSettings{});
    EXPECT_TRUE(empty.empty);
    EXPECT_EQ(lapTimesText(empty), "No lap time: the track is empty.");
    // The same state grows through the test: first empty, then these two pieces that do not close,
    // then ten more that complete an oval.
    lay(*state, {"C160", "C151R"});
    const TrackLaps open = trackLaps(state->catalogue, state->document, 0, CarSettings{});
    EXPECT_TRUE(open.open);
    EXPECT_FALSE(open.timed());
    EXPECT_EQ(lapTimesText(open), "No lap time: the track does not close.");

    // Values the model cannot time (the readers refuse them) give no 0 s lap.
    lay(*state,
        {"C151R", "C151R", "C151R", "C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160"});
    // Each car has one value that is tiny but still above zero, so a check for zero alone would
    // let it through. The track closes by now, which leaves the car as the only reason for having
    // no time.
    for (const CarSettings car :
         {CarSettings{4.0F, 1e-16F, 8.0F, 10.0F}, CarSettings{4.0F, 6.0F, 1e-16F, 10.0F},
          CarSettings{1e-38F, 6.0F, 8.0F, 10.0F}}) {
        const TrackLaps none = trackLaps(state->catalogue, state->document, 0, car);
        EXPECT_TRUE(none.untimable);
        EXPECT_FALSE(none.timed());
        EXPECT_EQ(lapTimesText(none), "No lap time: the car of the Driving settings gives none.");
    }
}

// To the millisecond, with a decimal point under a decimal-comma locale as
// everywhere, the advice too.
TEST(TrackLaps, TheTextGivesMillisecondsWithAPointInAnyLocale) {
    // Comes before the timing and the text, so that all the formatting runs under this locale.
    PELLORIN_UNDER_GERMAN_LOCALE(german);
    auto state = test::makeState();
    lay(*state, {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                 "C151R", "C151R", "C151R"});
    const TrackLaps laps = trackLaps(state->catalogue, state->document, 0, CarSettings{});
    ASSERT_TRUE(laps.advice.has_value());
    const std::string text = lapTimesText(laps);
    // The sentence about the corners is optional and its group does not capture, so the four times
    // keep the numbers 1 to 4 with or without it. The escaped points make a decimal comma fail the
    // match.
    const std::regex form(
        R"(Laps: left lane (\d+\.\d{3}) s, right lane (\d+\.\d{3}) s, (\d+\.\d{3}) s apart\. )"
        R"((?:The corners, not the top speed, limit the lap: at most \d+\.\d\d of the car's )"
        R"(4 m/s\. )?)"
        R"(For even times replace elements \d+ and \d+: (\d+\.\d{3}) s apart\.)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, form)) << text;
    // The differences carry a sign but the text shows only their size, hence the absolute values.
    for (const auto& [shown, seconds] : {std::pair{m[1].str(), laps.lanes[0].seconds},
                                         std::pair{m[2].str(), laps.lanes[1].seconds},
                                         std::pair{m[3].str(), std::abs(laps.difference)},
                                         std::pair{m[4].str(), std::abs(laps.differenceAfter)}}) {
        // Half a millisecond is the most that rounding to three decimals can move a time: 2.3456
        // shown as 2.346 is off by 0.0004. Text that does not parse becomes -1, which is too far
        // from any lap time to pass.
        EXPECT_NEAR(strictNumber(shown).value_or(-1.0), seconds, 0.0005) << shown;
    }
}

// Whether the corners limit the lap is whether the car ever reaches its top
// speed in it: a faster car would then lap no quicker.
TEST(TrackLaps, TheLineSaysWhenTheCornersNotTheTopSpeedLimitTheLap) {
    const std::vector<const char*> circle(8, "C151R");
    std::vector<const char*> longOval;
    for (int side = 0; side < 2; ++side) {
        longOval.insert(longOval.end(), 6, "C160");
        longOval.insert(longOval.end(), 4, "C151R");
    }
    struct Case {
        const char* name;
        std::vector<const char*> codes;
        CarSettings car;
        const char* corners; // the sentence, or "" for none
    };
    // On curves alone the first car gets to 1.83 of its 4 m/s. Six straights a side are enough for
    // a car with a top speed of 1.5, but one with 9.5 has to brake again at 4.21.
    for (const Case& c : {
             Case{"a circle, only corners", circle, CarSettings{},
                  " The corners, not the top speed, limit the lap: at most 1.83 of the car's "
                  "4 m/s."},
             Case{"long straights, a slow car", longOval, CarSettings{1.5F, 6.0F, 8.0F, 10.0F},
                  ""},
             Case{"long straights, a fast car", longOval, CarSettings{9.5F, 6.0F, 8.0F, 10.0F},
                  " The corners, not the top speed, limit the lap: at most 4.21 of the car's "
                  "9.5 m/s."},
         }) {
        SCOPED_TRACE(c.name);
        auto state = test::makeState();
        lay(*state, c.codes);
        // The last argument turns the advice off, so the text ends after the corner sentence and
        // can be compared as a whole.
        const TrackLaps laps = trackLaps(state->catalogue, state->document, 0, c.car, false);
        ASSERT_TRUE(laps.timed());
        const std::string text = lapTimesText(laps);
        // The times are put in from the result itself, so this test pins the wording and the
        // corner sentence but not the lap times.
        const std::string lanes = "Laps: left lane " + fixedDecimals(laps.lanes[0].seconds, 3) +
                                  " s, right lane " + fixedDecimals(laps.lanes[1].seconds, 3) +
                                  " s, " + fixedDecimals(std::abs(laps.difference), 3) +
                                  " s apart.";
        EXPECT_EQ(text, lanes + c.corners);
        for (const LaneLap& lane : laps.lanes) {
            EXPECT_EQ(lane.cornersLimit, *c.corners != '\0');
            // The flag must also agree with the speed reached. The small margin keeps a car that
            // does reach its top speed, give or take rounding, from counting as limited by the
            // corners.
            EXPECT_EQ(lane.cornersLimit, lane.topSpeed < c.car.topSpeed - 1e-6);
        }
    }
}

TEST(TrackLaps, ASlowerCarNeverLapsFaster) {
    auto state = test::makeState();
    lay(*state, {"C160", "C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C159", "C159",
                 "C158", "C158", "C159", "C151R", "C151R", "C151R", "C151R"});
    const CarSettings quick;
    const TrackLaps base = trackLaps(state->catalogue, state->document, 0, quick);
    ASSERT_TRUE(base.timed()) << "the test layout must close";
    // Each car lowers one of the values 4, 6, 8 and 10 and keeps the other three, so a failure
    // points to a single setting.
    for (CarSettings slower :
         {CarSettings{3.0F, 6.0F, 8.0F, 10.0F}, CarSettings{4.0F, 3.0F, 8.0F, 10.0F},
          CarSettings{4.0F, 6.0F, 4.0F, 10.0F}, CarSettings{4.0F, 6.0F, 8.0F, 5.0F}}) {
        const TrackLaps s = trackLaps(state->catalogue, state->document, 0, slower, false);
        // Equal times are allowed, because a lower limit that the car never reaches costs it
        // nothing.
        EXPECT_GE(s.lanes[0].seconds, base.lanes[0].seconds);
        EXPECT_GE(s.lanes[1].seconds, base.lanes[1].seconds);
    }
}

TEST(TrackLaps, OneChangeOverMakesBothCarsRunTheSameTwoLapCycle) {
    auto state = test::makeState();
    lay(*state, {"C8006", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C160",
                 "C151R", "C151R", "C151R", "C151R", "C160"});
    const TrackLaps laps = trackLaps(state->catalogue, state->document, 0, CarSettings{}, false);
    ASSERT_TRUE(laps.timed()) << "the test layout must close";
    // The car starting left crosses over at once and laps in the right lane,
    // then, crossing back, in the left one; the car starting right the other
    // way round.
    std::vector<LaneSegment> cycle;
    // Lane 1 comes first because the car starting left has crossed into it at element 0. Going
    // through the 14 pieces twice gives the 28 segments of the two-lap cycle.
    for (const int in : {1, 0}) {
        for (int e = 0; e <= state->document.last(0); ++e) {
            const PieceRecord& row = *state->catalogue.row(state->document.code(0, e));
            // The catalogue's lengths and radii are divided by 100 to give the metres that go with
            // speeds in m/s.
            const double length = (in == 0 ? row.laneLength1 : row.laneLength2) / 100.0;
            double radius = 0.0;
            if (row.shape.kind == ShapeKind::Curve) {
                // The left lane is the outer one only in a right-hand curve. That holds for this
                // layout, which has no left curves; one with both would need the direction
                // considered here. A radius left at 0 marks a straight.
                radius = (in == 0 ? row.shape.outerRadius - row.shape.laneInset
                                  : row.shape.innerRadius + row.shape.laneInset) /
                         100.0;
            }
            cycle.push_back({length, radius});
        }
    }
    const double both = lapOfLoop(cycle, cycle.size(), CarSettings{}).seconds;
    // Each car's lap is one half of the cycle, so the two together make up the whole.
    EXPECT_NEAR(laps.lanes[0].seconds + laps.lanes[1].seconds, both, 1e-6);
    // The sum alone would also fit two equal halves. This makes sure each lane keeps the time of
    // its own lap, not an average over the cycle.
    EXPECT_GT(std::abs(laps.difference), 0.01);
}

} // namespace
} // namespace pellorin
