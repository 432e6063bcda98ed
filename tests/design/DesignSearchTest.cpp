// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/DesignSearch.h"

#include "design/DesignCards.h"
#include "design/DesignSpace.h"
#include "design/NoDesigns.h"
#include "driving/OverlapCheck.h"
#include "layout/TrackLaying.h"
#include "support/TestState.h"
#include "view/ZoomToFit.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pellorin {
namespace {

using Box = std::map<std::string, int>; // stock group name -> count

// Runs searchDesigns on small boxes of pieces and compares the circuits it finds with answers
// reached another way: by hand, by turning shapes in small steps, or by laying every possible
// sequence. A request is built from stock counts and a space; the designs that come back are
// reduced to keys that ignore start, direction and mirror image, and are laid in a document to
// check closure, overlaps, margins and stock. The later tests cover what is made of a result:
// cards that group look-alikes, and the words for a search that found nothing.
DesignRequest requestFor(const PieceTable& table, const Box& box, double width, double depth,
                         int maxPieces = 20) {
    DesignRequest r;
    // The box must not be empty. Its first name in sorted order settles the system for the whole
    // request, so a box should hold pieces of one system.
    const std::string& first = box.begin()->first;
    r.system =
        table.row(first) != nullptr ? systemOfCode(table, first) : systemOfCode(table, first + "L");
    // One count for each row of the table, zero unless the box names it, so pieces outside the box
    // cannot be used.
    r.counts.assign(static_cast<std::size_t>(table.pieceCount), 0);
    for (const auto& [code, count] : box) {
        const PieceRecord* row = table.row(code);
        // A name such as C151 stands for both hands and may have no row of its own. The index of
        // its left-hand piece, C151L, then serves as the group number.
        const int group = row != nullptr ? row->stockGroup : table.find(code + "L");
        r.counts[static_cast<std::size_t>(group)] = count;
    }
    r.maxPieces = maxPieces;
    r.space.width = width;
    r.space.depth = depth;
    // Far more than these boxes make, so that the tests see the whole result and not just its best
    // designs. A test of the limit itself sets its own value.
    r.keep = 1000;
    return r;
}

Room roomOf(const std::vector<std::array<int, 2>>& points) {
    Room room;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The room's points are stored from slot 1 on, so list entry 0 goes to slot 1. Corners are
        // whole centimetres and must fit 16 bits.
        room.roomPoints[i + 1] = {static_cast<std::int16_t>(points[i][0]),
                                  static_cast<std::int16_t>(points[i][1]), 1};
    }
    room.roomPointCount = static_cast<float>(points.size());
    return room;
}

std::vector<std::string> repeated(const char* code, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), code);
}

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

// The same circuit in a form that every start, direction and mirror image
// shares, worked out from the codes alone.
std::vector<std::string> sameCircuitKey(const std::vector<std::string>& codes) {
    // The last letter of a code is its hand. Straights end in a digit and come back unchanged.
    const auto flipped = [](std::string c) {
        if (c.back() == 'L') {
            c.back() = 'R';
        } else if (c.back() == 'R') {
            c.back() = 'L';
        }
        return c;
    };
    std::vector<std::string> best;
    const std::size_t n = codes.size();
    // Variant 0 is the circuit as given and 1 its mirror image. Variants 2 and 3 read it
    // backwards: driven the other way a left curve becomes a right one, so 2 swaps hands, and 3
    // leaves them since the mirror image swaps them once more.
    for (int variant = 0; variant < 4; ++variant) {
        for (std::size_t r = 0; r < n; ++r) {
            std::vector<std::string> v;
            for (std::size_t i = 0; i < n; ++i) {
                // Adding n before taking i away keeps the unsigned index from dropping below zero:
                // with n = 8, r = 1 and i = 3 it gives 6.
                const std::string& c = variant >= 2 ? codes[(r + n - i) % n] : codes[(r + i) % n];
                v.push_back(variant == 1 || variant == 2 ? flipped(c) : c);
            }
            // The smallest of the 4 x n readings is the key. Eight C151R therefore give eight
            // C151L, because L sorts before R, and a test may write that circle's key directly as
            // repeated("C151L", 8).
            if (best.empty() || v < best) {
                best = v;
            }
        }
    }
    return best;
}

