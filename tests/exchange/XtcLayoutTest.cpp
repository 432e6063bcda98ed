// SPDX-License-Identifier: GPL-3.0-or-later
// The XTrackCAD layout of a plan: one sectional piece per laid element,
// joined where the closure rule says the ends meet, each track and the room
// on a layer of their own.
#include "exchange/XtcLayout.h"
#include "exchange/ShippedLayouts.h"
#include "layout/Crossings.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace pellorin {
namespace {

using test::layCodes;
using test::shippedState;
using test::standardOval;

// The blocks of a layout by their first word, each with its lines.
struct Block {
    std::string head;
    std::vector<std::string> lines;
    int count(const std::string& start) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(start, 0) == 0;
        }));
    }
};

std::vector<Block> blocks(const std::string& layout) {
    std::vector<Block> all;
    std::istringstream in(layout);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        if (line[0] == '\t') {
            all.back().lines.push_back(line.substr(1));
        } else {
            all.push_back({line, {}});
        }
    }
    return all;
}

std::vector<Block> pieces(const std::string& layout) {
    std::vector<Block> turnouts;
    for (const Block& b : blocks(layout)) {
        if (b.head.rfind("TURNOUT ", 0) == 0) {
            turnouts.push_back(b);
        }
    }
    return turnouts;
}

std::vector<std::string> oval() {
    auto s = shippedState();
    return standardOval(s->catalogue, s->catalogue.systemNamed("Scalextric")->id);
}

struct JointCase {
    const char* name;
    std::vector<std::string> codes;
    int pieces;
    int openEnds; // per lane
};

class XtcJoints : public testing::TestWithParam<JointCase> {};

