#include "catalogue/PieceTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace pellorin;

namespace {

PieceTable builtTable() {
    PieceTable t;
    buildPieceTable(t);
    return t;
}

} // namespace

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
        const int i = t.find(r.code);
        ASSERT_GE(i, 0) << r.code;
        EXPECT_NEAR(t.entry(i).laneLength1, r.lane1, 5e-5) << r.code;
        EXPECT_NEAR(t.entry(i).laneLength2, r.lane2, 5e-5) << r.code;
    }
}

TEST(PieceTable, InvariantsOfTheCatalogue) {
    const PieceTable t = builtTable();
    EXPECT_EQ(t.pieceCount, 39);
    EXPECT_EQ(t.stockGroupCount, 28);

    std::set<std::string> codes;
    std::set<int> heads;
    std::set<int> sizeClasses;
    for (int i = 0; i < t.pieceCount; ++i) {
        codes.insert(t.entry(i).code);
        if (t.isGroupHead(i)) {
            heads.insert(i);
        }
        sizeClasses.insert(t.entry(i).sizeClass);
    }
    EXPECT_EQ(codes.size(), 39U);
    EXPECT_EQ(heads, (std::set<int>{0,  2,  4,  6,  8,  10, 11, 12, 13, 14, 16, 17, 18, 19,
                                    21, 23, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 38}));
    EXPECT_EQ(sizeClasses,
              (std::set<int>{0, 2, 4, 6, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 21, 23, 25, 27}));
    for (int i = 39; i < pieceTableSize; ++i) {
        EXPECT_TRUE(t.entry(i).code.empty());
    }

    // Left and right versions: consecutive, left first, one stock item, lanes exchanged.
    for (int i = 0; i + 1 < t.pieceCount; ++i) {
        const PieceRecord& l = t.entry(i);
        const PieceRecord& r = t.entry(i + 1);
        if (l.code.back() != 'L') {
            continue;
        }
        SCOPED_TRACE(l.code);
        EXPECT_EQ(r.code, l.code.substr(0, l.code.size() - 1) + "R");
        EXPECT_EQ(l.stockGroup, i);
        EXPECT_EQ(r.stockGroup, i);
        EXPECT_EQ(l.sizeClass, r.sizeClass);
        EXPECT_EQ(l.laneLength1, r.laneLength2);
        EXPECT_EQ(l.laneLength2, r.laneLength1);
        EXPECT_LT(l.laneLength1, l.laneLength2);
    }
    EXPECT_TRUE(t.entry(t.find("C8006")).changeOver);
    EXPECT_TRUE(t.entry(t.find("N10111")).changeOver);
    EXPECT_FALSE(t.entry(t.find("C8005")).changeOver);
    EXPECT_EQ(t.entry(t.find("C8010R")).sizeClass, 0);
}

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
    for (const char* miss : {"C151", "c151l", "C151L ", " C151L", ""}) {
        EXPECT_EQ(t.find(miss), -1) << '"' << miss << '"';
    }
}

TEST(PieceTable, ButtonCaptionsAndGroupNames) {
    EXPECT_EQ(buttonCaption("C151L"), "C151");
    EXPECT_EQ(buttonCaption("N10105R"), "10105");
    EXPECT_EQ(buttonCaption("N10110"), "10110");
    EXPECT_EQ(buttonCaption("C160"), "C160");
    EXPECT_EQ(stockGroupName("C8010R"), "C8010");
    EXPECT_EQ(stockGroupName("N10105L"), "N10105");
}

TEST(PieceTable, BuildLeavesStockAlone) {
    PieceTable t;
    t.entry(13).ownedCount = 4;
    t.entry(13).price = 2.5F;
    buildPieceTable(t);
    EXPECT_EQ(t.entry(13).ownedCount, 4);
    EXPECT_EQ(t.entry(13).price, 2.5F);
}