// Circuits that are the same collapse into one key, so comparing the size of this set with the
// number of designs shows whether one was reported twice.
std::set<std::vector<std::string>> keysOf(const DesignResult& result) {
    std::set<std::vector<std::string>> keys;
    for (const Design& d : result.designs) {
        keys.insert(sameCircuitKey(d.codes));
    }
    return keys;
}

// Lays the design where it says it goes and checks it as the window does.
void expectSound(const PieceTable& table, const DesignRequest& request, const Design& design) {
    SCOPED_TRACE(testing::PrintToString(design.codes));
    auto state = test::makeState();
    Document& doc = state->document;
    doc.startX[0] = design.start.x;
    doc.startY[0] = design.start.y;
    doc.startAngle[0] = design.start.angle;
    for (const std::string& code : design.codes) {
        // trackLast is the index of the last piece, so it is raised first and the code then goes
        // into the new place.
        doc.code(0, ++doc.trackLast[0]) = code;
    }
    const LaidTrack laid = layTrack(table, doc, 0);
    EXPECT_TRUE(laid.closedLoop());
    EXPECT_TRUE(findOverlaps(table, doc).overlaps.empty());
    std::map<int, int> used;
    for (const LaidElement& p : laid.elements) {
        // Counted by stock group, as both hands of a curve draw on the same count.
        ++used[p.row->stockGroup];
        for (const OutlineQuad& q : pieceOutline(p.row->shape, p.start).parts) {
            for (const OutlinePoint& c : q) {
                // The limits come from the width and depth, so this helper needs a request for a
                // rectangle. With the 0 x 0 that goes with a drawn room, the upper limits would be
                // negative and every corner would fail.
                EXPECT_GE(c.x, designMargin - 0.01);
                EXPECT_GE(c.y, designMargin - 0.01);
                EXPECT_LE(c.x, request.space.width - designMargin + 0.01);
                EXPECT_LE(c.y, request.space.depth - designMargin + 0.01);
            }
        }
    }
    for (const auto& [group, count] : used) {
        EXPECT_LE(count, request.counts[static_cast<std::size_t>(group)]);
    }
    EXPECT_EQ(design.piecesUsed, static_cast<int>(design.codes.size()));
    // The box is the drawn outline's, the curves' arcs and all.
    const std::optional<PlanBox> drawn = piecesBounds(table, doc);
    // Must stop here when nothing was drawn, as the lines below read through drawn.
    ASSERT_TRUE(drawn.has_value());
    EXPECT_NEAR(design.bounds.left, drawn->left, 1e-3);
    EXPECT_NEAR(design.bounds.bottom, drawn->bottom, 1e-3);
    EXPECT_NEAR(design.bounds.right, drawn->right, 1e-3);
    EXPECT_NEAR(design.bounds.top, drawn->top, 1e-3);
    EXPECT_NEAR(design.width, drawn->width(), 1e-3);
    EXPECT_NEAR(design.depth, drawn->height(), 1e-3);
    if (request.space.bounded() && !request.space.room()) {
        EXPECT_GE(drawn->left, designMargin - 1e-3);
        EXPECT_GE(drawn->bottom, designMargin - 1e-3);
        EXPECT_LE(drawn->right, request.space.width - designMargin + 1e-3);
        EXPECT_LE(drawn->top, request.space.depth - designMargin + 1e-3);
    }
}

// GoogleTest makes a new fixture object for each test, so every test gets a table of its own,
// filled before its body runs.
class DesignSearchTest : public testing::Test {
protected:
    void SetUp() override { buildPieceTable(table); }
    PieceTable table;
};

TEST_F(DesignSearchTest, EightCurvesMakeTheCircleAlone) {
    const DesignResult r = searchDesigns(table, requestFor(table, {{"C151", 8}}, 500, 500));
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.designs.size(), 1U);
    // A circle reads the same from every start, so its codes can be compared without a key. One
    // design in the left-hand form also shows that the right-hand circle is not counted as
    // another.
    EXPECT_EQ(r.designs[0].codes, repeated("C151L", 8));
    // The outer edge of the C151 curve has a radius of 37.3 cm, which makes the circle 74.6 cm
    // across. Many sizes in the tests below rest on this number.
    EXPECT_NEAR(r.designs[0].width, 2 * 37.3, 0.1);
}

