// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/PieceTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <set>

using namespace pellorin;

namespace {

// Hands each test a freshly built table of its own, by value, so a test that renames rows, as the
// one on shared keys does, leaves the others untouched. The order of the rows matters too: several
// tests below use row numbers directly, such as 0 for C151L and 38 for N10111.
PieceTable builtTable() {
    PieceTable t;
    buildPieceTable(t);
    return t;
}

} // namespace

// A curve's lane length is the radius of the lane times the catalogue sweep. For C151L the lanes
// run at 21.8 + 3.8 = 25.6 and 37.3 - 3.8 = 33.5, and an eighth of a circle gives 20.1062 and
// 26.3108; the right version has the two exchanged. C187L is reckoned at 60°, not at the 56.25° it
// is drawn at. Special straights can have lanes longer than the piece: C8006 has 37 on a length of
// 35.
TEST(PieceTable, LaneLengthsFollowTheRule) {
    const PieceTable t = builtTable();
    struct Row {
        const char* code;
        double lane1;
        double lane2;
    };
    const Row rows[] = {
        {"C151L", 20.1062, 26.3108},   {"C151R", 26.3108, 20.1062},  {"C152L", 7.9325, 14.1372},
        {"C153R", 19.2423, 16.1399},   {"C154L", 10.0531, 13.1554},  {"C156R", 28.2743, 15.8650},
        {"C157", 7.65625, 7.65625},    {"C158", 8.75, 8.75},         {"C187L", 26.0752, 34.3481},
        {"N10105L", 21.9911, 29.4524}, {"N10106R", 15.7080, 8.2467}, {"N10107L", 17.8678, 21.5984},
        {"N10108R", 28.4707, 24.7400}, {"N10110", 20.0, 20.0},       {"C8005", 36.0, 36.0},
        {"C8006", 37.0, 37.0},         {"C8007", 35.5, 35.5},        {"C277", 17.5, 17.5},
        {"C8010L", 22.2268, 24.1903},  {"C8010R", 24.1903, 22.2268}, {"N10111", 42.5, 42.5},
    };
    for (const Row& r : rows) {
        // An unknown code gives -1, which is no row, so the test has to stop before the entry is
        // read.
        const int i = t.find(r.code);
        ASSERT_GE(i, 0) << r.code;
        // Half a unit of the fourth decimal, the precision the expected figures are written to.
        EXPECT_NEAR(t.entry(i).laneLength1, r.lane1, 5e-5) << r.code;
        EXPECT_NEAR(t.entry(i).laneLength2, r.lane2, 5e-5) << r.code;
    }
}

// Of the 39 rows, 11 are right versions in the stock group of the left row before them, which
// leaves 28 groups. A group is numbered by the row of its head, so rows 1, 3 and 5, for instance,
// are no heads. Adding or moving a piece changes the counts and the sets here together.
TEST(PieceTable, InvariantsOfTheCatalogue) {
    const PieceTable t = builtTable();
    EXPECT_EQ(t.pieceCount, 39);
    EXPECT_EQ(t.stockGroupCount, 28);

    std::set<std::string> codes;
    std::set<int> heads;
    std::set<int> sizeClasses;
    for (int i = 0; i < t.pieceCount; ++i) {
        // Equal codes fall together in the set, so its size matches the piece count only if no
        // code occurs twice.
        codes.insert(t.entry(i).code);
        if (t.isGroupHead(i)) {
            heads.insert(i);
        }
        sizeClasses.insert(t.entry(i).sizeClass);
    }
    EXPECT_EQ(codes.size(), 39U);
    EXPECT_EQ(heads, (std::set<int>{0,  2,  4,  6,  8,  10, 11, 12, 13, 14, 16, 17, 18, 19,
                                    21, 23, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38}));
    // No class number is above 27: the special pieces from row 28 on take theirs from the same
    // range, as C8010R does with class 0.
    EXPECT_EQ(sizeClasses,
              (std::set<int>{0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 21, 23, 25, 27}));

    // Left and right versions: consecutive, left first, one stock item, lanes exchanged.
    for (int i = 0; i + 1 < t.pieceCount; ++i) {
        const PieceRecord& l = t.entry(i);
        // The loop ends one row early so that this next row exists.
        const PieceRecord& r = t.entry(i + 1);
        if (l.code.back() != 'L') {
            continue;
        }
        SCOPED_TRACE(l.code);
        EXPECT_EQ(r.code, l.code.substr(0, l.code.size() - 1) + "R");
        // Both versions carry the row number of the left one as their group, which makes the left
        // one the head.
        EXPECT_EQ(l.stockGroup, i);
        EXPECT_EQ(r.stockGroup, i);
        EXPECT_EQ(l.sizeClass, r.sizeClass);
        // Compared exactly, without a tolerance: the two versions must hold the same figures. Lane
        // 1 of a left curve is the inner lane and so the shorter.
        EXPECT_EQ(l.laneLength1, r.laneLength2);
        EXPECT_EQ(l.laneLength2, r.laneLength1);
        EXPECT_LT(l.laneLength1, l.laneLength2);
    }
    EXPECT_TRUE(t.entry(t.find("C8006")).changeOver);
    EXPECT_TRUE(t.entry(t.find("N10111")).changeOver);
    EXPECT_FALSE(t.entry(t.find("C8005")).changeOver);
    EXPECT_EQ(t.entry(t.find("C8010R")).sizeClass, 0);
}

