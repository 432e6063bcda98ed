// SPDX-License-Identifier: GPL-3.0-or-later
#include "redraw/Redraw.h"

#include "drawing/RecordingSurface.h"
#include "support/RecordedOps.h"
#include "support/TestState.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pellorin {
namespace {

using Kind = SurfaceOp::Kind;

// One C160 in each track, each at its own start point.
class Redraw : public ::testing::Test {
protected:
    std::unique_ptr<State> state = test::makeState();
    RecordingSurface surface;

    // The pieces go to the selected track, so each track is selected before it is filled.
    void SetUp() override {
        for (int t = 0; t < trackCount; ++t) {
            selectTrack(state->session.selection, t);
            test::addPieces(*state, {"C160", "C160"});
        }
    }

    // The x of the start point of every piece outline drawn, in drawing order.
    std::vector<std::pair<float, Rgb>> outlineStarts() const {
        std::vector<std::pair<float, Rgb>> starts;
        const auto& ops = surface.ops();
        // A piece's outline has several lines, so its first one is recognised by the call before
        // it, which has the rail colour. This relies on the rails being drawn directly before the
        // outline and in a colour of their own. The test i >= 2 stands before ops[i - 1] is read.
        for (std::size_t i = 0; i < ops.size(); ++i) {
            // The first side of a straight runs from P1 up the plan.
            if (ops[i].kind == Kind::Line && ops[i].color != state->colors.colorRail &&
                ops[i].x1 == ops[i].x2 && ops[i].y2 > ops[i].y1 && i >= 2 &&
                ops[i - 1].color == state->colors.colorRail) {
                starts.emplace_back(ops[i].x1, ops[i].color);
            }
        }
        return starts;
    }
};

TEST_F(Redraw, BeginsWithAClearedScaledPictureAndTheCaption) {
    state->colors.colorBackground = rgb(1, 2, 3);
    state->session.view.fontSize = 6.0F;
    redraw_Track(*state, surface);
    const auto& ops = surface.ops();
    // Stops here if too few calls were recorded, since the lines below index up to 5.
    ASSERT_GE(ops.size(), 6U);
    EXPECT_EQ(ops[0].kind, Kind::BackgroundColor);
    EXPECT_EQ(ops[0].color, rgb(1, 2, 3));
    EXPECT_EQ(ops[1].kind, Kind::FontSize);
    EXPECT_EQ(ops[1].size, 6.0F);
    EXPECT_EQ(ops[2].kind, Kind::Clear);
    EXPECT_EQ(ops[2].color, rgb(1, 2, 3));
    EXPECT_EQ(ops[3].kind, Kind::Scale);
    EXPECT_EQ(ops[4].kind, Kind::Point);
    EXPECT_EQ(ops[5].kind, Kind::Text);
    EXPECT_EQ(ops[5].text, "Area: 320 x 320 cm");
}

TEST_F(Redraw, ActiveTrackIsDrawnLastInItsColours) {
    selectTrack(state->session.selection, 1);
    state->session.selection.trackCursor[1] = 0;
    test::setOwned(*state, "C160", 5);
    redraw_Track(*state, surface);
    const Colors& c = state->colors;
    const std::vector<std::pair<float, Rgb>> expected = {
        {0.0F, c.colorInactive},   {0.0F, c.colorInactive},   // track 1
        {-15.5F, c.colorInactive}, {-15.5F, c.colorInactive}, // track 3
        {15.5F, c.colorActive},    {15.5F, c.colorOwned},     // track 2, its first piece current
    };
    EXPECT_EQ(outlineStarts(), expected);
}

TEST_F(Redraw, UnavailablePiecesOfTheActiveTrackShowIt) {
    selectTrack(state->session.selection, 2);
    state->session.selection.trackCursor[2] = -1;
    const int c160 = state->catalogue.find("C160");
    test::setOwned(*state, "C160", 5); // tracks 1 and 2 use 4
    const Availability shown = redraw_Track(*state, surface);
    const auto starts = outlineStarts();
    ASSERT_EQ(starts.size(), 6U);
    EXPECT_EQ(starts[4].second, state->colors.colorOwned);
    EXPECT_EQ(starts[5].second, state->colors.colorNonOwned);
    // The count it drew with is handed back.
    EXPECT_EQ(shown.trackColor[2][1], state->colors.colorNonOwned);
    EXPECT_EQ(shown.used(state->catalogue.entry(c160).stockGroup), 6);
}

TEST_F(Redraw, AllTracksInTrackOrderAndInactive) {
    selectAll(state->session.selection);
    redraw_Track(*state, surface);
    const Rgb inactive = state->colors.colorInactive;
    // With no single active track, the second track keeps its place in the middle instead of
    // coming last.
    const std::vector<std::pair<float, Rgb>> expected = {
        {0.0F, inactive},  {0.0F, inactive},   {15.5F, inactive},
        {15.5F, inactive}, {-15.5F, inactive}, {-15.5F, inactive},
    };
    EXPECT_EQ(outlineStarts(), expected);
}

TEST_F(Redraw, UnknownCodeIsPassedOverAndNumbersKept) {
    selectTrack(state->session.selection, 0);
    test::addPieces(*state, {"C160", "C160", "C160"});
    state->document.code(0, 3) = "C999";
    state->session.numbersShown = true;
    surface.reset();
    drawParts(*state, availability(state->catalogue, state->stock, state->document, state->colors),
              surface, 0);
    std::vector<std::string> numbers;
    for (const SurfaceOp& o : test::opsOfKind(surface, Kind::Text)) {
        numbers.push_back(o.text);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{" 0", " 1", " 2", " 4"}));
    // Element 4 starts where element 2 ended.
    const auto points = test::opsOfKind(surface, Kind::Point);
    ASSERT_EQ(points.size(), 4U);
    EXPECT_EQ(points[3].y1, points[2].y1 + 35.0F);
}