TEST_F(DesignSearchTest, TwoStraightsAddTheOvalRankedFirst) {
    const DesignResult r =
        searchDesigns(table, requestFor(table, {{"C151", 8}, {"C160", 2}}, 500, 500));
    ASSERT_EQ(r.designs.size(), 2U);
    const auto oval = concat({repeated("C151L", 4), {"C160"}, repeated("C151L", 4), {"C160"}});
    // Compared by key, since the search is free to start the oval at another piece or to give its
    // mirror image.
    EXPECT_EQ(sameCircuitKey(r.designs[0].codes), sameCircuitKey(oval));
    EXPECT_EQ(r.designs[1].codes, repeated("C151L", 8));
    // The longer lap ranks first, which puts the oval before the circle.
    EXPECT_GT(r.designs[0].length, r.designs[1].length);
    EXPECT_EQ(r.found, 2U);
}

TEST_F(DesignSearchTest, ShortRoomLeavesOutTheLongOval) {
    const Box box{{"C151", 8}, {"C160", 4}};
    const auto longOval = sameCircuitKey(concat(
        {repeated("C151L", 4), repeated("C160", 2), repeated("C151L", 4), repeated("C160", 2)}));
    const DesignResult open = searchDesigns(table, requestFor(table, box, 500, 500));
    EXPECT_TRUE(keysOf(open).contains(longOval));

    // 144.6 cm long and 74.6 cm wide, the oval fits a 126 cm square only
    // across its diagonal, and a 111 cm one not at all.
    const DesignRequest request = requestFor(table, box, 115, 115);
    const DesignResult shortRoom = searchDesigns(table, request);
    EXPECT_FALSE(keysOf(shortRoom).contains(longOval));
    EXPECT_TRUE(keysOf(shortRoom).contains(repeated("C151L", 8)));
    EXPECT_LT(shortRoom.designs.size(), open.designs.size());
    for (const Design& d : shortRoom.designs) {
        EXPECT_LE(d.width, 111.0);
        EXPECT_LE(d.depth, 111.0);
        expectSound(table, request, d);
    }
}

// Designs that fit the space only turned by an angle between the quarters:
// each is found, laid at a slant, inside the space, and the box it reports
// is its drawn outline's.
TEST_F(DesignSearchTest, DesignsThatFitOnlyAtASlantAreFoundAndLaidInTheSpace) {
    const auto longOval = sameCircuitKey(concat(
        {repeated("C151L", 4), repeated("C160", 2), repeated("C151L", 4), repeated("C160", 2)}));
    const auto longerOval = sameCircuitKey(concat(
        {repeated("C151L", 4), repeated("C160", 3), repeated("C151L", 4), repeated("C160", 3)}));
    struct Case {
        const char* name;
        Box box;
        double width;
        double depth;
        std::vector<std::string> key;
    };
    // Upright, the ovals are 144.6 and 179.6 cm long, more than the 126 and 166 cm inside the
    // margins. The first fits only within about 2 degrees of the diagonal. The second needs 105 x
    // cos + 74.6 to stay within 166 and 105 x sin + 74.6 within 136, which holds from about 30 to
    // 36 degrees.
    for (const Case& c : {
             Case{"the long oval across a square", {{"C151", 8}, {"C160", 4}}, 130, 130, longOval},
             Case{"a longer oval across an oblong",
                  {{"C151", 8}, {"C160", 6}},
                  170,
                  140,
                  longerOval},
         }) {
        SCOPED_TRACE(c.name);
        const DesignRequest request = requestFor(table, c.box, c.width, c.depth);
        const DesignResult r = searchDesigns(table, request);
        const auto it = std::find_if(r.designs.begin(), r.designs.end(), [&](const Design& d) {
            return sameCircuitKey(d.codes) == c.key;
        });
        // Has to stop the test if the circuit is missing, because the iterator is read next.
        ASSERT_NE(it, r.designs.end());
        // The angle in quarter turns: its distance from the nearest whole number tells how slanted
        // the design lies. At 45 degrees the value is 0.5, and 0.01 is a little under one degree.
        const double quarters = it->start.angle / (std::numbers::pi / 2.0);
        EXPECT_GT(std::abs(quarters - std::round(quarters)), 0.01) << it->start.angle;
        expectSound(table, request, *it);
    }
}

