// SPDX-License-Identifier: GPL-3.0-or-later
// A track system no code knows, written as a file by the test: everything
// that works with pieces takes it from the loaded systems.
#include "bom/ShoppingList.h"
#include "bom/TrackStatistics.h"
#include "catalogue/SystemLibrary.h"
#include "closure/TrackClosure.h"
#include "design/DesignSearch.h"
#include "design/DesignSystem.h"
#include "documents/BuildingGuide.h"
#include "drawing/PieceRoutines.h"
#include "drawing/RecordingSurface.h"
#include "driving/OverlapCheck.h"
#include "driving/TrackLaps.h"
#include "layout/TrackLaying.h"
#include "project/Startup.h"
#include "storage/SystemFiles.h"
#include "support/GuiApplication.h"
#include "support/TestState.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace pellorin;

// The guide's pictures lay out text, and fontconfig keeps caches until the
// process ends, which LeakSanitizer would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

// 12 cm wide with the slots 3 cm from the edges; three straights, two curve
// families that nest, and a converter that joins the classic Scalextric.
constexpr const char* invented = R"(format = 1

[system]
name = "Invented"
maker = "Nobody"
scale = "1:24"
order = 50
track_width = 12
lanes = [3, 9]
status = "nominal"
source = "made up for a test"

[panel]
title = "Invented"

[[panel.frame]]
id = "all"
title = "Invented pieces"
rows = 2
button_width = 615
column_step = 640
columns = ["30", "15", "5", "small", "large", "conv"]

[[loose_track]]
id = "all"
title = "Invented track"

[families]
small = { inner_radius = 10, outer_radius = 22 }
large = { inner_radius = 22, outer_radius = 34 }

[[piece]]
code = "IV30"
length = 30
description = "long straight"
button = { frame = "all", column = 0 }
loose_track = { box = "all", order = 0, text = "long straight" }
detail = { order = 0, text = "IV30 - long straight" }

[[piece]]
code = "IV15"
length = 15
description = "half straight"
button = { frame = "all", column = 1 }
loose_track = { box = "all", order = 1, text = "half straight" }
detail = { order = 1, text = "IV15 - half straight" }

[[piece]]
code = "IV5"
length = 5
description = "short straight"
button = { frame = "all", column = 2 }
loose_track = { box = "all", order = 2, text = "short straight" }
detail = { order = 2, text = "IV5 - short straight" }

[[piece]]
code = "IVS"
family = "small"
sweep = 30
description = "small curve"
button = { L = { frame = "all", column = 3 }, R = { frame = "all", column = 3, row = 1 } }
loose_track = { box = "all", order = 3, text = "small curve" }
detail = { order = 3, text = "IVS - small curve" }

[[piece]]
code = "IVL"
family = "large"
sweep = 45
description = "large curve"
button = { L = { frame = "all", column = 4 }, R = { frame = "all", column = 4, row = 1 } }
loose_track = { box = "all", order = 4, text = "large curve" }
detail = { order = 4, text = "IVL - large curve" }

[[piece]]
code = "IVX"
length = 10
figure = "conversion"
converter_to = "Scalextric"
description = "classic adapter"
button = { frame = "all", column = 5 }
loose_track = { box = "all", order = 5, text = "classic adapter" }
detail = { order = 5, text = "IVX - classic adapter" }
)";

// Loads the text above the way a user's system file is loaded and puts the resulting catalogue
// into a fresh state for each test, so the tests exercise the reader as well as the code that uses
// the pieces.
class InventedSystem : public testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }

    void SetUp() override {
        // The system is added to a copy, which leaves the built-in library as it was for other
        // tests.
        auto library = std::make_shared<SystemLibrary>(*builtInSystemLibrary());
        library->add("invented.toml", "invented.toml", SystemOrigin::User, invented);
        library->finish();
        // The message is only evaluated when the assertion fails, so front() is not called on an
        // empty list.
        ASSERT_TRUE(library->problems().empty()) << library->problems().front().text();
        state = test::makeState();
        useSystems(*state, library);
        // The id is looked up by name, and only after useSystems, since the catalogue has no such
        // system before that.
        id = state->catalogue.systemNamed("Invented")->id;
    }

    // Pieces are added to the active track; tests that use a second track select it first.
    void lay(std::initializer_list<const char*> codes) { test::addPieces(*state, codes); }

    std::unique_ptr<State> state;
    SystemId id = noSystem;
};