// The pairs have the same radii and differ only in sweep, 22.5° against 45° and 45° against 90°.
// Length is proportional to sweep, so twice 10.0531 for C154L must give the 20.1062 of C151L.
TEST(PieceTable, HalfCurvesAddUpToWholeOnes) {
    const PieceTable t = builtTable();
    const PieceRecord& c154 = t.entry(t.find("C154L"));
    const PieceRecord& c151 = t.entry(t.find("C151L"));
    const PieceRecord& c152 = t.entry(t.find("C152L"));
    const PieceRecord& c156 = t.entry(t.find("C156L"));
    EXPECT_FLOAT_EQ(2 * c154.laneLength1, c151.laneLength1);
    EXPECT_FLOAT_EQ(2 * c154.laneLength2, c151.laneLength2);
    EXPECT_FLOAT_EQ(2 * c152.laneLength1, c156.laneLength1);
    EXPECT_FLOAT_EQ(2 * c152.laneLength2, c156.laneLength2);
}

TEST(PieceTable, LookupIsExact) {
    const PieceTable t = builtTable();
    EXPECT_EQ(t.find("C151L"), 0);
    EXPECT_EQ(t.find("N10111"), 38);
    // Near misses: the hand left off, the wrong case, a space at either end, and nothing at all.
    // C151 is what the button says, yet no row has it as its code.
    for (const char* miss : {"C151", "c151l", "C151L ", " C151L", ""}) {
        EXPECT_EQ(t.find(miss), -1) << '"' << miss << '"';
    }
}

// Two codes may share one lookup key, so a matching key alone does not settle the row; the whole
// code has to decide. Rows 5 and 6 are renamed to such a pair, and each must still be found at its
// own place.
TEST(PieceTable, LookupTellsCodesOfOneKeyApart) {
    PieceTable t = builtTable();
    t.entry(5).code = "LONGCODE1";
    t.entry(6).code = "LONGCODE2"; // the same key as LONGCODE1
    // The keys have to be made again once codes were changed in place. After that the old name of
    // row 5 is gone, while rows that kept their code, such as C160, are found where they were.
    t.keyCodes();
    EXPECT_EQ(t.find("C153R"), -1);
    EXPECT_EQ(t.find("LONGCODE2"), 6);
    EXPECT_EQ(t.find("LONGCODE1"), 5);
    EXPECT_EQ(t.find("C160"), 13);
}