// A starter box in a 150 x 120 cm room: the circuits found are exactly those
// of the whole box that fit the room at some angle, tried here in steps of a
// tenth of a degree; several of them only fit at a slant.
TEST_F(DesignSearchTest, AStarterBoxInASmallRoomFindsEveryCircuitThatFitsAtAnyAngle) {
    const Box box{{"C151", 8}, {"C160", 6}, {"C159", 2}};
    const DesignRequest request = requestFor(table, box, 150, 120);
    const DesignResult r = searchDesigns(table, request);
    ASSERT_TRUE(r.complete);
    // A width and depth of 0 set no limit, so this gives the circuits of the box whatever the
    // room.
    const DesignResult all = searchDesigns(table, requestFor(table, box, 0, 0));
    std::set<std::vector<std::string>> fitting;
    for (const Design& d : all.designs) {
        std::vector<const PieceShape*> shapes;
        for (const std::string& code : d.codes) {
            // These pointers lead into the table, which has to outlive the shape made from them.
            shapes.push_back(&table.row(code)->shape);
        }
        const DesignShape shape(shapes);
        // Half a turn is enough, from 0 to 179.9 degrees: beyond it the width and height of the
        // box repeat.
        for (int tenth = 0; tenth < 1800; ++tenth) {
            const OutlineBox b = shape.turnedBox(tenth * std::numbers::pi / 1800.0);
            // Inside the margins the room measures 146 x 116 cm.
            if (b.right - b.left <= 150 - 2 * designMargin &&
                b.top - b.bottom <= 120 - 2 * designMargin) {
                fitting.insert(sameCircuitKey(d.codes));
                break;
            }
        }
    }
    // Equal sets check both ways: no circuit that fits is missing, and none is reported that does
    // not fit.
    EXPECT_EQ(keysOf(r), fitting);
    // The same room as an outline drawn on the plan.
    DesignRequest room = request;
    // The same four walls given as corners instead of a width and depth must lead to the same
    // circuits.
    room.space.outline = roomOutline(roomOf({{0, 0}, {150, 0}, {150, 120}, {0, 120}}));
    EXPECT_EQ(keysOf(searchDesigns(table, room)), fitting);
    int slanted = 0;
    for (const Design& d : r.designs) {
        const double quarters = d.start.angle / (std::numbers::pi / 2.0);
        slanted += std::abs(quarters - std::round(quarters)) > 0.01 ? 1 : 0;
        expectSound(table, request, d);
    }
    // Makes sure the box and room still put slanted designs to the test; if every circuit fitted
    // upright, the checks above would say little about angles.
    EXPECT_GE(slanted, 4);
}

TEST_F(DesignSearchTest, NincoBoxUsesNincoPieces) {
    const DesignRequest request = requestFor(table, {{"N10105", 8}, {"N10102", 2}}, 500, 500);
    const DesignResult r = searchDesigns(table, request);
    ASSERT_EQ(r.designs.size(), 2U);
    // The circle comes second because the oval with its two straights has the longer lap.
    EXPECT_EQ(r.designs[1].codes, repeated("N10105L", 8));
    for (const Design& d : r.designs) {
        expectSound(table, request, d);
    }
}

TEST_F(DesignSearchTest, EveryDesignIsSoundAndCountedOnce) {
    // The box holds 15 pieces, so the limit of 16 does not cut the search short.
    const DesignRequest request =
        requestFor(table, {{"C151", 10}, {"C160", 3}, {"C159", 2}}, 300, 260, 16);
    const DesignResult r = searchDesigns(table, request);
    EXPECT_TRUE(r.complete);
    ASSERT_GT(r.designs.size(), 5U);
    // As many keys as designs means that no circuit appears twice under another start, direction
    // or mirror image.
    EXPECT_EQ(keysOf(r).size(), r.designs.size());
    for (std::size_t k = 0; k < r.designs.size(); ++k) {
        if (k > 0) {
            // Asks only that a later design is not better than the one before, so equal ones may
            // stand side by side.
            EXPECT_FALSE(betterDesign(r.designs[k], r.designs[k - 1]));
        }
        expectSound(table, request, r.designs[k]);
    }
}

