#include "storage/TrackFile.h"

#include "storage/StorageTestSupport.h"
#include "support/TestState.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// The bars as start-up sets them for a maximum width of 1000.
void startupBars(State& s) {
    s.session.view.hMov = {-500, 500, 0, 16, 320};
    s.session.view.vMov = {-500, 500, 0, 16, 320};
}

void setCodes(State& s, int track, const std::vector<std::string>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        s.document.code(track, static_cast<int>(i)) = codes[i];
    }
    s.document.trackLast[static_cast<std::size_t>(track)] =
        static_cast<std::int16_t>(static_cast<int>(codes.size()) - 1);
}

// The layout of the second golden file: view off the origin, two room points,
// an unknown code, an empty middle track.
std::unique_ptr<State> viewAndRoomState() {
    auto s = makeState();
    ViewState& v = s->session.view;
    v.hMov = {-500, 500, 20, 16, 400};
    v.vMov = {-550, 450, -50, 16, 400};
    v.viewCentreX = 20.0F;
    v.viewCentreY = 50.0F;
    v.setWindowFromCentre(20.0F, 50.0F, 400.0F);
    Document& d = s->document;
    d.room.roomPointCount = 2.0F;
    d.room.roomPoints[1] = {150, -20, 1};
    d.room.roomPoints[2] = {-120, 0, 0};
    d.room.roomAngle = 0.5F;
    d.startX = {-10.0F, 15.5F, -15.5F};
    d.startY = {20.5F, 0.0F, -3.0F};
    d.startAngle = {1.5707964F, 0.0F, 0.0F};
    setCodes(*s, 0, {"C160", "C151L", "X999"});
    setCodes(*s, 2, {"N10105R"});
    return s;
}

TrackFileData parsed(const std::string& text) {
    const TrackFileParse p = parseTrackFile(text, "t.trk");
    EXPECT_TRUE(p.data.has_value()) << p.error;
    return p.data.value_or(TrackFileData{});
}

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
        EXPECT_NEAR(a.document.startAngle[ti], b.document.startAngle[ti], 1e-6);
    }
}

} // namespace

TEST(TrackFileLayout, EmptyProjectMatchesTheGoldenFile) {
    auto s = makeState();
    startupBars(*s);
    EXPECT_EQ(textOf(*s), readBytes(dataFile("empty-project.trk")));

    const TrackFileData data = parsed(readBytes(dataFile("empty-project.trk")));
    for (const TrackFileTrack& track : data.tracks) {
        EXPECT_TRUE(track.codes.empty());
    }
    EXPECT_EQ(data.room.roomPointCount, 0.0F);
    EXPECT_FLOAT_EQ(data.tracks[1].startX, 15.5F);
}

TEST(TrackFileLayout, ViewRoomAndCodesMatchTheGoldenFile) {
    // Room point columns, the count " 2 ", centre y 50 stored as -50 on line 5.
    auto s = viewAndRoomState();
    EXPECT_EQ(textOf(*s), readBytes(dataFile("view-and-room.trk")));
}

