// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/Heights.h"

#include "layout/TrackEditing.h"
#include "layout/Transforms.h"
#include "support/TestState.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Every joint of track 1, its start first.
std::vector<float> joints(const Document& d) {
    // Index -1 is the start of the track and index i the end of element i, so n pieces give n + 1
    // heights. An empty track still gives one, its start.
    std::vector<float> h;
    for (int i = -1; i <= d.last(0); ++i) {
        h.push_back(d.height(0, i));
    }
    return h;
}

// C160, C159, C160 climbing 0, 2, 4, 6 and the cursor on the middle piece.
std::unique_ptr<State> ramp() {
    auto s = makeState();
    addPieces(*s, {"C160", "C159", "C160"});
    for (int i = -1; i <= 2; ++i) {
        // The loop begins at -1 so that the start is set as well: -1 gives 0, 0 gives 2, and 2
        // gives 6.
        s->document.setHeight(0, i, 2.0F * static_cast<float>(i + 1));
    }
    selectElement(s->document, s->session.selection, 1);
    return s;
}

// One edit applied to the ramp, and the heights it must leave. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct EditCase {
    const char* name;
    std::function<void(State&)> edit;
    std::vector<float> joints; // afterwards, the start first
};

class HeightsThroughEdits : public ::testing::TestWithParam<EditCase> {};

} // namespace