// Every sequence the box allows, laid and checked one by one as the window
// checks a track, without any of the search's shortcuts.
void allClosed(const PieceTable& table, const std::vector<std::string>& codes,
               std::map<std::string, int>& left, std::vector<std::string>& sequence,
               Document& document, int most, std::set<std::vector<std::string>>& found) {
    // The document is shared by all depths of the recursion, so each call writes its own sequence
    // again. On the first call the sequence is empty and trackLast becomes -1, an empty track.
    document.trackLast[0] = static_cast<std::int16_t>(sequence.size() - 1);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        document.code(0, static_cast<int>(i)) = sequence[i];
    }
    if (sequence.size() >= 2) {
        // A piece laid over another stays there whatever follows.
        if (!findOverlaps(table, document).overlaps.empty()) {
            return;
        }
        const LaidTrack laid = layTrack(table, document, 0);
        if (laid.closedLoop()) {
            found.insert(sameCircuitKey(sequence));
        }
        // No piece of the box moves the pen by more than a standard straight.
        const auto left = static_cast<double>(most - static_cast<int>(sequence.size()));
        // The distance is measured from (0, 0), so track 1 must start there. With 11 of 12 pieces
        // laid one is left, and a pen more than 35.51 cm away cannot get back. The extra 0.5 cm
        // leaves room for a circuit that does not meet exactly. A box with a longer piece would
        // need a larger reach here.
        if (std::hypot(double{laid.end.x}, double{laid.end.y}) > left * 35.01 + 0.5) {
            return;
        }
    }
    // Tested after the check above, so that sequences of the full length are still examined before
    // the recursion ends.
    if (static_cast<int>(sequence.size()) == most) {
        return;
    }
    for (const std::string& code : codes) {
        // Both hands lead to the same entry, so C151L and C151R use up one count. References into
        // a std::map stay valid while the deeper calls look up other entries.
        int& count = left[stockGroupName(code)];
        if (count == 0) {
            continue;
        }
        // Take a piece, try everything that can follow it, then put it back. Each call must leave
        // the counts and the sequence as it found them, or the next code would be tried with too
        // few pieces.
        --count;
        sequence.push_back(code);
        allClosed(table, codes, left, sequence, document, most, found);
        sequence.pop_back();
        ++count;
    }
}

TEST_F(DesignSearchTest, FindsWhatTryingEverySequenceFinds) {
    const Box box{{"C151", 10}, {"C160", 2}, {"C159", 2}};
    const int most = 12;
    std::map<std::string, int> left(box.begin(), box.end());
    std::vector<std::string> sequence;
    std::set<std::vector<std::string>> expected;
    auto state = test::makeState();
    // Both hands of the curve are listed as codes to lay, while the counts in left are kept by
    // group. A piece added to the box needs its codes added here as well.
    allClosed(table, {"C151L", "C151R", "C159", "C160"}, left, sequence, state->document, most,
              expected);
    const DesignResult r = searchDesigns(table, requestFor(table, box, 500, 500, most));
    // The limit is below the 14 pieces of the box, so this says that every length up to 12 was
    // searched to its end.
    EXPECT_EQ(r.completeUpTo, most);
    EXPECT_EQ(keysOf(r), expected);
    EXPECT_EQ(r.designs.size(), expected.size());
    // Guards against a comparison that passes because both sides found next to nothing.
    EXPECT_GE(expected.size(), 5U) << "the box makes several circuits";
}

TEST_F(DesignSearchTest, ChangeOversOnlyWhenAllowedAndInEvenNumbers) {
    DesignRequest request = requestFor(table, {{"C151", 8}, {"C160", 2}, {"C8006", 2}}, 500, 500);
    // The box holds two C8006, but without permission they are left out and the result is that of
    // the plain pieces.
    EXPECT_EQ(searchDesigns(table, request).designs.size(), 2U); // the circle and the oval
    request.changeOvers = true;
    const DesignResult r = searchDesigns(table, request);
    ASSERT_GT(r.designs.size(), 2U);
    // One change-over each side evens the lanes.
    EXPECT_TRUE(std::any_of(r.designs.begin(), r.designs.end(), [](const Design& d) {
        // Both conditions must hold for the same design: two change-overs, and lanes that differ
        // by less than 0.01.
        return std::count(d.codes.begin(), d.codes.end(), "C8006") == 2 && d.laneDifference < 0.01;
    }));
    // One alone would leave each car in the other lane after a lap.
    EXPECT_GT(r.oddChangeOvers, 0U);
    for (const Design& d : r.designs) {
        EXPECT_EQ(std::count(d.codes.begin(), d.codes.end(), "C8006") % 2, 0);
    }
}