// A surface whose texts are 20 plan units wide with a blank of 5 and 10 high.
class MeasuringSurface : public RecordingSurface {
public:
    std::optional<SurfaceSize> textSize(const std::string& text) override {
        return text == " " ? SurfaceSize{5.0F, 10.0F} : SurfaceSize{20.0F, 10.0F};
    }
};

// Up the plan, numbers 10 high 35 apart all show; on short straights, less
// than 10 apart, every other one would run into the one before it and is
// left out, its label point kept.
TEST(ElementNumbers, OneThatWouldRunIntoAnEarlierOneIsLeftOut) {
    struct Case {
        const char* name;
        std::vector<std::string> codes;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"standard straights", {"C160", "C160", "C160"}, {" 0", " 1", " 2"}},
        {"short straights", {"C157", "C157", "C157", "C157", "C157"}, {" 0", " 2", " 4"}},
    };
    for (const Case& c : cases) {
        auto state = test::makeState();
        for (const std::string& code : c.codes) {
            addPiece(state->document, state->session.selection, code);
        }
        state->session.numbersShown = true;
        MeasuringSurface measured;
        drawParts(*state,
                  availability(state->catalogue, state->stock, state->document, state->colors),
                  measured, 0);
        std::vector<std::string> shown;
        for (const SurfaceOp& o : test::opsOfKind(measured, Kind::Text)) {
            shown.push_back(o.text);
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(test::opsOfKind(measured, Kind::Point).size(), c.codes.size()) << c.name;
        // A surface that cannot measure its text shows every number.
        RecordingSurface plain;
        drawParts(*state,
                  availability(state->catalogue, state->stock, state->document, state->colors),
                  plain, 0);
        EXPECT_EQ(test::opsOfKind(plain, Kind::Text).size(), c.codes.size()) << c.name;
    }
}

TEST_F(Redraw, EmptyTrackDrawsNothing) {
    resetProject(*state);
    drawParts(*state, availability(state->catalogue, state->stock, state->document, state->colors),
              surface, 1);
    EXPECT_TRUE(surface.ops().empty());
}

TEST_F(Redraw, GridUnderTracksAndRoomOnTop) {
    state->session.view.gridType = 1;
    state->session.view.gridStep = 50;
    state->document.room.roomPoints[1] = {0, 0, 1};
    state->document.room.roomPointCount = 1.0F;
    redraw_Track(*state, surface);
    const auto& ops = surface.ops();
    // Calls 0 to 3 are background, font size, clear and scale, so the grid is the first thing
    // drawn on the cleared picture.
    EXPECT_EQ(ops[4].color, rgb(64, 64, 64));
    EXPECT_EQ(ops.back().kind, Kind::Line);
    EXPECT_EQ(ops.back().color, rgb(128, 0, 0));
}

} // namespace
} // namespace pellorin