TEST(TrackFileLayout, LoadAppliesViewBarsRoomAndTracks) {
    auto s = makeState();
    addPieces(*s, {"C160", "C160"});
    s->session.selection.trackCursor[0] = 1;
    s->session.filePath = "/old/old.trk";
    applyTrackFile(*s, parsed(readBytes(dataFile("view-and-room.trk"))),
                   "/plans/view-and-room.trk");

    const ViewState& v = s->session.view;
    EXPECT_EQ(v.vMov.value, -50);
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
             view.setWindowFromCentre(-31000.0F, -32767.0F, 0.25F);
             Room& room = s.document.room;
             room.roomPointCount = 20.0F;
             for (std::size_t i = 1; i <= 20; ++i) {
                 const auto v = static_cast<std::int16_t>(i * 1000);
                 room.roomPoints[i] = {static_cast<std::int16_t>(-v), v,
                                       static_cast<std::int16_t>(i % 2)};
             }
             room.roomPoints[20] = {-32768, 32767, 1};
             room.roomAngle = -0.19634955F;
             s.document.startX = {-1234.5F, 0.001F, -0.25F};
             s.document.startY = {-7.75F, 1e-6F, 3e30F};
             s.document.startAngle = {6.2831855F, 3.1415927F, 0.0F};
             std::vector<std::string> codes;
             for (int i = 0; i < maxElements; ++i) {
                 codes.push_back(i % 3 == 0 ? "C160" : (i % 3 == 1 ? "N10105L" : "C9999Z"));
             }
             setCodes(s, 1, codes);
             setCodes(s, 2, {"unknown piece", "C151R", "[Track"});
             s.document.trackLast[2] = 1; // the last would read as a header
         }},
    };
    for (const auto& [name, build] : layouts) {
        SCOPED_TRACE(name);
        auto original = makeState();
        build(*original);
        const std::string text = textOf(*original);
        auto loaded = makeState();
        applyTrackFile(*loaded, parsed(text), "/x/a.trk");
        expectSameStoredLayout(*original, *loaded);
        EXPECT_EQ(textOf(*loaded), text); // a second save writes the same file
    }
}

TEST(TrackFileLayout, WidenedBarStillGivesALoadableFile) {
    // A reset widens a bar whose range leaves out 0; the file keeps one width.
    auto s = makeState();
    s->session.view.hMov = {32000, 32767, 32767, 1, 1};
    s->session.view.vMov = {-32768, 0, -32768, 1, 1};
    const TrackFileParse p = parseTrackFile(textOf(*s), "w.trk");
    ASSERT_TRUE(p.data) << p.error;
    EXPECT_EQ(p.data->hMov.maximum, 32767);
    EXPECT_EQ(p.data->hMov.value, 32767);
    EXPECT_EQ(p.data->vMov.minimum, -32768);
}

TEST(TrackFileLayout, ReadsLfLinesAndWindowsCodesAndAMissingLastLineEnd) {
    const std::string text =
        "[Settings]\n0\n0\n0\n0\n320\n500\n[Room]\n 0 \n0\n[Track 0]\n0\n0\n0\n"
        "C160\nSp\xE9"
        "cial\n[Track 1]\n0\n0\n0\n[Track 2]\n0\n0\n0\nC151L";
    const TrackFileData data = parsed(text);
    EXPECT_EQ(data.tracks[0].codes, (std::vector<std::string>{"C160", "Sp\u00e9cial"}));
    EXPECT_EQ(data.tracks[2].codes, (std::vector<std::string>{"C151L"}));
}

TEST(TrackFileLayout, ReadsCrOnlyLineEndsAsOtherLineEnds) {
    const std::string golden = readBytes(dataFile("view-and-room.trk"));
    std::string crOnly = golden;
    for (auto at = crOnly.find("\r\n"); at != std::string::npos; at = crOnly.find("\r\n", at)) {
        crOnly.erase(at + 1, 1);
    }
    ASSERT_EQ(crOnly.find('\n'), std::string::npos);
    const TrackFileData fromCr = parsed(crOnly);
    const TrackFileData fromCrlf = parsed(golden);
    EXPECT_EQ(fromCr.windowWidth, fromCrlf.windowWidth);
    EXPECT_EQ(fromCr.room.roomPoints, fromCrlf.room.roomPoints);
    for (std::size_t t = 0; t < fromCr.tracks.size(); ++t) {
        EXPECT_EQ(fromCr.tracks[t].codes, fromCrlf.tracks[t].codes) << t;
    }
}