// The button drops the hand, and for codes that begin with N that letter as well, so N10105R shows
// 10105. The stock code drops the hand but keeps the N. Codes that begin with C keep their letter
// on the button.
TEST(PieceTable, ButtonCaptionsAndGroupNames) {
    const PieceTable t = builtTable();
    const auto caption = [&](const char* code) { return t.row(code)->captions.button; };
    EXPECT_EQ(caption("C151L"), "C151");
    EXPECT_EQ(caption("N10105R"), "10105");
    EXPECT_EQ(caption("N10110"), "10110");
    EXPECT_EQ(caption("C160"), "C160");
    EXPECT_EQ(t.row("N10105R")->stockCode, "N10105");
    EXPECT_EQ(stockGroupName("C8010R"), "C8010");
    EXPECT_EQ(stockGroupName("N10105L"), "N10105");
}

namespace {

// One expected row, in plain decimal figures and degrees. Straights leave the radii and the sweep
// at 0, curves leave the length at 0. For a curve the width is the outer less the inner radius, as
// in 37.3 - 21.8 = 15.5.
struct ShapeRow {
    const char* code;
    ShapeKind kind;
    Hand hand;
    double length; // straight
    double inner;  // curve edges
    double outer;
    double sweepDegrees; // as drawn
    double width;
    // Distance of each lane from the track edge next to it; it is added to the inner radius and
    // taken from the outer one to get the lane radii.
    double inset;
    PieceFigure figure;
};

constexpr auto S = ShapeKind::Straight;
constexpr auto C = ShapeKind::Curve;
constexpr auto N = Hand::None;
constexpr auto L = Hand::Left;
constexpr auto R = Hand::Right;
using F = PieceFigure;

// Every row of the catalogue, written out from the pieces' dimensions.
const ShapeRow shapeRows[] = {
    {"C151L", C, L, 0, 21.8, 37.3, 45, 15.5, 3.8, F::Plain},
    {"C151R", C, R, 0, 21.8, 37.3, 45, 15.5, 3.8, F::Plain},
    {"C152L", C, L, 0, 6.3, 21.8, 45, 15.5, 3.8, F::Plain},
    {"C152R", C, R, 0, 6.3, 21.8, 45, 15.5, 3.8, F::Plain},
    {"C153L", C, L, 0, 37.3, 52.8, 22.5, 15.5, 3.8, F::Plain},
    {"C153R", C, R, 0, 37.3, 52.8, 22.5, 15.5, 3.8, F::Plain},
    {"C154L", C, L, 0, 21.8, 37.3, 22.5, 15.5, 3.8, F::Plain},
    {"C154R", C, R, 0, 21.8, 37.3, 22.5, 15.5, 3.8, F::Plain},
    {"C156L", C, L, 0, 6.3, 21.8, 90, 15.5, 3.8, F::Plain},
    {"C156R", C, R, 0, 6.3, 21.8, 90, 15.5, 3.8, F::Plain},
    {"C157", S, N, 7.65625, 0, 0, 0, 15.5, 3.8, F::Plain},
    {"C158", S, N, 8.75, 0, 0, 0, 15.5, 3.8, F::Plain},
    {"C159", S, N, 17.5, 0, 0, 0, 15.5, 3.8, F::Plain},
    {"C160", S, N, 35, 0, 0, 0, 15.5, 3.8, F::Plain},
    {"C187L", C, L, 0, 21.1, 36.6, 56.25, 15.5, 3.8, F::Plain},
    {"C187R", C, R, 0, 21.1, 36.6, 56.25, 15.5, 3.8, F::Plain},
    {"N10102", S, N, 40, 0, 0, 0, 17.5, 4, F::Plain},
    {"N10103", S, N, 20, 0, 0, 0, 17.5, 4, F::Plain},
    {"N10104", S, N, 10, 0, 0, 0, 17.5, 4, F::Plain},
    {"N10105L", C, L, 0, 24, 41.5, 45, 17.5, 4, F::Plain},
    {"N10105R", C, R, 0, 24, 41.5, 45, 17.5, 4, F::Plain},
    {"N10106L", C, L, 0, 6.5, 24, 45, 17.5, 4, F::Plain},
    {"N10106R", C, R, 0, 6.5, 24, 45, 17.5, 4, F::Plain},
    {"N10107L", C, L, 0, 41.5, 59, 22.5, 17.5, 4, F::Plain},
    {"N10107R", C, R, 0, 41.5, 59, 22.5, 17.5, 4, F::Plain},
    {"N10108L", C, L, 0, 59, 76.5, 22.5, 17.5, 4, F::Plain},
    {"N10108R", C, R, 0, 59, 76.5, 22.5, 17.5, 4, F::Plain},
    {"N10110", S, N, 20, 0, 0, 0, 17.5, 4, F::Conversion},
    {"C164", S, N, 35, 0, 0, 0, 15.5, 3.8, F::RoughTerrain},
    {"C248", S, N, 35, 0, 0, 0, 15.5, 3.8, F::HumpBackBridge},
    {"C8005", S, N, 35, 0, 0, 0, 15.5, 3.8, F::SkidChicane},
    {"C8006", S, N, 35, 0, 0, 0, 15.5, 3.8, F::ChangeOver},
    {"C8007", S, N, 35, 0, 0, 0, 15.5, 3.8, F::Chicane},
    {"C8009", S, N, 35, 0, 0, 0, 15.5, 6.5, F::ChicaneExtension},
    {"C277", S, N, 17.5, 0, 0, 0, 15.5, 3.8, F::LapCounter},
    {"C367", S, N, 17.5, 0, 0, 0, 15.5, 3.8, F::RevStart},
    {"C8010L", C, L, 0, 21.8, 37.3, 45, 15.5, 6.5, F::ChicaneExtension},
    {"C8010R", C, R, 0, 21.8, 37.3, 45, 15.5, 6.5, F::ChicaneExtension},
    {"N10111", S, N, 40, 0, 0, 0, 17.5, 4, F::ChangeOver},
};

} // namespace