TEST_F(InventedSystem, IsLaidAfterTheCoreSystemsWithItsOwnFigures) {
    const PieceTable& t = state->catalogue;
    // The core systems fill rows 0 to 38, and the added system starts right behind them, so
    // loading it does not move their indices.
    EXPECT_EQ(t.find("C151L"), 0);
    EXPECT_EQ(t.find("N10111"), 38);
    EXPECT_EQ(t.find("IV30"), 39);
    // The file has a single IVS entry; a curve with a family and a sweep becomes two rows, IVSL
    // and IVSR.
    const PieceRecord& curve = *t.row("IVSR");
    EXPECT_EQ(curve.system, id);
    EXPECT_EQ(curve.shape.trackWidth, 12.0F);
    // Slots at 3 and 9 on a width of 12 are both 3 from their nearer edge.
    EXPECT_EQ(curve.shape.laneInset, 3.0F);
    // Each lane's length is its slot's radius times the sweep.
    EXPECT_FLOAT_EQ(curve.laneLength1, static_cast<float>(19.0 * std::numbers::pi / 6.0));
    // On a right-hand curve lane 1 is the outer one, 22 - 3 = 19, and lane 2 the inner one, 10 + 3
    // = 13.
    EXPECT_FLOAT_EQ(curve.laneLength2, static_cast<float>(13.0 * std::numbers::pi / 6.0));
    EXPECT_TRUE(isPlainPiece(curve));
    EXPECT_FALSE(isPlainPiece(*t.row("IVX")));
    // Three straights and two curve families in two hands each make 3 + 2 * 2 = 7; the converter
    // is left out because it has a figure of its own.
    EXPECT_EQ(plainPieces(t, id).size(), 7U);
}

TEST_F(InventedSystem, IsDrawnWalkedAndClosesAFullCircle) {
    // Twelve curves of 30° make the full 360°.
    for (int k = 0; k < 12; ++k) {
        lay({"IVSL"});
    }
    const LaidTrack laid = layTrack(state->catalogue, state->document, 0);
    EXPECT_TRUE(laid.closedLoop());
    RecordingSurface surface;
    drawLaidTrack(laid, PieceContext{state->colors}, surface, [](int) { return Rgb{9}; });
    // Four arcs and two lines a curve, at the slots' and the edges' radii.
    std::vector<float> radii;
    for (const SurfaceOp& op : surface.ops()) {
        if (op.kind == SurfaceOp::Kind::Circle) {
            radii.push_back(op.r);
        }
    }
    // Twelve curves with four arcs each. The first four radii below also fix the drawing order:
    // the slots at 13 and 19 before the edges at 10 and 22.
    ASSERT_EQ(radii.size(), 48U);
    EXPECT_EQ(std::vector<float>(radii.begin(), radii.begin() + 4),
              (std::vector<float>{13.0F, 19.0F, 10.0F, 22.0F}));
}

TEST_F(InventedSystem, TheConverterJoinsTheClassicTrack) {
    // The same converter code is laid twice; which way round it lies follows from the track it is
    // joined to.
    lay({"C160", "IVX", "IV30", "IVX", "C160"});
    const LaidTrack laid = layTrack(state->catalogue, state->document, 0);
    // Into the invented track the left-hand edge steps right by half of
    // 15.5 - 12, and back out by as much.
    EXPECT_FALSE(laid.elements[1].reversed);
    EXPECT_NEAR(laid.elements[1].end.x, laid.elements[1].start.x + 1.75, 1e-5);
    EXPECT_TRUE(laid.elements[3].reversed);
    EXPECT_NEAR(laid.elements[3].end.x, laid.elements[3].start.x - 1.75, 1e-5);
    EXPECT_EQ(systemAfter(*laid.elements[3].row, laid.elements[2].row),
              state->catalogue.systemNamed("Scalextric")->id);
    // Through the converters the statistics see no mixed design.
    for (const DesignWarning& w : pieceWarnings(state->catalogue, state->stock, state->document)) {
        EXPECT_EQ(w.text.find("track design"), std::string::npos) << w.text;
    }
    // A plain straight now takes the place of the first converter, so classic and invented track
    // meet directly and the warning is due.
    state->document.code(0, 1) = "IV15";
    bool warned = false;
    for (const DesignWarning& w : pieceWarnings(state->catalogue, state->stock, state->document)) {
        warned = warned || w.text == "Check your Invented track design for track1 !";
    }
    EXPECT_TRUE(warned);
}