TEST_F(DesignSearchTest, TimeLimitAndCancelReportIncomplete) {
    DesignRequest request =
        requestFor(table, {{"C151", 16}, {"C160", 8}, {"C159", 4}}, 1000, 1000, 28);
    // Much too short for 28 pieces to be searched to the end, so completeUpTo has to stay below
    // the limit.
    request.timeLimit = 0.01;
    const DesignResult timed = searchDesigns(table, request);
    EXPECT_FALSE(timed.complete);
    EXPECT_LT(timed.completeUpTo, 28);

    // Set before the search begins, so the result does not depend on timing. The request holds a
    // pointer to the flag, which must live as long as the search runs.
    std::atomic<bool> cancel{true};
    request.timeLimit = 0.0;
    request.cancel = &cancel;
    const DesignResult cancelled = searchDesigns(table, request);
    EXPECT_FALSE(cancelled.complete);
    // The search need not look at the flag on every step; up to 1024 may pass before it stops.
    EXPECT_LE(cancelled.searched, 1024U);
}

TEST_F(DesignSearchTest, DesignsStreamAsFoundAndTheBestAreKept) {
    DesignRequest request = requestFor(table, {{"C151", 8}, {"C160", 4}}, 500, 500);
    std::vector<Design> streamed;
    // Called for each design as it is found, including those that better ones later push out. That
    // is why the number streamed is compared with found and not with the two that are kept.
    request.found = [&](const Design& d) { streamed.push_back(d); };
    request.keep = 2;
    const DesignResult r = searchDesigns(table, request);
    EXPECT_EQ(streamed.size(), r.found);
    ASSERT_EQ(r.designs.size(), 2U);
    // Ranking the stream afterwards must give the same first two as the search kept while it was
    // running.
    std::sort(streamed.begin(), streamed.end(), betterDesign);
    EXPECT_EQ(r.designs[0].codes, streamed[0].codes);
    EXPECT_EQ(r.designs[1].codes, streamed[1].codes);
}

TEST_F(DesignSearchTest, ATightAlcoveIsFound) {
    // The circle fits only in the alcove, with 2.4 cm to spare across it.
    DesignRequest request = requestFor(table, {{"C151", 8}}, 0, 0);
    // The alcove runs from x = 122 to 203. Less 2 cm at each wall that leaves 124 to 201, or 77 cm
    // for a circle of 74.6. The strip below it is only 40 cm deep.
    request.space.outline =
        roomOutline(roomOf({{0, 0}, {203, 0}, {203, 150}, {122, 150}, {122, 40}, {0, 40}}));
    const DesignResult r = searchDesigns(table, request);
    ASSERT_EQ(r.designs.size(), 1U);
    EXPECT_GE(r.designs[0].bounds.left, 124.0 - 1e-3);
    EXPECT_LE(r.designs[0].bounds.right, 201.0 + 1e-3);
}

TEST_F(DesignSearchTest, RoomOutlineBoundsTheDesigns) {
    // An L-shaped room whose arms are each too narrow for more than the circle
    // across, but long enough for the oval along.
    DesignRequest request = requestFor(table, {{"C151", 8}, {"C160", 4}}, 0, 0);
    // Each arm is 90 cm wide, 86 inside its margins, and 200 cm long. The oval of 74.6 x 144.6 cm
    // lies along an arm.
    request.space.outline =
        roomOutline(roomOf({{0, 0}, {200, 0}, {200, 90}, {90, 90}, {90, 200}, {0, 200}}));
    const DesignResult r = searchDesigns(table, request);
    const auto longOval = sameCircuitKey(concat(
        {repeated("C151L", 4), repeated("C160", 2), repeated("C151L", 4), repeated("C160", 2)}));
    // Four corners of two curves with a straight between them measure 74.6 + 35 = 109.6 cm each
    // way, too much for an arm.
    const auto square = sameCircuitKey(concat({repeated("C151L", 2),
                                               {"C160"},
                                               repeated("C151L", 2),
                                               {"C160"},
                                               repeated("C151L", 2),
                                               {"C160"},
                                               repeated("C151L", 2),
                                               {"C160"}}));
    EXPECT_TRUE(keysOf(r).contains(longOval));
    EXPECT_FALSE(keysOf(r).contains(square));
    for (const Design& d : r.designs) {
        EXPECT_TRUE(d.width <= 86.0 || d.depth <= 86.0);
    }
}

