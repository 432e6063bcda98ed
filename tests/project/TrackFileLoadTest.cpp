// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/CircuitFiles.h"
#include "storage/StorageTestSupport.h"
#include "storage/TrackFileSamples.h"
#include "support/TestState.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Checks that loading a track file replaces the stored parts of a State, and that saving and
// loading again loses nothing. One test loads a sample file over a state already in use and checks
// exact values. The other builds several layouts, writes each as text, loads that into a fresh
// state, then compares the two states field by field and their texts as a whole.
std::string textOf(const State& s) {
    return trackFileText(s.document, s.session.view);
}

// Everything a track file carries, compared between two states.
void expectSameStoredLayout(const State& a, const State& b) {
    const ViewState& av = a.session.view;
    const ViewState& bv = b.session.view;
    EXPECT_EQ(av.hMov.minimum, bv.hMov.minimum);
    EXPECT_EQ(av.hMov.maximum, bv.hMov.maximum);
    EXPECT_EQ(av.hMov.value, bv.hMov.value);
    EXPECT_EQ(av.vMov.minimum, bv.vMov.minimum);
    EXPECT_EQ(av.vMov.maximum, bv.vMov.maximum);
    EXPECT_EQ(av.vMov.value, bv.vMov.value);
    EXPECT_FLOAT_EQ(av.viewLeft, bv.viewLeft);
    EXPECT_FLOAT_EQ(av.viewTop, bv.viewTop);
    EXPECT_FLOAT_EQ(av.width(), bv.width());
    const Room& ar = a.document.room;
    const Room& br = b.document.room;
    EXPECT_EQ(ar.roomPointCount, br.roomPointCount);
    // Room points are numbered from 1, so slot 0 is not compared. The count is held as a float,
    // hence the cast.
    for (int i = 1; i <= static_cast<int>(ar.roomPointCount); ++i) {
        EXPECT_EQ(ar.roomPoints[static_cast<std::size_t>(i)],
                  br.roomPoints[static_cast<std::size_t>(i)])
            << "room point " << i;
    }
    EXPECT_FLOAT_EQ(ar.roomAngle, br.roomAngle);
    for (int t = 0; t < trackCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        EXPECT_EQ(codesOf(a, t), codesOf(b, t)) << "track " << t;
        EXPECT_FLOAT_EQ(a.document.startX[ti], b.document.startX[ti]);
        EXPECT_FLOAT_EQ(a.document.startY[ti], b.document.startY[ti]);
        // Angles get a fixed tolerance, looser near zero than the relative one of EXPECT_FLOAT_EQ.
        EXPECT_NEAR(a.document.startAngle[ti], b.document.startAngle[ti], 1e-6);
    }
}

} // namespace

TEST(TrackFileLayout, LoadAppliesViewBarsRoomAndTracks) {
    auto s = makeState();
    addPieces(*s, {"C160", "C160"});
    // The pieces, cursor and path set here are leftovers that the load has to replace; the cursor,
    // for one, must end at -1.
    s->session.selection.trackCursor[0] = 1;
    s->session.filePath = "/old/old.trk";
    applyTrackFile(*s, parsed(readBytes(dataFile("view-and-room.trk"))),
                   "/plans/view-and-room.trk");

    const ViewState& v = s->session.view;
    EXPECT_EQ(v.vMov.value, -50);
    // The vertical bar runs opposite to the plan's y axis: a value of -50 puts the centre at 50,
    // midway between top 250 and bottom -150.
    EXPECT_FLOAT_EQ(v.viewCentreY, 50.0F);
    EXPECT_FLOAT_EQ(v.viewTop, 250.0F);
    EXPECT_FLOAT_EQ(v.viewBottom, -150.0F);
    EXPECT_FLOAT_EQ(v.viewLeft, -180.0F);
    EXPECT_EQ(v.hMov.minimum, -500);
    EXPECT_EQ(v.hMov.maximum, 500);
    EXPECT_EQ(v.vMov.minimum, -550);
    EXPECT_EQ(v.vMov.maximum, 450);
    EXPECT_EQ(v.hMov.value, 20);
    EXPECT_EQ(s->document.room.roomPointCount, 2.0F);
    EXPECT_EQ(s->document.room.roomPoints[2], (std::array<std::int16_t, 3>{-120, 0, 0}));
    EXPECT_FLOAT_EQ(s->document.room.roomAngle, 0.5F);
    EXPECT_EQ(codesOf(*s, 0), (std::vector<std::string>{"C160", "C151L", "X999"}));
    // An empty track has -1 as its last index.
    EXPECT_EQ(s->document.last(1), -1);
    EXPECT_EQ(codesOf(*s, 2), (std::vector<std::string>{"N10105R"}));
    EXPECT_EQ(s->session.selection.cursor(0), -1);
    EXPECT_EQ(s->session.selection.activeTrack, 0);
    EXPECT_EQ(s->session.paths.workingDir, "/plans/");
    EXPECT_EQ(s->session.filePath, "/plans/view-and-room.trk");
    EXPECT_EQ(s->session.caption(), "Pellorin - view-and-room");
}