TEST_F(InventedSystem, IsCountedPricedAndListed) {
    test::setOwned(*state, "IV30", 1);
    test::setPrice(*state, "IV30", 2.25F);
    // The price is set on the left-hand curve while the right-hand one is laid: both hands share
    // it.
    test::setPrice(*state, "IVSL", 1.5F);
    lay({"IV30", "IV30", "IVSR", "C160"});
    // The last argument asks for the whole circuit, so both IV30 are counted although one is
    // owned. The list to buy further down passes false and leaves out what the stock covers.
    const TrackStatistics s = trackStatistics(*state, completeCircuit, true);
    const auto lineOf = [&](std::string_view tag) {
        for (const DetailLine& l : s.detail.lines) {
            if (l.tag == tag) {
                return l;
            }
        }
        return DetailLine{};
    };
    EXPECT_EQ(lineOf("IV30").count, "2");
    EXPECT_EQ(lineOf("IV30").caption, "IV30 - long straight");
    EXPECT_EQ(lineOf("IVS").count, "1");
    // 30 + 30 + 35 plus the curve's outer lane, 19 * pi / 6 = 9.95.
    EXPECT_EQ(s.frames[0].lblLL, "104");
    // 2 * 2.25 + 1.5 = 6, with nothing for C160. The length above is 104.95 with its fraction
    // dropped.
    EXPECT_EQ(s.frames[0].lblPrice, "6");

    const DetailList toBuy =
        detailList(state->catalogue, state->stock, state->document, completeCircuit, false);
    const std::vector<std::string> lines =
        shoppingListLines(state->catalogue, state->stock, toBuy, "£");
    const auto listed = [&](const std::string& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(start) != std::string::npos;
        });
    };
    // Two are laid and one is owned, which leaves one to buy.
    EXPECT_TRUE(listed("1 x IV30  (long straight)"));
    EXPECT_TRUE(listed("1 x IVS   (small curve)"));
}

TEST_F(InventedSystem, GetsAGuidePictureOfEveryPieceOnceUsed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    state->session.paths.workingDir = dir.path().toStdString() + "/";
    lay({"IV30"});
    QImage plan(20, 20, QImage::Format_RGB32);
    plan.fill(Qt::white);
    ASSERT_TRUE(writeBuildingGuide(*state, QImage(), plan).ok());
    const QImage straight(dir.filePath(QStringLiteral("IV30.gif")));
    // No curve is laid; using one piece of the system is enough for its other pieces to be drawn,
    // each hand under its full code.
    const QImage curve(dir.filePath(QStringLiteral("IVSR.gif")));
    EXPECT_FALSE(straight.isNull());
    EXPECT_FALSE(curve.isNull());
    EXPECT_NE(straight, curve);
    // The classic pieces get their pictures as well, though this circuit has none of them.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("C160.gif"))));
}

TEST_F(InventedSystem, IsLaidByTheClosingSearch) {
    for (int k = 0; k < 11; ++k) {
        lay({"IVSL"});
    }
    const TrackClosure circle =
        closeTrack(state->catalogue, state->stock, state->document, state->colors, 0, 4);
    ASSERT_FALSE(circle.suggestions.empty());
    // Eleven curves turn 330°, and the whole suggestion must be the one curve for the last 30°.
    EXPECT_EQ(circle.suggestions[0].codes, (std::vector<std::string>{"IVSL"}));
}

TEST_F(InventedSystem, MakesCircuitsFromABoxOfIt) {
    test::setOwned(*state, "IVSL", 12);
    test::setOwned(*state, "IV30", 2);
    DesignRequest r;
    // The system is worked out from the stock, where this test has put only invented pieces. The
    // assertion guards the rest: counts of another system would make the search meaningless.
    r.system = designSystem(state->catalogue, state->stock, state->document, -1, noSystem);
    ASSERT_EQ(r.system, id);
    r.counts = ownedCounts(state->catalogue, state->stock);
    // Equal to the 12 curves and 2 straights owned, so the limit allows a design that uses the
    // whole box.
    r.maxPieces = 14;
    // The expected oval is 44 cm wide, twice the outer radius of 22, and 74 cm long with its
    // straights, well inside this room.
    r.space.width = 200;
    r.space.depth = 200;
    r.car = state->session.car;
    const DesignResult found = searchDesigns(state->catalogue, r);
    ASSERT_FALSE(found.designs.empty());
    // The longest: the two straights between two half circles.
    EXPECT_EQ(found.designs.front().piecesUsed, 14);
    EXPECT_GT(found.designs.front().seconds[0], 0.0);
}

TEST_F(InventedSystem, OverlapsAndLapsAreWorkedOutFromItsShapes) {
    lay({"IV30"});
    selectTrack(state->session.selection, 1);
    // Half a track width to the side, so the two straights cover each other by 6 cm along their
    // whole length.
    state->document.startX[1] = state->document.startX[0] + 6.0F;
    lay({"IV30"});
    EXPECT_EQ(findOverlaps(state->catalogue, state->document).overlaps.size(), 1U);

    // The circle gets a track of its own, and the laps are asked for that track alone, so the
    // overlapping straights do not enter into them.
    selectTrack(state->session.selection, 2);
    for (int k = 0; k < 12; ++k) {
        lay({"IVSR"});
    }
    const TrackLaps laps = trackLaps(state->catalogue, state->document, 2, state->session.car);
    // The lane lengths are read only once the laps are known to be timed.
    ASSERT_TRUE(laps.timed());
    // A right-hand circle: the left lane runs outside, 19 cm from the centre.
    EXPECT_NEAR(laps.lanes[0].length, 2 * std::numbers::pi * 19.0, 0.01);
    EXPECT_NEAR(laps.lanes[1].length, 2 * std::numbers::pi * 13.0, 0.01);
}

} // namespace
