// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/GuideText.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace pellorin {
namespace {

// Inserts the heading unescaped, so callers must pass it as it should appear in the HTML. The
// number of lines doesn't depend on the heading, so a test may call this with "" just to count
// them.
const std::vector<std::string> opening(const std::string& heading) {
    return {"<html>",
            "<head>",
            "<title>Track Design Guide</title>",
            "</head>",
            "<hr>",
            "<center><h1>" + heading + "</h1></center>",
            "<center><b><i><font size=+1>created with Pellorin</font></i></b></center>",
            "<br><hr>",
            "<h2>PICTURE</h2>",
            "<center><p><img SRC=\"track.gif\" ></center>",
            "<p><h2>TRACK DESCRIPTION</h2>",
            "<br>"};
}
const char* const closing = "</font><br><hr></body></html>";

// The arrow shares the picture's line, which keeps one line per element, the last one included.
std::string picture(const std::string& code) {
    return "<img SRC=\"" + code + ".gif\" >&nbsp;->&nbsp;";
}

// The track index counts from zero: 0 is headed "Track 1". The codes list doesn't own its array,
// so use these values only within the documentOf call that builds them.
struct TrackCodes {
    int track;
    std::initializer_list<const char*> codes;
};

// Fills each listed track from element 0 up; tracks left out stay as a default Document has them.
Document documentOf(std::initializer_list<TrackCodes> tracks) {
    Document d;
    for (const TrackCodes& t : tracks) {
        int e = 0;
        for (const char* code : t.codes) {
            d.code(t.track, e++) = code;
        }
        // Holds the index of the last element, not a count: two codes store 1.
        d.trackLast[static_cast<std::size_t>(t.track)] = static_cast<std::int16_t>(e - 1);
    }
    return d;
}

struct LinesCase {
    const char* name;
    std::string projectName;
    Document document;
    std::string heading;             // as written
    std::vector<std::string> tracks; // the lines between the opening and the closing line
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

PieceTable catalogue() {
    PieceTable table;
    buildPieceTable(table);
    return table;
}

class GuideLines : public testing::TestWithParam<LinesCase> {};

// Compares whole vectors, so a missing, extra or reordered line fails as surely as a wrong one.
TEST_P(GuideLines, AreExactlyTheListedLines) {
    const LinesCase& c = GetParam();
    std::vector<std::string> expected = opening(c.heading);
    expected.insert(expected.end(), c.tracks.begin(), c.tracks.end());
    expected.emplace_back(closing);
    EXPECT_EQ(guideLines(c.projectName, c.document, catalogue()), expected);
}

// Headings keep the track's own number when tracks are skipped: indexes 0 and 2 give "Track 1" and
// "Track 3". Codes must match exactly to get a picture, so "c160" and "C160 " stay text, and an
// empty code leaves a bare arrow. The names become part of the test names, so they must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GuideLines,
    testing::Values(
        LinesCase{"EmptyLayoutHasOnlyThePicture", "new project", Document{}, "new project", {}},
        LinesCase{"EmptyTracksAreSkipped",
                  "oval",
                  documentOf({{1, {"C160", "C151R"}}}),
                  "oval",
                  {"<h3>Track 2</h3>", picture("C160"), picture("C151R"), "<br>"}},
        LinesCase{"EveryTrackInOrderWithAnArrowAfterEachElement",
                  "three",
                  documentOf({{0, {"C8007"}}, {2, {"N10102", "N10110", "C160"}}}),
                  "three",
                  {"<h3>Track 1</h3>", picture("C8007"), "<br>", "<h3>Track 3</h3>",
                   picture("N10102"), picture("N10110"), picture("C160"), "<br>"}},
        LinesCase{"NameAndUnknownCodesAreEscapedText",
                  "a<b&c",
                  documentOf({{0, {"X\"<1>", "C160"}}}),
                  "a&lt;b&amp;c",
                  {"<h3>Track 1</h3>", "X&quot;&lt;1&gt;&nbsp;->&nbsp;", picture("C160"), "<br>"}},
        // A code is never an address: neither a remote picture nor a path
        // out of the folder, and no picture the guide does not write.
        LinesCase{"OnlyCatalogueCodesGetAPicture",
                  "p",
                  documentOf({{0,
                               {"http://example.invalid/pixel?", "../../x", "c160", "C160 ", "",
                                "N10105R"}}}),
                  "p",
                  {"<h3>Track 1</h3>", "http://example.invalid/pixel?&nbsp;->&nbsp;",
                   "../../x&nbsp;->&nbsp;", "c160&nbsp;->&nbsp;", "C160 &nbsp;->&nbsp;",
                   "&nbsp;->&nbsp;", picture("N10105R"), "<br>"}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(GuideLines, AFullTrackGivesOneLinePerElement) {
    Document d;
    for (int e = 0; e < maxElements; ++e) {
        d.code(0, e) = "C160";
    }
    d.trackLast[0] = maxElements - 1;
    const auto lines = guideLines("full", d, catalogue());
    // After the opening come one track heading, maxElements element lines, one "<br>" and the
    // closing line.
    EXPECT_EQ(lines.size(), opening("").size() + 1 + maxElements + 1 + 1);
    // The closing line is last and "<br>" comes before it, so the third from the end is the final
    // element.
    EXPECT_EQ(lines[lines.size() - 3], picture("C160"));
}

// Line ends terminate rather than separate: the empty middle line still gets its own, and no lines
// give an empty string.
TEST(GuideText, EndsEveryLineWithCrLf) {
    EXPECT_EQ(guideText({"<html>", "", "x"}), "<html>\r\n\r\nx\r\n");
    EXPECT_EQ(guideText({}), "");
}

// Only the last suffix is dropped, so "plan.v2.trk" gives "plan.v2". The name comes back
// unescaped; guideLines does the escaping.
TEST(GuideProjectName, IsTheCaptionsName) {
    struct Case {
        const char* filePath;
        const char* name;
    };
    for (const Case& c :
         {Case{"", "new project"}, Case{"/home/ann/oval.trk", "oval"},
          Case{"/home/ann/a<b&c.trk", "a<b&c"}, Case{"/x/plan.v2.trk", "plan.v2"}}) {
        Session s;
        s.filePath = c.filePath;
        EXPECT_EQ(guideProjectName(s), c.name) << c.filePath;
    }
}

} // namespace
} // namespace pellorin
