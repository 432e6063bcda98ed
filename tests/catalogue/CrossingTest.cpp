// SPDX-License-Identifier: GPL-3.0-or-later
// A crossing piece, as a system file describes it: laid once, run over a
// second time, drawn, counted, checked and closed over.
#include "bom/ShoppingList.h"
#include "bom/TrackStatistics.h"
#include "catalogue/SystemLibrary.h"
#include "closure/TrackClosure.h"
#include "design/DesignCards.h"
#include "design/DesignSearch.h"
#include "driving/OverlapCheck.h"
#include "layout/Crossings.h"
#include "layout/Transforms.h"
#include "project/Project.h"
#include "project/Startup.h"
#include "redraw/PlanRedraw.h"
#include "redraw/Redraw.h"
#include "storage/CircuitFile.h"
#include "storage/SystemFiles.h"
#include "support/GuiApplication.h"
#include "support/TestState.h"
#include "view/ZoomToFit.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>

using namespace pellorin;

namespace {

// 10 cm wide; a straight of 40, a 90° curve of centre radius 20, and a
// crossing of 40 whose second path crosses it at right angles: a figure of
// eight of the crossing and six curves closes exactly.
constexpr const char* crossingSystem = R"(format = 1

[system]
name = "Crossed"
order = 60
track_width = 10
lanes = [2.5, 7.5]
clearance = 8
status = "nominal"
source = "made up for a test"

[supports]
part_number = "XS1"
description = "pier"

[panel]
title = "Crossed"

[[panel.frame]]
id = "all"
rows = 2
columns = ["s", "c"]

[[loose_track]]
id = "all"
title = "Crossed track"

[families]
r = { inner_radius = 15, outer_radius = 25 }

[[piece]]
code = "XS"
length = 40
description = "straight"
button = { frame = "all", column = 0 }
loose_track = { box = "all", order = 0, text = "straight" }
modify = { order = 0, entry = "XS - straight" }
detail = { order = 0, text = "XS - straight" }

[[piece]]
code = "XC"
family = "r"
sweep = 90
description = "curve"
button = { L = { frame = "all", column = 1 }, R = { frame = "all", column = 1, row = 1 } }
loose_track = { box = "all", order = 1, text = "curve" }
detail = { order = 1, text = "XC - curve" }

[[piece]]
code = "XX"
length = 40
crossing_angle = 90
replaces = "XS"
description = "crossing"
loose_track = { box = "all", order = 2, text = "crossing" }
modify = { order = 1, entry = "XX - crossing" }
detail = { order = 2, text = "XX - crossing" }
)";

class Crossing : public testing::Test {
protected:
    void SetUp() override {
        auto library = std::make_shared<SystemLibrary>(*builtInSystemLibrary());
        library->add("crossed.toml", "crossed.toml", SystemOrigin::User, crossingSystem);
        library->finish();
        ASSERT_TRUE(library->problems().empty()) << library->problems().front().text();
        state = test::makeState();
        useSystems(*state, library);
    }

    // The figure of eight, each piece laid as the piece buttons and Modify
    // Track would lay it, the crossing linked where the track comes back.
    void layEight() {
        test::addPieces(*state, {"XX", "XCL", "XCL", "XCL", "XX", "XCR", "XCR", "XCR"});
        linkCrossingPasses(state->catalogue, state->document, 0);
    }

    const Document& doc() const { return state->document; }

    std::unique_ptr<State> state;
};

} // namespace

// The second crossing laid where the track comes back is its second pass,
// along the crossing's second path; the figure of eight closes, and the
// pass over its crossing is no overlap.
TEST_F(Crossing, TheSecondPassRunsAlongTheCrossingsSecondPath) {
    layEight();
    EXPECT_GT(doc().link(0, 0), 0);
    EXPECT_EQ(doc().link(0, 4), -doc().link(0, 0));
    const LaidTrack laid = layTrack(state->catalogue, doc(), 0);
    EXPECT_TRUE(laid.elements[4].pass);
    EXPECT_TRUE(laid.closure.closes()) << laid.closure.gap;
    EXPECT_TRUE(findOverlaps(state->catalogue, doc()).overlaps.empty());
    EXPECT_TRUE(passProblems(state->catalogue, doc()).empty());
}