// A starter box's circuits, many differing only in where the half straights
// sit: look-alikes share a card, whatever order they come in, and the cards
// keep the designs' order.
TEST_F(DesignSearchTest, LookAlikesShareACardBestFirst) {
    DesignRequest request = requestFor(table, {{"C151", 8}, {"C160", 6}, {"C159", 2}}, 300, 200);
    const DesignResult r = searchDesigns(table, request);
    ASSERT_TRUE(r.complete);
    DesignCards cards(table, 1000);
    DesignCards few(table, 3);
    // Fed from worst to best, so the cards have to find their own order, and the set limited to
    // three has to give up early cards as better ones arrive.
    for (auto it = r.designs.rbegin(); it != r.designs.rend(); ++it) {
        cards.add(*it);
        few.add(*it);
    }
    std::size_t held = 0;
    std::set<std::tuple<std::string, long long, long long, long long>> looks;
    for (std::size_t k = 0; k < cards.cards().size(); ++k) {
        const DesignCards::Card& card = cards.cards()[k];
        const Design& best = card.arrangements.front();
        held += card.arrangements.size();
        // Whole tenths of a centimetre, so that tiny differences in the sums do not part two
        // look-alikes: 144.6 cm becomes 1446.
        const auto tenths = [](double cm) { return std::llround(cm * 10.0); };
        const auto look = [&](const Design& d) {
            return std::tuple{designPieces(table, d), tenths(d.length),
                              tenths(std::min(d.width, d.depth)),
                              tenths(std::max(d.width, d.depth))};
        };
        // The insertion fails if an earlier card already has this look, so two cards for one look
        // are caught.
        EXPECT_TRUE(looks.insert(look(best)).second);
        for (std::size_t a = 1; a < card.arrangements.size(); ++a) {
            EXPECT_EQ(look(card.arrangements[a]), look(best));
            EXPECT_FALSE(betterDesign(card.arrangements[a], card.arrangements[a - 1]));
        }
        EXPECT_EQ(card.pieces, designPieces(table, best));
        if (k > 0) {
            EXPECT_FALSE(betterDesign(best, cards.cards()[k - 1].arrangements.front()));
        }
    }
    // Grouping must lose nothing: the arrangements on all cards add up to the designs found.
    EXPECT_EQ(held, r.designs.size());
    // The longest lap in six arrangements of its half straights, one card.
    EXPECT_EQ(cards.cards().front().arrangements.size(), 6U);
    EXPECT_LT(cards.cards().size(), r.designs.size());
    EXPECT_EQ(cards.cards().front().arrangements.front().codes, r.designs.front().codes);
    // Kept to the best three, the same three.
    ASSERT_EQ(few.cards().size(), 3U);
    for (std::size_t k = 0; k < 3; ++k) {
        // A card that stays must also hold all its arrangements, not just the one that earned it a
        // place.
        EXPECT_EQ(few.cards()[k].arrangements.size(), cards.cards()[k].arrangements.size());
    }
    // The bare circle has the shortest lap, so it is on the last card.
    EXPECT_EQ(cards.cards().back().pieces, "8 x C151");
}