TEST(TrackFileLayout, RoundTripsVariedLayouts) {
    const std::vector<std::pair<const char*, std::function<void(State&)>>> layouts = {
        {"empty project", [](State& s) { startupBars(s); }},
        {"view and room", [](State& s) { s = *viewAndRoomState(); }},
        {"full room, full track, negative values",
         [](State& s) {
             ViewState& view = s.session.view;
             view.hMov = {-32768, -30001, -31000, 1, 1};
             view.vMov = {30000, 32767, 32767, 1, 1};
             // The centre has to agree with the bars: x equals the horizontal value, and y is the
             // vertical value negated, 32767 giving -32767.
             view.setWindowFromCentre(-31000.0F, -32767.0F, 0.25F);
             Room& room = s.document.room;
             room.roomPointCount = 20.0F;
             for (std::size_t i = 1; i <= 20; ++i) {
                 // The largest product, 20 * 1000, still fits in 16 bits. Point 3, for example,
                 // becomes {-3000, 3000, 1}.
                 const auto v = static_cast<std::int16_t>(i * 1000);
                 room.roomPoints[i] = {static_cast<std::int16_t>(-v), v,
                                       static_cast<std::int16_t>(i % 2)};
             }
             // Replaces the last point with both ends of the 16-bit range.
             room.roomPoints[20] = {-32768, 32767, 1};
             room.roomAngle = -0.19634955F;
             s.document.startX = {-1234.5F, 0.001F, -0.25F};
             // Very small and very large floats show whether the text form keeps enough digits and
             // handles exponents.
             s.document.startY = {-7.75F, 1e-6F, 3e30F};
             s.document.startAngle = {6.2831855F, 3.1415927F, 0.0F};
             std::vector<std::string> codes;
             for (int i = 0; i < maxElements; ++i) {
                 codes.push_back(i % 3 == 0 ? "C160" : (i % 3 == 1 ? "N10105L" : "C9999Z"));
             }
             setCodes(s, 1, codes);
             setCodes(s, 2, {"unknown piece", "C151R", "[Track"});
             // Codes sit at indexes 0 to 2, so a last index of 1 leaves the first two in the
             // track.
             s.document.trackLast[2] = 1; // the last would read as a header
         }},
    };
    for (const auto& [name, build] : layouts) {
        SCOPED_TRACE(name);
        auto original = makeState();
        build(*original);
        const std::string text = textOf(*original);
        // Loading into a fresh state means a value missing from the text cannot be hidden by one
        // left from the original.
        auto loaded = makeState();
        applyTrackFile(*loaded, parsed(text), "/x/a.trk");
        expectSameStoredLayout(*original, *loaded);
        EXPECT_EQ(textOf(*loaded), text); // a second save writes the same file
    }
}