// The crossing is one piece: counted and priced once, its lanes twice.
TEST_F(Crossing, CountsOnceInTheStatisticsAndTheShoppingList) {
    layEight();
    test::setPrice(*state, "XX", 12.0F);
    const DetailList list = detailList(state->catalogue, state->stock, doc(), 0, true);
    const auto count = [&](const char* tag) {
        return std::find_if(list.lines.begin(), list.lines.end(),
                            [&](const DetailLine& l) { return l.tag == tag; })
            ->count;
    };
    EXPECT_EQ(count("XX"), "1");
    EXPECT_EQ(count("XC"), "6");
    EXPECT_EQ(list.lblTotPrice, "12");
    const TrackStatistics s = trackStatistics(*state, 0, true);
    // Both passes of the crossing run 40 cm; six curves of centre radius 20.
    const double centre = 80.0 + 6.0 * 20.0 * std::numbers::pi / 2.0;
    EXPECT_NEAR(std::stod(s.frames[0].lblLL) + std::stod(s.frames[0].lblRL), 2.0 * centre, 2.0);
    const std::vector<std::string> lines =
        shoppingListLines(state->catalogue, state->stock, list, "£");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("XX") != std::string::npos; }),
              1);
}

// A pass whose crossing is gone is kept, reported and passed over; one that
// no longer lies on its crossing's second path is named with how far off.
TEST_F(Crossing, APassWithoutItsCrossingIsReportedAndKept) {
    layEight();
    Document d = doc();
    d.setLink(0, 0, 0); // the crossing, as a .trk file or another program leaves it
    const std::vector<PassProblem> stray = passProblems(state->catalogue, d);
    ASSERT_EQ(stray.size(), 1U);
    EXPECT_TRUE(stray[0].noCrossing);
    EXPECT_EQ(passProblemText(stray[0], d),
              "Track 1: element 4 runs over no crossing of the circuit, kept but not drawn");
    EXPECT_FALSE(layTrack(state->catalogue, d, 0).elements[4].laid());
    EXPECT_EQ(strayPassesMessage("eight.pellorin", stray),
              "eight.pellorin: 1 second pass over no crossing of the circuit, kept but not "
              "drawn: track 1, element 4.");

    Document off = doc();
    off.code(0, 1) = "XS"; // the track no longer comes back to the crossing
    const std::vector<PassProblem> misplaced = passProblems(state->catalogue, off);
    ASSERT_EQ(misplaced.size(), 1U);
    EXPECT_FALSE(misplaced[0].noCrossing);
    EXPECT_GT(misplaced[0].gap, 0.5F);
    EXPECT_TRUE(passProblemText(misplaced[0], off)
                    .starts_with("Track 1: element 4 does not lie on the second path of its "
                                 "crossing (track 1 element 0): it starts "));
}

// Delete, invert and the circuit file keep the crossing and its pass
// together.
TEST_F(Crossing, EditsAndFilesKeepThePassWithItsCrossing) {
    layEight();
    const Document eight = doc();
    Selection& s = state->session.selection;
    invertTrack(state->document, s);
    EXPECT_GT(doc().link(0, 3), 0); // the old pass now comes first: it is the crossing
    EXPECT_EQ(doc().link(0, 7), -doc().link(0, 3));
    EXPECT_TRUE(passProblems(state->catalogue, doc()).empty());
    EXPECT_TRUE(layTrack(state->catalogue, doc(), 0).closure.closes());
    invertTrack(state->document, s);
    EXPECT_EQ(doc(), eight);

    const TrackFileParse file =
        parseCircuitFile(circuitFileText(doc(), state->session.view), "eight.pellorin");
    ASSERT_TRUE(file.data) << file.error;
    EXPECT_EQ(
        file.data->tracks[0].links,
        std::vector<std::int16_t>(eight.trackLink[0].begin(), eight.trackLink[0].begin() + 8));

    selectElement(state->document, s, 4);
    deleteElement(state->document, s);
    EXPECT_EQ(doc().link(0, 0), 0); // no pass names it any more
    EXPECT_FALSE(doc().hasPasses());
}

