// SPDX-License-Identifier: GPL-3.0-or-later
// XTrackCAD layouts read back into a plan: our own exports to the last
// hundredth, XTrackCAD's own slot-car pieces by part number and turn, and
// damaged or hostile files refused with the line they fail on.
#include "exchange/XtcImport.h"

#include "catalogue/AngleMath.h"
#include "exchange/ShippedLayouts.h"
#include "exchange/XtcLayout.h"
#include "layout/Crossings.h"
#include "layout/Heights.h"
#include "storage/FileAccess.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace pellorin {
namespace {

using test::layCodes;
using test::shippedState;
using test::standardOval;

// last gives the index of the last element, -1 for an empty track, so an empty track yields an
// empty list.
std::vector<std::string> codesOf(const Document& d, int t) {
    std::vector<std::string> codes;
    for (int k = 0; k <= d.last(t); ++k) {
        codes.push_back(d.code(t, k));
    }
    return codes;
}

// The difference is wrapped before it is measured, so angles that differ by a full turn count as
// the same direction.
double degreesApart(float a, float b) {
    return std::abs(wrappedAngle(static_cast<double>(a) - b)) * 180.0 / std::numbers::pi;
}

// One case of the round trip: name becomes part of the test's name, and make fills a fresh state.
// make returns void, which the ASSERT macros used inside some of the cases require.
struct RoundTrip {
    const char* name;
    std::function<void(State&)> make;
};

class XtcRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Exports the plan to text and reads it back with the same catalogue, then compares all tracks, so
// a track left empty has to come back empty too.
TEST_P(XtcRoundTrip, GivesTheSameCodesAndStartPoints) {
    auto s = shippedState();
    GetParam().make(*s);
    const XtcImportResult r = importXtc(xtcLayout(*s), "plan.xtc", s->catalogue);
    ASSERT_TRUE(r.layout) << r.error;
    // A layout of our own must be read without a single note. The message after << is evaluated
    // only on failure, so front is not called on an empty list.
    EXPECT_TRUE(r.layout->notes.empty()) << r.layout->notes.front();
    const Document& back = r.layout->document;
    for (int t = 0; t < trackCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        SCOPED_TRACE("track " + std::to_string(t + 1));
        EXPECT_EQ(codesOf(back, t), codesOf(s->document, t));
        // Joint -1 is the start of the track and joint k the far end of element k, so there is one
        // more joint than elements. Links belong to elements and start at 0.
        for (int k = -1; k <= s->document.last(t); ++k) {
            EXPECT_NEAR(back.height(t, k), s->document.height(t, k), 0.01) << "joint " << k;
            if (k >= 0) {
                EXPECT_EQ(back.link(t, k), s->document.link(t, k)) << "element " << k;
            }
        }
        // An empty track has no piece in the layout that could carry its start point, so there is
        // nothing to compare.
        if (s->document.last(t) >= 0) {
            EXPECT_NEAR(back.startX[ti], s->document.startX[ti], 0.01);
            EXPECT_NEAR(back.startY[ti], s->document.startY[ti], 0.01);
            EXPECT_LT(degreesApart(back.startAngle[ti], s->document.startAngle[ti]), 0.01);
        }
    }
}

std::vector<std::string> ovalOf(const State& s, const char* system) {
    return standardOval(s.catalogue, s.catalogue.systemNamed(system)->id);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, XtcRoundTrip,
    testing::Values(
        RoundTrip{"ClosedOvalTurned",
                  [](State& s) { layCodes(s, 0, ovalOf(s, "Policar"), -31.3F, 12.7F, 2.5F); }},
        RoundTrip{"OpenChainOfSpecialsIntoNinco",
                  [](State& s) {
                      // N10110 stands at both changes between C and N codes, so the chain goes
                      // from one system to the other and back.
                      layCodes(s, 0,
                               {"C8006", "C159", "C8007", "C8009", "C8007", "C277", "C367", "C164",
                                "C8005", "C151L", "C8010L", "C151R", "N10110", "N10102", "N10105L",
                                "N10105R", "N10111", "N10110", "C248"},
                               250.0F, -400.0F, 5.9F);
                  }},
        RoundTrip{"RaisedOvalAndClimbingChain",
                  [](State& s) {
                      const std::vector<std::string> oval = ovalOf(s, "Scalextric");
                      layCodes(s, 0, oval);
                      // The oval is two equal halves, each a straight and its curves. With 10
                      // pieces, elements 0 to 4 climb from 0 to 12.5 cm and 5 to 9 descend again,
                      // so the heights agree where the oval closes.
                      const int half = static_cast<int>(oval.size()) / 2;
                      rampHeights(s.catalogue, s.document, 0, 0, half - 1, 0.0F, 12.5F);
                      rampHeights(s.catalogue, s.document, 0, half, s.document.last(0), 12.5F,
                                  0.0F);
                      // An open chain on a second track, whose start is not at height 0: it climbs
                      // from 3 to 7.75 cm over its four elements.
                      layCodes(s, 1, {"N10102", "N10105L", "N10102", "N10102"}, 200.0F, 0.0F);
                      rampHeights(s.catalogue, s.document, 1, 0, 3, 3.0F, 7.75F);
                  }},
        RoundTrip{"FigureOfEightOverTheCrossroads",
                  [](State& s) {
                      layCodes(s, 0, test::figureOfEight(), 40.0F, 25.0F, 0.3F);
                      // The passes are linked only once all the pieces lie in place. The check
                      // after it makes sure that the case really has a second pass to bring back.
                      linkCrossingPasses(s.catalogue, s.document, 0);
                      ASSERT_TRUE(s.document.hasPasses());
                  }},
        RoundTrip{"ThreeTracksOfThreeSystems",
                  [](State& s) {
                      layCodes(s, 0, ovalOf(s, "Carrera Evolution / Digital 132 / 124"));
                      std::vector<std::string> open = ovalOf(s, "ScaleAuto Pro Track");
                      // Taking one element out of the oval leaves a gap, so an open track is read
                      // beside the closed one.
                      open.erase(open.begin() + 2);
                      layCodes(s, 1, open, 300.0F, 0.0F, 1.0F);
                      layCodes(s, 2, {"C8222", "C8205", "C7036", "C8206R"}, -300.0F, 10.0F, 0.0F);
                  }},
        RoundTrip{"FullLayout",
                  [](State& s) {
                      const FileBytes file = readFileBytes(
                          PELLORIN_TEST_DATA "/cli/full-layout.trk", maxTextFileBytes);
                      ASSERT_TRUE(file.ok());
                      // Three tracks of 501: laid again from the codes.
                      std::vector<std::string> lines;
                      std::string line;
                      // Splits the text at newlines and drops carriage returns, so either kind of
                      // line ending gives the same lines.
                      for (const char c : file.bytes) {
                          if (c == '\n') {
                              lines.push_back(line);
                              line.clear();
                          } else if (c != '\r') {
                              line += c;
                          }
                      }
                      for (int t = 0; t < trackCount; ++t) {
                          // The headings count tracks from 0, as t does.
                          auto at = std::find(lines.begin(), lines.end(),
                                              "[Track " + std::to_string(t) + "]");
                          ASSERT_NE(at, lines.end());
                          // The three lines after the heading are x, y and angle, and the codes
                          // begin on the fourth. Exactly maxElements of them are taken, so the
                          // data file has to hold a full track under each heading.
                          const std::vector<std::string> codes(at + 4, at + 4 + maxElements);
                          layCodes(s, t, codes, std::stof(at[1]), std::stof(at[2]),
                                   std::stof(at[3]));
                      }
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// A layout saved by XTrackCAD of its own Ninco and SCX pieces: one
// left-hand curve entered at its far end is a right-hand one.
TEST(XtcImport, TakesXtrackcadsOwnSlotCarPiecesByPartNumberAndTurn) {
    auto s = shippedState();
    // The second argument is the name that the notes begin with, separate from the path that is
    // read.
    const XtcImportResult r =
        readXtcFile(PELLORIN_TEST_DATA "/exchange/ninco-scx.xtc", "ninco-scx.xtc", s->catalogue);
    ASSERT_TRUE(r.layout) << r.error;
    const Document& d = r.layout->document;
    EXPECT_EQ(codesOf(d, 0), (std::vector<std::string>{"N10102", "N10105L", "N10105R", "N10102"}));
    EXPECT_EQ(d.last(1), -1);
    // Its open end at (10, 10) inches heads east; the left edge lies half
    // the track's width to the north.
    const float half = s->catalogue.row("N10102")->shape.trackWidth / 2.0F;
    // 10 inches are 25.4 cm.
    EXPECT_NEAR(d.startX[0], 25.4F, 0.01F);
    EXPECT_NEAR(d.startY[0], 25.4F + half, 0.01F);
    // At angle 0 a track runs towards +y, so heading east is a quarter turn to the right, -pi/2.
    // Across the track then points south, which is why the start point is the northern edge.
    EXPECT_LT(degreesApart(d.startAngle[0], static_cast<float>(-std::numbers::pi / 2.0)), 0.01);
    // The list is compared whole, so the wording, the line numbers and the order of the notes all
    // count. Objects that are not track share one note with their number and no line.
    const std::vector<std::string> expected{
        "ninco-scx.xtc, line 47: TURNOUT 5 (SCX SCX Full Strait 84060) is a piece of no loaded "
        "track system, left out",
        "ninco-scx.xtc, line 56: flexible track, CURVE 6, left out",
        "ninco-scx.xtc: 1 drawing, text or other object besides track left out"};
    EXPECT_EQ(r.layout->notes, expected);
}

// Two straights of a loaded system joined, then more lines: a small layout
// to damage.
std::string layoutWith(const std::string& extra, const std::string& end = "END\n") {
    return "VERSION 10 3.0.0\n"
           "TURNOUT 1 0 0 0 0 1/32 2 10 10 0 0 \"Ninco\tFull Strait\t10102\"\n"
           "\tE 10 10 270\n"
           "\tT 2 25.748031 10 90\n"
           "\tEND\n"
           "TURNOUT 2 0 0 0 0 1/32 2 25.748031 10 0 0 \"Ninco\tFull Strait\t10102\"\n"
           "\tT 1 25.748031 10 270\n"
           "\tE 41.496062 10 90\n"
           "\tEND\n" +
           extra + end;
}

// A layout text and the complete message it must be refused with.
struct Damaged {
    const char* name;
    std::string text;
    const char* error;
};

class XtcDamaged : public testing::TestWithParam<Damaged> {};

// Damage gives no layout at all, not even the two good straights in front of it, and the message
// must match to the letter.
TEST_P(XtcDamaged, IsOneLineNamingItsLine) {
    auto s = shippedState();
    const XtcImportResult r = importXtc(GetParam().text, "bad.xtc", s->catalogue);
    EXPECT_FALSE(r.layout);
    EXPECT_EQ(r.error, GetParam().error);
}

std::string manyPieces(int count) {
    std::string text = "VERSION 10 3.0.0\n";
    for (int k = 1; k <= count; ++k) {
        text += "STRAIGHT " + std::to_string(k) + " 0 0 0 0 N 2\n\tEND\n";
    }
    return text + "END\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XtcDamaged,
    testing::Values(
        Damaged{"BadNumber",
                layoutWith("TURNOUT 3 0 0 0 0 1/32 2 0 0 0 0 \"a\tb\tc\"\n\tE 1,5 0 90\n\tEND\n"),
                "bad.xtc, line 11: \"1,5\" is not a number"},
        Damaged{"BadElevation",
                layoutWith("TURNOUT 3 0 0 0 0 1/32 2 0 0 0 0 \"a\tb\tc\"\n"
                           "\tE 1 0 90 1 0.000000 0.000000 high\n\tEND\n"),
                "bad.xtc, line 11: \"high\" is not a number"},
        Damaged{"PieceWithoutEnd",
                layoutWith("TURNOUT 3 0 0 0 0 1/32 2 0 0 0 0 \"a\tb\tc\"\n\tE 1 0 90\n"),
                "bad.xtc, line 12: TURNOUT 3 (a b c) of line 10 has no END"},
        Damaged{"LayoutWithoutEnd", layoutWith("", ""),
                "bad.xtc, line 9: the layout ends without its END"},
        Damaged{"AMillionPieces", manyPieces(1000000),
                "bad.xtc, line 200002: more than 100000 objects, more than any layout holds"},
        Damaged{"JointToNowhere",
                layoutWith("TURNOUT 3 0 0 0 0 1/32 2 0 0 0 0 \"a\tb\tc\"\n\tT 99 1 0 90\n\tEND\n"),
                "bad.xtc, line 11: a joint to track 99, which the layout does not have"},
        Damaged{"HugeCoordinate",
                layoutWith("TURNOUT 3 0 0 0 0 1/32 2 0 0 0 0 \"a\tb\tc\"\n\tE 1e300 0 90\n\tEND\n"),
                "bad.xtc, line 11: 1e300 is beyond any layout"},
        Damaged{"TwoTracksOfOneNumber", layoutWith("STRAIGHT 2 0 0 0 0 N 2\n\tEND\n"),
                "bad.xtc, line 10: a second track numbered 2"},
        Damaged{"NothingOfALoadedSystem", "VERSION 10 3.0.0\nEND\n",
                "bad.xtc: no piece of a loaded track system"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XtcImport, NamesWhatItLeavesOutAndReadsOtherTextAsWindows1252) {
    auto s = shippedState();
    // A curve with three ends, and a note whose text starts lines of its own.
    const std::string text =
        layoutWith("TURNOUT 3 0 0 0 0 1/32 2 0 0 0 0 \"Ninco\tR2 45\xb0\t10105\"\n"
                   "\tE 0 0 270\n\tE 9 3 45\n\tE 9 -3 135\n\tEND\n"
                   "NOTE 4 0 0 0 1 1 0 20\nEND of a line\nmore\n    END\n");
    // The byte b0 on its own is not valid UTF-8 but is the degree sign in Windows-1252. The note
    // has a text line that begins with END, which must not be taken for the end of the layout.
    const XtcImportResult r = importXtc(text, "odd.xtc", s->catalogue);
    ASSERT_TRUE(r.layout) << r.error;
    // Only the two straights that layoutWith supplies remain; the piece with three ends and the
    // note do not stop them from being read.
    EXPECT_EQ(codesOf(r.layout->document, 0), (std::vector<std::string>{"N10102", "N10102"}));
    const std::vector<std::string> expected{
        "odd.xtc, line 10: text that is not UTF-8 is read as Windows-1252",
        "odd.xtc, line 10: TURNOUT 3 (Ninco R2 45\u00b0 10105) has 3 ends, a branch, left out",
        "odd.xtc: 1 drawing, text or other object besides track left out"};
    EXPECT_EQ(r.layout->notes, expected);
}

// A row of Ninco straights as XTrackCAD joins them, numbered from first.
std::string straights(int first, int count, double y) {
    // 40 cm in inches, the length of N10102.
    const double length = 15.748031;
    std::string text;
    for (int k = 0; k < count; ++k) {
        const int i = first + k;
        // to_string writes six decimals. Both pieces at a joint compute the same product, so they
        // write the same text for it, and a test can search for an end by that text.
        const std::string x0 = std::to_string(k * length);
        const std::string x1 = std::to_string((k + 1) * length);
        const std::string at = ' ' + std::to_string(y) + ' ';
        text += "TURNOUT " + std::to_string(i) + " 0 0 0 0 1/32 2 " + x0 + at +
                "0 0 \"Ninco\tFull Strait\t10102\"\n";
        // The first piece has an open end here; the others are joined to the piece numbered one
        // lower. The far end below mirrors this, so a row of one piece is open at both ends.
        text += k == 0 ? "\tE " + x0 + at + "270\n"
                       : "\tT " + std::to_string(i - 1) + ' ' + x0 + at + "270\n";
        text += k + 1 == count ? "\tE " + x1 + at + "90\n"
                               : "\tT " + std::to_string(i + 1) + ' ' + x1 + at + "90\n";
        text += "\tEND\n";
    }
    return text;
}

TEST(XtcImport, KeepsThreeTracksOf501AndNamesTheRest) {
    auto s = shippedState();
    // The rows are numbered on from one another, 1 to 502, 503 to 505, 506 to 508 and 509 to 512,
    // and lie 100 inches apart so that they do not meet.
    const std::string text = "VERSION 10 3.0.0\n" + straights(1, 502, 10.0) +
                             straights(503, 3, 100.0) + straights(506, 3, 200.0) +
                             straights(509, 4, 300.0) + "END\n";
    const XtcImportResult r = importXtc(text, "long.xtc", s->catalogue);
    ASSERT_TRUE(r.layout) << r.error;
    const Document& d = r.layout->document;
    // 501 elements are kept, so the last index is 500.
    EXPECT_EQ(d.last(0), maxElements - 1);
    EXPECT_EQ(d.last(1), 2);
    EXPECT_EQ(d.last(2), 2);
    const std::vector<std::string> expected{
        "long.xtc, line 2006: Track 1: 1 of its 502 pieces left out from TURNOUT 502 (Ninco Full "
        "Strait 10102) on: a track holds 501",
        "long.xtc, line 2034: a track of 4 pieces from TURNOUT 509 (Ninco Full Strait 10102), "
        "left out: a plan holds three"};
    EXPECT_EQ(r.layout->notes, expected);
}

// Four straights of a layout made in XTrackCAD with elevations set at some
// joints only: the joints between climb evenly, those beyond keep the
// nearest, a station's name is no height, and a height below the table is
// the table's.
TEST(XtcImport, TakesTheElevationsSetAndClimbsBetweenThem) {
    auto s = shippedState();
    std::string text = "VERSION 10 3.0.0\n" + straights(1, 4, 10.0) + "END\n";
    // Appends the elevation to the first line containing the given text, so the text must be
    // specific enough to find the right end. An end that is not found fails here instead of
    // leaving the layout unchanged.
    const auto elevate = [&](const std::string& end, const std::string& elevation) {
        const auto at = text.find(end);
        ASSERT_NE(at, std::string::npos) << end;
        text.insert(text.find('\n', at), elevation);
    };
    elevate("\tT 2 15.748031 10.000000 90", " 9 0.5 -0.25 2.000000");
    // This joint carries a name where the others have a number, so its height has to come from its
    // neighbours.
    elevate("\tT 3 31.496062 10.000000 90", " 5 1.0 1.0 \"Summit\"");
    // Set on the side of the fourth piece, while the first joint was set on the side of the piece
    // before it: an elevation counts from either side.
    elevate("\tT 3 47.244093 10.000000 270", " 1 0.000000 0.000000 4.000000");
    elevate("\tE 62.992124 10.000000 90", " 9 0.000000 0.000000 -1.000000");
    const XtcImportResult r = importXtc(text, "hill.xtc", s->catalogue);
    ASSERT_TRUE(r.layout) << r.error;
    const Document& d = r.layout->document;
    ASSERT_EQ(d.last(0), 3);
    // Heights in inches turned into centimetres, from joint -1 on. The start takes the 2 of the
    // first joint, the named joint lies halfway between 2 and 4 as the pieces are equally long,
    // and the -1 at the far end becomes 0.
    const std::vector<float> expected{2.0F * 2.54F, 2.0F * 2.54F, 3.0F * 2.54F, 4.0F * 2.54F, 0.0F};
    for (int joint = -1; joint <= 3; ++joint) {
        EXPECT_NEAR(d.height(0, joint), expected[static_cast<std::size_t>(joint + 1)], 0.001)
            << "joint " << joint;
    }
    const std::vector<std::string> notes{
        "hill.xtc, line 14: Track 1: elevations beyond the heights a plan allows, from 0 to "
        "1000 cm, kept at the nearest"};
    EXPECT_EQ(r.layout->notes, notes);
}

} // namespace
} // namespace pellorin