// Each edit keeps every piece's heights where it can: a new piece lies flat
// at the joint it goes in at, a deleted one takes its end joint with it,
// an inverted track meets the same heights the other way round.
TEST_P(HeightsThroughEdits, KeepEachPieceAtItsHeights) {
    auto s = ramp();
    GetParam().edit(*s);
    // The comparison is exact. That works because the edits move or copy heights and the values
    // are small whole numbers.
    EXPECT_EQ(joints(s->document), GetParam().joints);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, HeightsThroughEdits,
    ::testing::Values(EditCase{"AppendLiesFlatAtTheEnd",
                               [](State& s) { addPiece(s.document, s.session.selection, "C160"); },
                               {0, 2, 4, 6, 6}},
                      EditCase{"InsertLiesFlatAtItsJoint",
                               [](State& s) {
                                   // In insert mode the new piece goes in before the selected one.
                                   // That is element 1, which starts at 2, so the new piece begins
                                   // and ends at 2 and the later joints move up by one.
                                   toggleInsert(s.session.selection);
                                   addPiece(s.document, s.session.selection, "C157");
                               },
                               {0, 2, 2, 4, 6}},
                      EditCase{"InsertAtTheStartLiesAtTheStartHeight",
                               [](State& s) {
                                   // With the first piece selected there is no earlier element to
                                   // take a height from, so the start height of 0 is used and
                                   // appears twice.
                                   selectElement(s.document, s.session.selection, 0);
                                   toggleInsert(s.session.selection);
                                   addPiece(s.document, s.session.selection, "C157");
                               },
                               {0, 0, 2, 4, 6}},
                      EditCase{"DeleteTakesItsEndJoint",
                               [](State& s) { deleteElement(s.document, s.session.selection); },
                               {0, 2, 6}},
                      EditCase{"DeleteTheLastEndsTheTrackAtTheJointBefore",
                               [](State& s) {
                                   selectElement(s.document, s.session.selection, 2);
                                   // The joint at 6 goes with the last piece, and the track now
                                   // ends at 4.
                                   deleteElement(s.document, s.session.selection);
                               },
                               {0, 2, 4}},
                      EditCase{"InvertRunsTheProfileBackwards",
                               [](State& s) { invertTrack(s.document, s.session.selection); },
                               {6, 4, 2, 0}},
                      EditCase{"MirrorKeepsThem",
                               [](State& s) { mirrorTrack(s.document, s.session.selection); },
                               {0, 2, 4, 6}},
                      EditCase{"ModifyKeepsThem",
                               [](State& s) {
                                   selectElement(s.document, s.session.selection, 0);
                                   // Exchanging a piece leaves the number of joints as it was, so
                                   // each height stays at its index.
                                   modifyTrack(s.catalogue, s.document, s.session.selection,
                                               s.catalogue.find("C248"));
                               },
                               {0, 2, 4, 6}},
                      EditCase{"ANewProjectIsFlat", [](State& s) { resetProject(s); }, {0}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(Heights, AnInvertedTrackTurnsBackIntoItself) {
    auto s = ramp();
    // A full copy, so the check covers the whole document and not just codes and heights.
    const Document before = s->document;
    invertTrack(s->document, s->session.selection);
    invertTrack(s->document, s->session.selection);
    EXPECT_EQ(s->document, before);
}

// The joints climb in proportion to the length run: a half straight climbs
// half as much as a standard one.
TEST(Heights, ARampClimbsEvenlyAlongItsLength) {
    auto s = makeState();
    addPieces(*s, {"C160", "C160", "C159", "C160", "C151L"});
    // Elements 1 to 3 are 35, 17.5 and 35 cm long, 87.5 cm in all, and climb 8 cm. After 35 cm the
    // height is 2 + 3.2 = 5.2, after 52.5 cm it is 2 + 4.8 = 6.8.
    ASSERT_TRUE(rampHeights(s->catalogue, s->document, 0, 1, 3, 2.0F, 10.0F));
    const std::vector<float> h = joints(s->document);
    EXPECT_FLOAT_EQ(h[1], 2.0F); // the start of element 1
    EXPECT_FLOAT_EQ(h[2], 2.0F + 8.0F * 35.0F / 87.5F);
    EXPECT_FLOAT_EQ(h[3], 2.0F + 8.0F * 52.5F / 87.5F);
    EXPECT_FLOAT_EQ(h[4], 10.0F);
    // The run starts at the end of element 0 and stops at the end of element 3, so the track's
    // start and the end of element 4 keep their 0.
    EXPECT_EQ(h[0], 0.0F); // outside the run
    EXPECT_EQ(h[5], 0.0F);
}

TEST(Heights, ARampOverUnknownCodesClimbsJointByJoint) {
    auto s = makeState();
    addPieces(*s, {"X1", "X2"});
    // Codes that are not in the catalogue have no length to measure by, so each takes an equal
    // share: 8 over two pieces puts the middle joint at 4.
    ASSERT_TRUE(rampHeights(s->catalogue, s->document, 0, 0, 1, 0.0F, 8.0F));
    EXPECT_EQ(joints(s->document), (std::vector<float>{0, 4, 8}));
}

TEST(Heights, ARampOutsideTheTrackOrTheRangeChangesNothing) {
    auto s = ramp();
    const Document before = s->document;
    // The ramp has elements 0 to 2. The calls try, in turn, a last element past the end, a run in
    // reverse order, a height below 0, one above 1000, and a track without pieces.
    EXPECT_FALSE(rampHeights(s->catalogue, s->document, 0, 1, 3, 0.0F, 1.0F));
    EXPECT_FALSE(rampHeights(s->catalogue, s->document, 0, 2, 1, 0.0F, 1.0F));
    EXPECT_FALSE(rampHeights(s->catalogue, s->document, 0, 0, 1, -0.5F, 1.0F));
    EXPECT_FALSE(rampHeights(s->catalogue, s->document, 0, 0, 1, 0.0F, 1000.5F));
    EXPECT_FALSE(rampHeights(s->catalogue, s->document, 1, 0, 0, 0.0F, 1.0F));
    // A refused call must leave no joint changed, not even those it could have set.
    EXPECT_EQ(s->document, before);
}

TEST(Heights, TypedHeightsAreRefusedOutsideTheRange) {
    struct Case {
        const char* text;
        // How many centimetres one unit of the typed number is: 1 for cm, 2.54 for inches.
        double unit;
        std::optional<float> cm;
    };
    // The range holds after conversion and includes its limits. 394 is below 1000 as typed but
    // makes 1000.76 cm, so it is refused, while 2 in gives 5.08 cm.
    for (const Case& c : {Case{"12.5", 1.0, 12.5F}, Case{"0", 1.0, 0.0F}, Case{"-0", 1.0, 0.0F},
                          Case{"1000", 1.0, 1000.0F}, Case{"1000.01", 1.0, std::nullopt},
                          Case{"-1", 1.0, std::nullopt}, Case{"abc", 1.0, std::nullopt},
                          Case{"", 1.0, std::nullopt}, Case{"12,5", 1.0, std::nullopt},
                          Case{"2", 2.54, 5.08F}, Case{"394", 2.54, std::nullopt}}) {
        const std::optional<float> h = heightFromText(c.text, c.unit);
        EXPECT_EQ(h.has_value(), c.cm.has_value()) << c.text;
        if (h && c.cm) {
            EXPECT_FLOAT_EQ(*h, *c.cm) << c.text;
            // "-0" must come out as plain zero. The comparison above cannot tell, because -0 and 0
            // are equal as floats.
            EXPECT_FALSE(std::signbit(*h)) << c.text;
        }
    }
    EXPECT_EQ(heightRangeText(), "from 0 to 1000 cm");
    // 1000 / 2.54 is 393.7008, shown with one decimal. That figure typed back makes 999.998 cm and
    // is still within the range.
    EXPECT_EQ(heightRangeText(2.54, "in"), "from 0 to 393.7 in");
}