// Why nothing can be built, in words, the first reason that holds.
TEST_F(DesignSearchTest, NothingBuiltSaysWhy) {
    // The circle of C151 is 74.6 cm across: in the corner of arms 70 cm wide
    // it still fits, bulging into both arms; in arms 60 cm wide it does not.
    const std::vector<OutlinePoint> narrowArms =
        roomOutline(roomOf({{0, 0}, {200, 0}, {200, 60}, {60, 60}, {60, 200}, {0, 200}}));
    struct Case {
        const char* name;
        Box box;
        double width;
        double depth;
        int maxPieces;
        std::vector<OutlinePoint> room;
        bool cancelled;
        NoDesignReason reason;
        std::string text;
    };
    // The numbers behind the texts: a C151 turns 45 degrees, so six make 270 and a full circle
    // takes eight, more than a limit of 6 allows. A space 60 cm wide leaves 56 inside its margins,
    // less than the 74.6 of the circle. The last case has curves enough for a full turn, or an
    // earlier reason would be given instead.
    for (const Case& c : {
             Case{"no pieces",
                  {{"C151", 0}},
                  500,
                  500,
                  20,
                  {},
                  false,
                  NoDesignReason::NoPieces,
                  "there are no Scalextric pieces to use"},
             Case{"straights only",
                  {{"C160", 8}},
                  500,
                  500,
                  20,
                  {},
                  false,
                  NoDesignReason::NoFullTurn,
                  "a closed circuit needs turns adding up to a full circle: these pieces have no "
                  "curves"},
             Case{"three quarters of a circle",
                  {{"C151", 6}, {"C160", 4}},
                  500,
                  500,
                  20,
                  {},
                  false,
                  NoDesignReason::NoFullTurn,
                  "a closed circuit needs turns adding up to a full circle: these curves make "
                  "270\u00B0"},
             Case{"too few pieces allowed",
                  {{"C151", 8}},
                  500,
                  500,
                  6,
                  {},
                  false,
                  NoDesignReason::TooFewPieces,
                  "a full circle takes at least 8 of these curves, more than the 6 pieces "
                  "allowed"},
             Case{"a narrow space",
                  {{"C151", 8}, {"C160", 2}},
                  60,
                  300,
                  20,
                  {},
                  false,
                  NoDesignReason::TooNarrow,
                  "the space is too narrow: a circuit of these curves is at least 74.6 cm across, "
                  "and the space leaves 56.0 cm inside its 2.0 cm margins"},
             Case{"arms too narrow",
                  {{"C151", 8}, {"C160", 2}},
                  0,
                  0,
                  20,
                  narrowArms,
                  false,
                  NoDesignReason::NoRoom,
                  "none of the circuits these pieces make fits in the space, 2.0 cm from its "
                  "walls"},
             Case{"cancelled",
                  {{"C153", 16}, {"C160", 8}},
                  500,
                  500,
                  28,
                  {},
                  true,
                  NoDesignReason::Stopped,
                  "the search was cancelled before it found a circuit"},
             Case{"curves that never meet",
                  {{"C156", 3}, {"C151", 2}},
                  500,
                  500,
                  5,
                  {},
                  false,
                  NoDesignReason::NoCircuit,
                  "these pieces make no closed circuit of up to 5 pieces without one piece over "
                  "another"},
         }) {
        SCOPED_TRACE(c.name);
        DesignRequest request = requestFor(table, c.box, c.width, c.depth, c.maxPieces);
        // Empty in all cases but one, and then the width and depth apply. The case with narrow
        // arms gives 0 for both and relies on its outline.
        request.space.outline = c.room;
        // A search cancelled before it found anything, as the window's
        // Cancel leaves it.
        std::atomic<bool> cancel{c.cancelled};
        request.cancel = &cancel;
        DesignResult r;
        // The cancelled case keeps this empty, incomplete result and runs no search, so it cannot
        // depend on how far one would have come. In the other cases the search replaces it.
        r.complete = false;
        if (!c.cancelled) {
            r = searchDesigns(table, request);
        }
        EXPECT_TRUE(r.designs.empty());
        const NoDesigns why = whyNoDesigns(table, request, r);
        EXPECT_EQ(why.reason, c.reason);
        EXPECT_EQ(why.text, c.text);
    }
    // With a circuit there is nothing to say.
    const DesignRequest fine = requestFor(table, {{"C151", 8}}, 500, 500);
    EXPECT_EQ(whyNoDesigns(table, fine, searchDesigns(table, fine)).reason, NoDesignReason::None);
}

} // namespace
} // namespace pellorin