// A flyover and a crossing in one circuit: the crossing's passes are fine
// with each other, the bridge above the clearance too.
TEST_F(Crossing, TheClosingSearchRunsOverACrossingLaidBefore) {
    test::addPieces(*state, {"XX", "XCL", "XCL", "XCL"});
    test::setOwned(*state, "XCL", 6);
    const TrackClosure closure =
        closeTrack(state->catalogue, state->stock, doc(), state->colors, 0, 4);
    ASSERT_FALSE(closure.suggestions.empty()) << closureSummary(closure);
    EXPECT_EQ(closure.suggestions[0].codes, (std::vector<std::string>{"XX", "XCR", "XCR", "XCR"}));
    EXPECT_TRUE(closure.suggestions[0].fromStock); // the pass takes no piece
    for (const std::string& code : closure.suggestions[0].codes) {
        addPiece(state->document, state->session.selection, code);
    }
    ASSERT_TRUE(linkCrossingPasses(state->catalogue, state->document, 0, 4));
    EXPECT_TRUE(layTrack(state->catalogue, doc(), 0).closure.closes());
    EXPECT_TRUE(findOverlaps(state->catalogue, doc()).overlaps.empty());
}

// A box of one crossing and six curves makes a figure of eight, best of
// all, and the design lays its crossing as one piece run over twice.
TEST_F(Crossing, SuggestCircuitsMakesAFigureOfEightOfACrossing) {
    DesignRequest request;
    request.system = state->catalogue.systemNamed("Crossed")->id;
    request.counts.assign(static_cast<std::size_t>(state->catalogue.pieceCount), 0);
    request.counts[static_cast<std::size_t>(state->catalogue.find("XX"))] = 1;
    request.counts[static_cast<std::size_t>(state->catalogue.find("XCL"))] = 6;
    request.maxPieces = 8;
    const DesignResult result = searchDesigns(state->catalogue, request);
    // The figure of eight, and a circle of four curves.
    ASSERT_EQ(result.designs.size(), 2U);
    const Design& eight = result.designs[0];
    EXPECT_EQ(std::count(eight.codes.begin(), eight.codes.end(), "XX"), 2);
    EXPECT_EQ(eight.piecesUsed, 7);
    EXPECT_NEAR(eight.length, 80.0 + 6.0 * 20.0 * std::numbers::pi / 2.0, 0.5);

    // In a room, placed as it is laid: the second pass along the crossing's
    // second path, its box the drawn one inside the margins, and its card
    // naming the crossing once.
    request.space.width = 150.0;
    request.space.depth = 150.0;
    const DesignResult placed = searchDesigns(state->catalogue, request);
    ASSERT_EQ(placed.designs.size(), 2U);
    const Design& inRoom = placed.designs[0];
    EXPECT_EQ(inRoom.codes, eight.codes);
    const LaidTrack laid = layDesign(state->catalogue, inRoom);
    EXPECT_EQ(std::count_if(laid.elements.begin(), laid.elements.end(),
                            [](const LaidElement& e) { return e.pass; }),
              1);
    EXPECT_TRUE(laid.closure.closes());
    Document drawn;
    for (const std::string& code : inRoom.codes) {
        drawn.code(0, ++drawn.trackLast[0]) = code;
    }
    drawn.startX[0] = inRoom.start.x;
    drawn.startY[0] = inRoom.start.y;
    drawn.startAngle[0] = inRoom.start.angle;
    linkCrossingPasses(state->catalogue, drawn, 0);
    const std::optional<PlanBox> box = piecesBounds(state->catalogue, drawn);
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(inRoom.bounds.left, box->left, 1e-3);
    EXPECT_NEAR(inRoom.bounds.bottom, box->bottom, 1e-3);
    EXPECT_NEAR(inRoom.bounds.right, box->right, 1e-3);
    EXPECT_NEAR(inRoom.bounds.top, box->top, 1e-3);
    EXPECT_GE(box->left, designMargin - 1e-3);
    EXPECT_GE(box->bottom, designMargin - 1e-3);
    EXPECT_LE(box->right, 150.0 - designMargin + 1e-3);
    EXPECT_LE(box->top, 150.0 - designMargin + 1e-3);
    EXPECT_EQ(designPieces(state->catalogue, inRoom), "6 x XC, 1 x XX");
}