// Walks the table and the expected rows side by side, so shapeRows must stand in the order of the
// catalogue. Besides the written figures it checks what follows from them: lane lengths, the
// system of the code, and which rows are special.
TEST(PieceTable, EveryRowCarriesItsShape) {
    const PieceTable t = builtTable();
    // A differing size would send the loop past the end of the shorter list.
    ASSERT_EQ(std::size(shapeRows), static_cast<std::size_t>(t.pieceCount));
    for (std::size_t i = 0; i < std::size(shapeRows); ++i) {
        const ShapeRow& want = shapeRows[i];
        const PieceRecord& r = t.entry(static_cast<int>(i));
        SCOPED_TRACE(want.code);
        // Once the codes are out of step the remaining checks would compare different pieces, so
        // the test stops here.
        ASSERT_EQ(r.code, want.code);
        const PieceShape& s = r.shape;
        EXPECT_EQ(s.kind, want.kind);
        EXPECT_EQ(s.hand, want.hand);
        EXPECT_EQ(s.figure, want.figure);
        EXPECT_NEAR(s.length, want.length, 1e-6);
        // The shape holds floats, and one near 37.3 can lie about 0.000002 from the decimal
        // figure, which is why the radii get a wider tolerance than the smaller measures.
        EXPECT_NEAR(s.innerRadius, want.inner, 1e-5);
        EXPECT_NEAR(s.outerRadius, want.outer, 1e-5);
        EXPECT_NEAR(s.sweep * 180.0 / std::numbers::pi, want.sweepDegrees, 1e-9);
        EXPECT_NEAR(s.trackWidth, want.width, 1e-6);
        EXPECT_NEAR(s.laneInset, want.inset, 1e-6);
        EXPECT_EQ(r.system, systemOfCode(t, r.code));
        // This holds for N10110 too: its trackWidth is the 17.5 of its own system, and the 15.5 of
        // its other end is kept in startWidth.
        EXPECT_EQ(systemSize(*t.system(r.system)).width, s.trackWidth);
        if (s.kind == ShapeKind::Curve) {
            EXPECT_FLOAT_EQ(s.outerRadius - s.innerRadius, s.trackWidth);
            // The lane lengths follow from the catalogue sweep and the lane inset.
            const double inner = (double{s.innerRadius} + s.laneInset) * s.catalogueSweep;
            const double outer = (double{s.outerRadius} - s.laneInset) * s.catalogueSweep;
            // The inner lane is lane 1 on a left curve and lane 2 on a right one. C187R therefore
            // has (21.1 + 3.8) times a third of pi, 26.0752, as lane 2.
            EXPECT_FLOAT_EQ(s.hand == Hand::Left ? r.laneLength1 : r.laneLength2, inner);
            EXPECT_FLOAT_EQ(s.hand == Hand::Left ? r.laneLength2 : r.laneLength1, outer);
        }
        // Only the banked curve is drawn at another angle than it is sold at.
        const bool banked = r.code.starts_with("C187");
        EXPECT_EQ(s.catalogueSweep != s.sweep, banked);
        EXPECT_EQ(s.startWidth != s.trackWidth, r.converter);
        // Special pieces are the rows from 28 on, and they have no button. N10110 in row 27 has a
        // figure other than Plain but still counts as an ordinary piece with a button.
        EXPECT_EQ(r.special(), i >= 28);
        EXPECT_EQ(r.hasButton(), i < 28);
    }
    const PieceShape& banked = t.entry(t.find("C187L")).shape;
    EXPECT_DOUBLE_EQ(banked.catalogueSweep, std::numbers::pi / 3.0);
    // The 30° of this text is neither of the two sweeps, which are 60° in the catalogue and 56.25°
    // as drawn.
    EXPECT_EQ(t.entry(t.find("C187L")).captions.stockText, "banked curve 30°");
    const PieceShape& converter = t.entry(t.find("N10110")).shape;
    EXPECT_EQ(converter.startWidth, 15.5F);
    EXPECT_EQ(converter.startLaneInset, 3.8F);
}

