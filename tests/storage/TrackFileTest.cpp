// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/TrackFile.h"

#include "storage/FileAccess.h"
#include "storage/StorageTestSupport.h"
#include "storage/TextCodec.h"
#include "storage/TrackFileSamples.h"
#include "support/TestState.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Checks track files in both directions: what a state is written as, and what a text is read back
// as. The layout tests turn a state into text with textOf and compare it with stored golden files,
// or parse text and look at the resulting data. The refusal tests expect a message instead of
// data, and an existing file left as it was. The text depends on the document and the view alone,
// so a test has to set up just those two.
std::string textOf(const State& s) {
    return trackFileText(s.document, s.session.view);
}

} // namespace

TEST(TrackFileLayout, EmptyProjectMatchesTheGoldenFile) {
    auto s = makeState();
    // The scroll bars go into the text, so they need their start-up ranges for the bytes to match.
    startupBars(*s);
    EXPECT_EQ(textOf(*s), readBytes(dataFile("empty-project.trk")));

    const TrackFileData data = parsed(readBytes(dataFile("empty-project.trk")));
    for (const TrackFileTrack& track : data.tracks) {
        EXPECT_TRUE(track.codes.empty());
    }
    EXPECT_EQ(data.room.roomPointCount, 0.0F);
    // A track without pieces still keeps its own start position.
    EXPECT_FLOAT_EQ(data.tracks[1].startX, 15.5F);
}

TEST(TrackFileLayout, ViewRoomAndCodesMatchTheGoldenFile) {
    // Room point columns, the count " 2 ", centre y 50 stored as -50 on line 5.
    auto s = viewAndRoomState();
    EXPECT_EQ(textOf(*s), readBytes(dataFile("view-and-room.trk")));
}

TEST(TrackFileLayout, WidenedBarStillGivesALoadableFile) {
    // A reset widens a bar whose range leaves out 0; the file keeps one width.
    auto s = makeState();
    // The two bars touch both ends of the 16-bit range and differ in width, 767 against 32768, so
    // the single stored width cannot fit both exactly. The text must still parse, with the outer
    // ends and the position kept.
    s->session.view.hMov = {32000, 32767, 32767, 1, 1};
    s->session.view.vMov = {-32768, 0, -32768, 1, 1};
    const TrackFileParse p = parseTrackFile(textOf(*s), "w.trk");
    ASSERT_TRUE(p.data) << p.error;
    EXPECT_EQ(p.data->hMov.maximum, 32767);
    EXPECT_EQ(p.data->hMov.value, 32767);
    EXPECT_EQ(p.data->vMov.minimum, -32768);
}

TEST(TrackFileLayout, ReadsLfLinesAndWindowsCodesAndAMissingLastLineEnd) {
    // After the room heading come the point count and the room angle; after each track heading
    // come start x, start y and angle, then the codes. The literal is split after E9 because the c
    // of the next part is a hex digit and would join the escape.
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
        // Drops the LF and keeps the CR. The search goes on from the same place, so two line ends
        // in a row are both changed.
        crOnly.erase(at + 1, 1);
    }
    // With an LF left over, the comparison below would no longer be about CR alone.
    ASSERT_EQ(crOnly.find('\n'), std::string::npos);
    const TrackFileData fromCr = parsed(crOnly);
    const TrackFileData fromCrlf = parsed(golden);
    EXPECT_EQ(fromCr.windowWidth, fromCrlf.windowWidth);
    EXPECT_EQ(fromCr.room.roomPoints, fromCrlf.room.roomPoints);
    for (std::size_t t = 0; t < fromCr.tracks.size(); ++t) {
        EXPECT_EQ(fromCr.tracks[t].codes, fromCrlf.tracks[t].codes) << t;
    }
}

// A file is written only when it can be loaded again: a code of 8-bit
// characters read from an older file takes twice the bytes as UTF-8.
TEST(TrackFileRefusal, NothingIsWrittenThatCouldNotBeReadBack) {
    TempFolder dir;
    const std::string path = dir.path("long.trk");
    writeBytes(path, "old");
    auto s = makeState();
    // Each E9 byte becomes two bytes in UTF-8, so half the limit plus one ends up above the limit
    // once decoded.
    s->document.code(0, 0) = std::string(maxTextFileBytes / 2 + 1, '\xE9');
    s->document.code(0, 0) = decodeLine(s->document.code(0, 0));
    // trackLast is the index of the last piece, one less than the count, so 0 stands for a single
    // piece.
    s->document.trackLast[0] = 0;
    const FileResult written = writeTrackFile(path, s->document, s->session.view);
    EXPECT_EQ(written.message, "Could not save " + path +
                                   ": the file would be larger than the 16 MB Pellorin reads, so "
                                   "it could not be loaded again");
    // The refusal must come before the old file is touched, or a failed save would destroy the
    // last good copy.
    EXPECT_EQ(readBytes(path), "old");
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
        // The name is used just for the message; the text comes from memory.
        const TrackFileParse p = parseTrackFile(c.text, "t.trk");
        EXPECT_FALSE(p.data.has_value()) << c.name;
        // The whole message is compared, so a change to its wording or to the line counting shows
        // up here.
        EXPECT_EQ(p.error, c.message) << c.name;
    }
}