// As the user lays it: straights put where the crossing goes, each changed
// into the crossing with Modify Track; the second becomes the pass, in one
// undo step that undo takes back whole.
TEST_F(Crossing, ModifyTrackMakesTheSecondCrossingThePass) {
    test::addPieces(*state, {"XS", "XCL", "XCL", "XCL", "XS", "XCR", "XCR", "XCR"});
    Project p(std::move(*state));
    p.started();
    const int crossing = p.state().catalogue.find("XX");
    p.selectElement(0);
    ASSERT_TRUE(p.modifyTrack(crossing));
    p.selectElement(4);
    ASSERT_TRUE(p.modifyTrack(crossing));
    const Document& d = p.state().document;
    EXPECT_GT(d.link(0, 0), 0);
    EXPECT_EQ(d.link(0, 4), -d.link(0, 0));
    EXPECT_TRUE(p.walk(0).elements[4].pass);
    EXPECT_TRUE(p.overlaps().overlaps.empty());
    p.undo();
    EXPECT_EQ(d.link(0, 0), 0);
    EXPECT_EQ(d.code(0, 4), "XS");
    EXPECT_FALSE(p.walk(0).elements[4].pass);
}

// A pass on one track over a crossing on another: what the project keeps of
// the overlap check and of each track's walk, and what the window keeps of
// the plan, follow the other track's crossing, also where the passing track
// itself is left as it was.
TEST_F(Crossing, WhatIsKeptFollowsAPassOverAnotherTracksCrossing) {
    test::ensureGuiApplication();
    test::addPieces(*state, {"XS", "XX", "XS"});
    std::array<LaidTrack, trackCount> laid;
    laid[0] = layTrack(state->catalogue, doc(), 0);
    const std::vector<LaidCrossing> crossings = laidCrossings(state->catalogue, doc(), laid);
    ASSERT_EQ(crossings.size(), 1U);
    state->session.numbersShown = true;
    fitView(state->session.view, layoutBounds(state->catalogue, doc()));
    Project p(std::move(*state));
    p.started();
    p.selectTrack(1);
    ASSERT_TRUE(p.replaceTrack({"XX", "XS"}, crossings[0].entry[0]));
    const State& s = p.state();
    ASSERT_LT(s.document.link(1, 0), 0);
    RasterSurface kept(QSize(300, 300));
    PlanRedraw plan;
    const auto follows = [&](const std::string& when) {
        RasterSurface fresh(kept.size());
        redraw_Track(s, fresh);
        plan.draw(s, p.revision(), kept, {}, true);
        EXPECT_EQ(kept.image(), fresh.image()) << when;
        EXPECT_EQ(p.overlaps().overlaps, findOverlaps(s.catalogue, s.document).overlaps) << when;
        for (int t = 0; t < 2; ++t) {
            const LaidTrack fresh = layTrack(s.catalogue, s.document, t);
            ASSERT_EQ(p.walk(t).elements.size(), fresh.elements.size()) << when;
            for (std::size_t i = 0; i < fresh.elements.size(); ++i) {
                EXPECT_EQ(p.walk(t).elements[i].pass, fresh.elements[i].pass) << when;
                EXPECT_EQ(p.walk(t).elements[i].laid(), fresh.elements[i].laid()) << when;
            }
        }
    };
    follows("passed");
    EXPECT_TRUE(p.overlaps().overlaps.empty());
    EXPECT_TRUE(p.walk(1).elements[0].pass);

    // Without its crossing the pass is laid as nothing, and the straight
    // after it runs from the entry across track 1.
    p.selectTrack(0);
    follows("track 1 chosen");
    p.selectElement(1);
    follows("its crossing clicked");
    ASSERT_TRUE(p.deleteElement());
    follows("crossing deleted");
    EXPECT_FALSE(p.walk(1).elements[0].laid());
    // Kept on its own track, and reported.
    EXPECT_EQ(s.document.code(1, 0), "XX");
    const std::vector<PassProblem> stray = passProblems(s.catalogue, s.document);
    ASSERT_EQ(stray.size(), 1U);
    EXPECT_EQ(passProblemText(stray[0], s.document),
              "Track 2: element 0 runs over no crossing of the circuit, kept but not drawn");
    EXPECT_FALSE(p.overlaps().overlaps.empty());
    p.undo();
    follows("undone");
    EXPECT_TRUE(p.overlaps().overlaps.empty());
    p.redo();
    follows("redone");
    EXPECT_FALSE(p.overlaps().overlaps.empty());
}