// The narrowing flag cannot be read off the lane inset: C8007 has the usual 3.8 and carries the
// flag just like the pieces with 6.5. C8005, a chicane as well, does not carry it.
TEST(PieceTable, ChicaneAndConverterFlags) {
    const PieceTable t = builtTable();
    std::set<std::string> narrowing;
    std::set<std::string> converters;
    for (int i = 0; i < t.pieceCount; ++i) {
        if (t.entry(i).leavesLanesNarrowed) {
            narrowing.insert(t.entry(i).code);
        }
        if (t.entry(i).converter) {
            converters.insert(t.entry(i).code);
        }
    }
    EXPECT_EQ(narrowing, (std::set<std::string>{"C8007", "C8009", "C8010L", "C8010R"}));
    EXPECT_EQ(converters, (std::set<std::string>{"N10110"}));
}

// An order of 0 or more puts a row into a list, and a negative one keeps it out. Inserting into a
// set reports whether the number was new, so two rows with one order in the same list fail.
TEST(PieceTable, CaptionsOfEveryWindowStandInTheRow) {
    const PieceTable t = builtTable();
    std::set<int> stockOrders;
    std::set<int> detailOrders;
    std::set<int> modifyOrders;
    for (int i = 0; i < t.pieceCount; ++i) {
        const PieceRecord& r = t.entry(i);
        const PieceCaptions& c = r.captions;
        SCOPED_TRACE(r.code);
        EXPECT_EQ(c.guideLabel, r.code);
        EXPECT_EQ(c.button, i < 28 ? r.partNumber : "");
        // The stock and detail lists have one line per stock group.
        EXPECT_EQ(c.stockOrder >= 0, t.isGroupHead(i));
        EXPECT_EQ(c.detailOrder >= 0, t.isGroupHead(i));
        if (t.isGroupHead(i)) {
            EXPECT_TRUE(stockOrders.insert(c.stockOrder).second);
            EXPECT_TRUE(detailOrders.insert(c.detailOrder).second);
            EXPECT_EQ(c.stockLabel, r.partNumber);
            EXPECT_TRUE(c.detail.starts_with(r.stockCode + " - ")) << c.detail;
        }
        // This list does not follow the stock groups, so membership is read from the order alone;
        // 14 rows have one.
        if (c.modifyOrder >= 0) {
            EXPECT_TRUE(modifyOrders.insert(c.modifyOrder).second);
            EXPECT_TRUE(c.modifyEntry.starts_with(r.partNumber + " - "));
        }
    }
    EXPECT_EQ(stockOrders.size(), 28U);
    EXPECT_EQ(detailOrders.size(), 28U);
    EXPECT_EQ(modifyOrders.size(), 14U);
}