TEST_P(XtcJoints, FollowTheClosureRule) {
    const JointCase& c = GetParam();
    auto s = shippedState();
    layCodes(*s, 1, c.codes, 30.0F, -20.0F, 0.25F);
    const std::vector<Block> turnouts = pieces(xtcLayout(*s));
    ASSERT_EQ(static_cast<int>(turnouts.size()), c.pieces);
    int open = 0;
    for (std::size_t k = 0; k < turnouts.size(); ++k) {
        const Block& b = turnouts[k];
        EXPECT_EQ(b.count("T ") + b.count("E "), 4) << b.head;
        open += b.count("E ");
        // Joined to the piece before and the one after, by their numbers.
        const std::string before = std::to_string(k == 0 ? turnouts.size() : k);
        const std::string after = std::to_string(k + 1 == turnouts.size() ? 1 : k + 2);
        for (const std::string& l : b.lines) {
            if (l.rfind("T ", 0) == 0) {
                const std::string to = l.substr(2, l.find(' ', 2) - 2);
                EXPECT_TRUE(to == before || to == after) << b.head << ": " << l;
            }
        }
    }
    EXPECT_EQ(open, 2 * c.openEnds);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, XtcJoints,
    testing::Values(JointCase{"ClosedOval", oval(), 10, 0},
                    JointCase{"OneCurveShort",
                              [] {
                                  auto codes = oval();
                                  codes.pop_back();
                                  return codes;
                              }(),
                              9, 2},
                    JointCase{"UnknownCodeInBetween",
                              [] {
                                  auto codes = oval();
                                  codes.insert(codes.begin() + 3, "X999");
                                  return codes;
                              }(),
                              10, 0},
                    JointCase{"OnePiece", {"C160"}, 1, 2},
                    JointCase{"TwoSystemsThroughTheConverter",
                              {"C160", "C151L", "N10110", "N10102", "N10105R"}, 5, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XtcLayout, EachTrackAndTheRoomHaveALayerInsideTheRoomSize) {
    auto s = shippedState();
    const PieceTable& c = s->catalogue;
    layCodes(*s, 0, standardOval(c, c.systemNamed("Scalextric")->id), -400.0F, -300.0F);
    layCodes(*s, 2, standardOval(c, c.systemNamed("Carrera GO!!! / Digital 143")->id));
    Room& room = s->document.room;
    room.roomPointCount = 3;
    room.roomPoints[1] = {-500, -400, 1};
    room.roomPoints[2] = {300, -400, 1};
    room.roomPoints[3] = {300, 200, 1};
    const std::string layout = xtcLayout(*s);
    double width = 0.0;
    double height = 0.0;
    int roomLines = 0;
    std::map<std::string, int> layers;
    for (const Block& b : blocks(layout)) {
        std::istringstream words(b.head);
        std::string word;
        words >> word;
        if (word == "ROOMSIZE") {
            std::string by;
            words >> width >> by >> height;
        } else if (word == "LAYERS" && b.head.find('"') != std::string::npos) {
            layers[b.head.substr(b.head.find('"'))] = std::stoi(b.head.substr(7));
        } else if (word == "DRAW") {
            int index = 0;
            int layer = 0;
            words >> index >> layer;
            EXPECT_EQ(layer, layers.at("\"Room\""));
            ++roomLines;
        } else if (word == "TURNOUT") {
            int index = 0;
            int layer = 0;
            std::string options, position, lineType, scale, bits;
            double x = 0.0;
            double y = 0.0;
            words >> index >> layer >> options >> position >> lineType >> scale >> bits >> x >> y;
            // Track 1 is Scalextric at 1:32; track 3 Carrera GO at 1:43,
            // XTrackCAD's nearest scale to it.
            EXPECT_EQ(layer, layers.at(index <= 10 ? "\"Track 1\"" : "\"Track 3\""));
            EXPECT_EQ(scale, index <= 10 ? "1/32" : "O(Fine)");
            EXPECT_GT(x, 0.0);
            EXPECT_GT(y, 0.0);
            EXPECT_LT(x, width);
            EXPECT_LT(y, height);
        }
    }
    EXPECT_EQ(layers.size(), 4U); // three tracks and the room
    EXPECT_EQ(roomLines, 3);
    // The room starts an inch inside XTrackCAD's, which starts at its origin.
    EXPECT_NE(layout.find(std::string(xtcOriginComment) + " 198 159\n"), std::string::npos)
        << layout.substr(0, 80);
    EXPECT_NE(layout.find("\nSCALE 1/32\n"), std::string::npos);
}

// A figure of eight over the crossroads: the crossing is one piece with the
// ends of both its paths, the second pass's lanes on its path too.
TEST(XtcLayout, ACrossingRunOverAgainIsOnePieceWithBothPaths) {
    auto s = shippedState();
    const std::vector<std::string> codes = test::figureOfEight();
    layCodes(*s, 0, codes);
    linkCrossingPasses(s->catalogue, s->document, 0);
    ASSERT_TRUE(s->document.hasPasses());
    const std::vector<Block> turnouts = pieces(xtcLayout(*s));
    ASSERT_EQ(turnouts.size(), codes.size() - 1);
    const Block& crossing = turnouts.front();
    EXPECT_NE(crossing.head.find("\tcrossroads\tC8210\""), std::string::npos) << crossing.head;
    EXPECT_EQ(crossing.count("T "), 8);
    EXPECT_EQ(crossing.count("P \"Normal\" 1 0 2 0 3 0 4"), 1);
    EXPECT_EQ(crossing.count("S "), 4);
    // Its ends join the pieces on either side of both passes, by their
    // numbers: the pass lies after piece 14 of the layout.
    std::multiset<std::string> joined;
    for (const std::string& l : crossing.lines) {
        if (l.rfind("T ", 0) == 0) {
            joined.insert(l.substr(2, l.find(' ', 2) - 2));
        }
    }
    const std::string last = std::to_string(turnouts.size());
    EXPECT_EQ(joined, (std::multiset<std::string>{last, last, "2", "2", "14", "14", "15", "15"}));
}

TEST(XtcLayout, ScalesAreXtrackcadsNearest) {
    EXPECT_EQ(xtcScaleName("1:32"), "1/32");
    EXPECT_EQ(xtcScaleName("1:32, 1:24"), "1/32");
    EXPECT_EQ(xtcScaleName("1:43"), "O(Fine)");
    EXPECT_EQ(xtcScaleName("1:24"), "G");
    EXPECT_EQ(xtcScaleName("HO"), "1/32");
}

} // namespace
} // namespace pellorin