TEST(TrackFileRefusal, NamesTheFileTheLineAndTheProblem) {
    const std::string golden = readBytes(dataFile("view-and-room.trk"));
    const auto lines = [](std::initializer_list<std::string> l) {
        std::string s;
        for (const std::string& line : l) {
            s += line + "\r\n";
        }
        return s;
    };
    const std::string head = lines({"[Settings]", "0", "0", "0", "0", "320", "500", "[Room]"});
    const std::string emptyTracks =
        lines({"[Track 0]", "0", "0", "0", "[Track 1]", "0", "0", "0", "[Track 2]", "0", "0", "0"});
    std::string fullTrack = lines({"[Track 0]", "0", "0", "0"});
    for (int i = 0; i < 502; ++i) {
        fullTrack += "C160\r\n";
    }
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty file", "", "t.trk, line 1: the file ends before the first line"},
        {"ends in the view", lines({"[Settings]", "0", "0", "0", "0"}),
         "t.trk, line 6: the file ends before the window width"},
        {"ends before a track", head + lines({" 0 ", "0", "[Track 0]", "0", "0", "0"}),
         "t.trk, line 15: the file ends before the start x of Track 2"},
        {"ends among room points", head + lines({" 3 ", "         1         1    1"}),
         "t.trk, line 11: the file ends before the room point 2"},
        {"21 room points", head + lines({" 21 "}), "t.trk, line 9: more than 20 room points"},
        {"fractional count", head + lines({" 2.5 "}),
         "t.trk, line 9: the room point count is not a whole number from 0 to 20"},
        {"negative count", head + lines({" -1 "}),
         "t.trk, line 9: the room point count is not a whole number from 0 to 20"},
        {"502 pieces", head + lines({" 0 ", "0"}) + fullTrack,
         "t.trk, line 516: more than 501 pieces in Track 1"},
        {"negative window", lines({"[Settings]", "0", "0", "0", "0", "-1e21", "500"}),
         "t.trk, line 6: the window width is not above zero"},
        {"no window", lines({"[Settings]", "0", "0", "0", "0", "0", "500"}),
         "t.trk, line 6: the window width is not above zero"},
        {"infinite window", lines({"[Settings]", "0", "0", "0", "0", "1E99", "500"}),
         "t.trk, line 6: window width is out of range"},
        {"word for a number", lines({"[Settings]", "0", "0", "0", "0", "wide"}),
         "t.trk, line 6: window width is not a number"},
        {"empty number line", lines({"[Settings]", ""}),
         "t.trk, line 2: x of the defined centre is not a number"},
        {"centre beyond a bar", lines({"[Settings]", "0", "0", "40000"}),
         "t.trk, line 4: x of the window centre lies outside -32768 to 32767"},
        {"vertical value", lines({"[Settings]", "0", "0", "0", "-32769"}),
         "t.trk, line 5: y of the window centre lies outside -32768 to 32767"},
        {"range beyond a bar", lines({"[Settings]", "32000", "0", "0", "0", "320", "1000"}),
         "t.trk, line 2: the horizontal scroll range lies outside -32768 to 32767"},
        {"vertical range", lines({"[Settings]", "0", "-32000", "0", "0", "320", "1000"}),
         "t.trk, line 3: the vertical scroll range lies outside -32768 to 32767"},
        {"infinite double", lines({"[Settings]", "1E999"}),
         "t.trk, line 2: x of the defined centre is out of range"},
        {"beyond float range", head + lines({" 0 ", "0"}) + lines({"[Track 0]", "1E39"}),
         "t.trk, line 12: start x of Track 1 is out of range"},
        {"room point field", head + lines({" 1 ", "       abc         0    0"}),
         "t.trk, line 10: x (columns 1-10) of room point 1 is not a number"},
        {"short room point line", head + lines({" 1 ", "        10"}),
         "t.trk, line 10: y (columns 11-20) of room point 1 is not a number"},
        {"room point value", head + lines({" 1 ", "        10     40000    1"}),
         "t.trk, line 10: y (columns 11-20) of room point 1 lies outside -32768 to 32767"},
        {"NUL byte", golden.substr(0, 15) + std::string(1, '\0') + golden.substr(15),
         "t.trk, line 3: not a text file"},
    };
    for (const Case& c : cases) {
        const TrackFileParse p = parseTrackFile(c.text, "t.trk");
        EXPECT_FALSE(p.data.has_value()) << c.name;
        EXPECT_EQ(p.error, c.message) << c.name;
    }
}