// The group is given by its head's row, 36 for C8010L. A piece without a hand, such as C160 in
// group 13, is returned although a left one is asked for, and a number that is no group gives -1.
TEST(PieceTable, GroupMembersByHand) {
    const PieceTable t = builtTable();
    EXPECT_EQ(t.ofGroupWithHand(36, Hand::Right), t.find("C8010R"));
    EXPECT_EQ(t.ofGroupWithHand(36, Hand::Left), t.find("C8010L"));
    EXPECT_EQ(t.ofGroupWithHand(13, Hand::Left), t.find("C160"));
    EXPECT_EQ(t.ofGroupWithHand(50, Hand::Left), -1);
}

// Angle 0 points up the plan and angles grow anticlockwise, so C160 at a quarter turn runs to x =
// -35. The pose follows the left edge of the track: C151R turns on its outer radius, 37.3 times
// the sine of 45° being 26.375, while C151L turns on its inner radius, 21.8. End angles stay
// within 0 and a full turn, hence seven quarters of pi instead of minus one quarter.
TEST(PoseAfter, StraightsAdvanceAndCurvesTurnAroundTheirCentre) {
    const PieceTable t = builtTable();
    const double pi = std::numbers::pi;
    struct Case {
        const char* code;
        Pose start;
        Pose end;
    };
    const Case cases[] = {
        {"C160", {0, 0, 0}, {0, 35, 0}},
        {"C160", {0, 0, static_cast<float>(pi / 2)}, {-35, 0, static_cast<float>(pi / 2)}},
        {"C157", {1, 2, 0}, {1, 9.65625F, 0}},
        {"C151R", {0, 0, 0}, {10.925F, 26.375F, static_cast<float>(7 * pi / 4)}},
        {"C151L", {0, 0, 0}, {-6.385F, 15.415F, static_cast<float>(pi / 4)}},
        {"C156R", {0, 0, 0}, {21.8F, 21.8F, static_cast<float>(3 * pi / 2)}},
        // Across angle 0: the chord of 45° on the inner edge, straight up the plan.
        {"C151L",
         {0, 0, static_cast<float>(15 * pi / 8)},
         {0, 16.685F, static_cast<float>(pi / 8)}},
        {"N10110", {0, 0, 0}, {-1, 20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Pose p = poseAfter(t.entry(t.find(c.code)).shape, c.start);
        EXPECT_NEAR(p.x, c.end.x, 2e-3);
        EXPECT_NEAR(p.y, c.end.y, 2e-3);
        EXPECT_NEAR(p.angle, c.end.angle, 1e-5);
    }
    const PieceShape& converter = t.entry(t.find("N10110")).shape;
    // Laid the other way round the converter narrows from 17.5 to 15.5, so its left edge moves 1
    // to the right, where the forward case moves 1 to the left.
    const Pose back = poseAfter(converter, {0, 0, 0}, true);
    EXPECT_FLOAT_EQ(back.x, 1.0F);
    EXPECT_FLOAT_EQ(back.y, 20.0F);
}

// Eight pieces of 45° make a full turn, so position and heading must return whichever edge the
// pose follows. The tolerance leaves room for the rounding of eight steps in float.
TEST(PoseAfter, EightHalfQuarterTurnsComeBackToTheStart) {
    const PieceTable t = builtTable();
    for (const char* code : {"C151R", "C151L", "N10105R", "C8010L"}) {
        Pose p{3, 4, 0.5F};
        for (int k = 0; k < 8; ++k) {
            p = poseAfter(t.entry(t.find(code)).shape, p);
        }
        EXPECT_NEAR(p.x, 3, 1e-3) << code;
        EXPECT_NEAR(p.y, 4, 1e-3) << code;
        // Takes whole turns out of the difference, so an angle that ends a full turn away from 0.5
        // counts as equal.
        EXPECT_NEAR(std::remainder(p.angle - 0.5, 2 * std::numbers::pi), 0, 1e-5) << code;
    }
}
