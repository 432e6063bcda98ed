// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/CircuitFiles.h"

#include "storage/CircuitFile.h"
#include "storage/StorageTestSupport.h"
#include "storage/TrackFile.h"
#include "support/TestState.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Saves and loads circuits through real files and checks what that does to the document, the view,
// the file path, the working directory and the caption. A successful load or save makes the file's
// full path the session's path and its folder the working directory, while a failure must leave
// the state as it was. The extension picks the format: track files keep the older text form,
// circuit files also hold heights and passes. The helpers here compare whole states through their
// track file text and set up states in which an unwanted change would show.
std::string textOf(const State& s) {
    return trackFileText(s.document, s.session.view);
}

// Runs a test in the given folder, so that relative paths resolve there.
class CurrentFolder {
public:
    // The old folder is read in the initializer, before the body switches away from it.
    explicit CurrentFolder(const std::string& folder) : old_(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(folder));
    }
    // Puts the old folder back even when a failed assertion leaves the test early, so later tests
    // do not inherit the switch.
    ~CurrentFolder() { QDir::setCurrent(old_); }
    // A copy would restore the folder a second time, at the end of its own life.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString old_;
};

// A layout with pieces, a file of its own and a working directory, so that
// a load or save that changes anything shows.
std::unique_ptr<State> editedState() {
    auto s = makeState();
    addPieces(*s, {"C160", "C159"});
    // Marker values that no load or save in these tests would produce, so that any overwrite is
    // noticed.
    s->session.paths.workingDir = "/before/";
    s->session.filePath = "/before/old.trk";
    return s;
}

// Expects the layout and view text to equal the text taken before the operation, and the path and
// folder to be the markers set by editedState.
void expectUnchanged(const State& s, const std::string& text) {
    EXPECT_EQ(textOf(s), text);
    EXPECT_EQ(s.session.paths.workingDir, "/before/");
    EXPECT_EQ(s.session.filePath, "/before/old.trk");
}

} // namespace

TEST(CircuitFiles, SaveThenLoadThroughTheFileSystem) {
    TempFolder dir;
    // The recorded folder differs from the one used below, so a load or save that wrote to the
    // settings would change these bytes.
    const std::string settings = "[Working Directory]\r\n/old/\r\n[Colors]\r\n";
    writeBytes(dir.path("pellorin.ini"), settings);

    auto s = makeState();
    s->session.paths.settingsPath = dir.path("pellorin.ini");
    ASSERT_TRUE(loadCircuit(*s, dataFile("view-and-room.trk"), LoadMessages::Window).ok());
    EXPECT_EQ(s->session.caption(), "Pellorin - view-and-room");
    EXPECT_EQ(s->document.room.roomPointCount, 2.0F);

    const FileResult saved = saveCircuit(*s, dir.path("oval.trk"));
    EXPECT_TRUE(saved.ok()) << saved.message;
    // Loading and saving again reproduces the original file byte for byte, not just its meaning.
    EXPECT_EQ(readBytes(dir.path("oval.trk")), readBytes(dataFile("view-and-room.trk")));
    EXPECT_EQ(s->session.paths.workingDir, dir.root());
    EXPECT_EQ(s->session.filePath, dir.path("oval.trk"));
    EXPECT_EQ(s->session.caption(), "Pellorin - oval");
    EXPECT_EQ(s->session.fileTitle(), "oval");

    // A second, fresh state takes the file in, so nothing can be left over from the state that
    // saved it.
    auto loaded = makeState();
    loaded->session.paths.settingsPath = dir.path("pellorin.ini");
    EXPECT_TRUE(loadCircuit(*loaded, dir.path("oval.trk"), LoadMessages::CommandLine).ok());
    EXPECT_EQ(textOf(*loaded), textOf(*s));
    EXPECT_EQ(loaded->session.caption(), "Pellorin - oval");
    EXPECT_EQ(loaded->session.paths.workingDir, dir.root());

    // Recording the folder is the window's own step, never the load's or the save's.
    EXPECT_EQ(readBytes(dir.path("pellorin.ini")), settings);
}

TEST(CircuitFiles, RelativePathsBecomeTheFullPathOfTheFile) {
    TempFolder dir;
    // Declared after dir and therefore destroyed first, so the process has left the folder before
    // the destructor of dir runs.
    const CurrentFolder here(dir.root());
    auto s = makeState();
    addPieces(*s, {"C160"});
    ASSERT_TRUE(saveCircuit(*s, "plan.trk").ok());
    // The session must hold the full path, because a relative one would point elsewhere once the
    // current folder changes.
    EXPECT_EQ(s->session.filePath, dir.path("plan.trk"));
    EXPECT_EQ(s->session.paths.workingDir, dir.root());

    // The two ways of naming a file differ only in messages, so both must end with the same full
    // path.
    for (const LoadMessages names : {LoadMessages::Window, LoadMessages::CommandLine}) {
        auto loaded = makeState();
        ASSERT_TRUE(loadCircuit(*loaded, "plan.trk", names).ok());
        EXPECT_EQ(loaded->session.filePath, dir.path("plan.trk"));
        EXPECT_EQ(codesOf(*loaded, 0), std::vector<std::string>{"C160"});
    }
}

TEST(CircuitFiles, ARefusedLoadNamesTheFileAsEachCallerDoesAndChangesNothing) {
    TempFolder dir;
    std::string bad = readBytes(dataFile("view-and-room.trk"));
    // Puts 25 where the file had a count of 2 room points, above the limit of 20. The replacement
    // is as long as the original, so the rest of the text keeps its place.
    bad.replace(bad.find(" 2 "), 3, " 25");
    writeBytes(dir.path("oval.trk"), bad);
    // A folder with a track file's name exists but cannot be read as a file, which gives a
    // different system message from a missing one.
    QDir().mkpath(QString::fromStdString(dir.path("folder.trk")));
    const CurrentFolder here(dir.root());

    struct Case {
        const char* path;
        LoadMessages names;
        std::string message;
    };
    // For a file that cannot be opened, the window shows the full path and the command line shows
    // the path as it was typed. For a file with wrong contents, the window shows the file name
    // with its line number.
    const Case cases[] = {
        {"oval.trk", LoadMessages::Window, "oval.trk, line 9: more than 20 room points"},
        {"./oval.trk", LoadMessages::CommandLine, "./oval.trk, line 9: more than 20 room points"},
        {"none.trk", LoadMessages::Window,
         "Could not open " + dir.path("none.trk") + ": No such file or directory"},
        {"none.trk", LoadMessages::CommandLine,
         "Could not open none.trk: No such file or directory"},
        {"folder.trk", LoadMessages::Window,
         "Could not open " + dir.path("folder.trk") + ": Is a directory"},
        // The command line opens the path as given, where ".." follows a missing folder.
        {"gone/../oval.trk", LoadMessages::CommandLine,
         "Could not open gone/../oval.trk: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each refused load gets its own edited state, so a change made by one case cannot hide in
        // the next.
        auto s = editedState();
        const std::string before = textOf(*s);
        EXPECT_EQ(loadCircuit(*s, c.path, c.names).message, c.message);
        expectUnchanged(*s, before);
    }
}

TEST(CircuitFiles, AFailedSaveChangesNothingAndKeepsTheOldFile) {
    TempFolder dir;
    auto s = editedState();
    const std::string before = textOf(*s);
    const std::string missingFolder = dir.path("no-such-folder/oval.trk");
    const FileResult noFolder = saveCircuit(*s, missingFolder);
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the message and leaves the system's reason after it open.
    EXPECT_EQ(noFolder.message.rfind("Could not save " + missingFolder + ": ", 0), 0U)
        << noFolder.message;

    const std::string old = "an older circuit\r\n";
    writeBytes(dir.path("oval.trk"), old);
    {
        // The limit lasts only for this block, so the checks after it run without it.
        FileSizeLimit full(64);
        const FileResult diskFull = saveCircuit(*s, dir.path("oval.trk"));
        EXPECT_EQ(diskFull.message.rfind("Could not save " + dir.path("oval.trk") + ": ", 0), 0U)
            << diskFull.message;
    }
    EXPECT_EQ(readBytes(dir.path("oval.trk")), old);
    // A single entry means that the failed save left no partial or temporary file beside the old
    // one.
    EXPECT_EQ(QDir(QString::fromStdString(dir.root())).entryList(QDir::Files).size(), 1);
    expectUnchanged(*s, before);
}

TEST(CircuitFiles, TheCaptionAndTheProposedNameFollowTheFile) {
    struct Case {
        const char* path;
        const char* title;
    };
    // Only a last .trk is dropped: my.oval.trk keeps its first dot. A name that is nothing but
    // .trk stays whole, since its title would otherwise be empty, and a dot in the folder plays no
    // part.
    const Case cases[] = {{"/home/ann/oval.trk", "oval"},
                          {"/home/ann/oval", "oval"},
                          {"/p/ab", "ab"},
                          {"/p/my.oval.trk", "my.oval"},
                          {"/p/.trk", ".trk"},
                          {"/p/\u00d6l.trk", "\u00d6l"},
                          {"/p.d/figure eight", "figure eight"}};
    // A session without a file has an empty title, and its caption speaks of a new project.
    Session session;
    EXPECT_EQ(session.fileTitle(), "");
    EXPECT_EQ(session.caption(), "Pellorin - new project");
    for (const Case& c : cases) {
        session.filePath = c.path;
        EXPECT_EQ(session.fileTitle(), c.title) << c.path;
        EXPECT_EQ(session.caption(), std::string("Pellorin - ") + c.title) << c.path;
    }
    // The folder keeps its final slash, so folder and title join to the full path again. The title
    // here keeps its extension, unlike the session's file title.
    EXPECT_EQ(splitPath("/home/ann/oval.trk").folder, "/home/ann/");
    EXPECT_EQ(splitPath("/home/ann/oval.trk").title, "oval.trk");
}

namespace {

// One circuit to send through a file. The name becomes part of the test's name, so it may hold
// only letters and digits, and build fills a fresh state in place.
struct RoundTripCase {
    const char* name;
    std::function<void(State&)> build;
};

class CircuitFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

} // namespace

// Saved as a circuit file and loaded again, a circuit comes back exactly:
// the document to the bit, and the view it was shown in.
TEST_P(CircuitFileRoundTrip, LoadingGivesBackWhatWasSaved) {
    TempFolder dir;
    auto s = makeState();
    GetParam().build(*s);
    // The extension selects the circuit format; a track file would lose the heights and passes
    // that some cases set.
    const std::string path = dir.path("c.pellorin");
    ASSERT_TRUE(saveCircuit(*s, path).ok());
    auto loaded = makeState();
    ASSERT_TRUE(loadCircuit(*loaded, path, LoadMessages::Window).ok());
    // Comparing the whole document also covers fields that no case sets, so a stray change on
    // loading shows as well.
    EXPECT_EQ(loaded->document, s->document);
    // The view is compared field by field: both scroll ranges, the top left corner and the width
    // of the visible part.
    EXPECT_EQ(loaded->session.view.hMov, s->session.view.hMov);
    EXPECT_EQ(loaded->session.view.vMov, s->session.view.vMov);
    EXPECT_EQ(loaded->session.view.viewLeft, s->session.view.viewLeft);
    EXPECT_EQ(loaded->session.view.viewTop, s->session.view.viewTop);
    EXPECT_EQ(loaded->session.view.width(), s->session.view.width());
    EXPECT_EQ(loaded->session.filePath, path);
}

INSTANTIATE_TEST_SUITE_P(
    CircuitFiles, CircuitFileRoundTrip,
    ::testing::Values(RoundTripCase{"EmptyProject", [](State&) {}},
                      RoundTripCase{"HeightsStartsRoomAndView",
                                    [](State& s) {
                                        // X999 stands among known pieces to show that a code is
                                        // stored as text, whether or not the catalogue has it.
                                        addPieces(s, {"C160", "C151L", "X999", "C160"});
                                        // Neither 0.1 nor a third has an exact binary form, so
                                        // they come back to the bit only if enough digits are
                                        // written.
                                        s.document.startHeight[0] = 0.1F;
                                        s.document.setHeight(0, 0, 1.0F / 3.0F);
                                        s.document.setHeight(0, 2, 1000.0F);
                                        // Too small for plain notation in the compact form, and
                                        // negative, so the sign and the exponent must both
                                        // survive.
                                        s.document.startX[2] = -1.0e-7F;
                                        s.document.startAngle[1] = 3.1415927F;
                                        s.document.room.roomPointCount = 2.0F;
                                        // The coordinates take both ends of the 16-bit range. The
                                        // points in use start at index 1, so a count of 2 covers
                                        // indexes 1 and 2.
                                        s.document.room.roomPoints[1] = {-32768, 32767, 1};
                                        s.document.room.roomPoints[2] = {150, -20, 0};
                                        s.document.room.roomAngle = 0.19634955F;
                                        s.session.view.hMov = {-300, 300, -12, 1, 1};
                                        s.session.view.vMov = {-300, 300, 40, 1, 1};
                                        s.session.view.viewCentreX = -12.5F;
                                        s.session.view.viewCentreY = -40.0F;
                                        // Sets the visible part from its centre and a width of
                                        // 123.25, which the corner and width checks after loading
                                        // depend on.
                                        s.session.view.setWindowFromCentre(-12.5F, -40.0F, 123.25F);
                                    }},
                      RoundTripCase{"CrossingsAndPasses",
                                    [](State& s) {
                                        addPieces(s, {"C160", "C160", "C160"});
                                        // Links 2 and -2 share a number with opposite signs and so
                                        // belong together: the first marks a crossing, the second
                                        // a pass over it.
                                        s.document.setLink(0, 0, 2);
                                        s.document.setLink(0, 2, -2);
                                        // New pieces go to the active track, so track 1 must be
                                        // chosen before it is filled.
                                        selectTrack(s.session.selection, 1);
                                        addPieces(s, {"C160", "C160"});
                                        s.document.setLink(1, 0, 7);
                                        s.document.setLink(1, 1,
                                                           -9); // passes over no crossing: kept
                                    }},
                      RoundTripCase{"FullTracks",
                                    [](State& s) {
                                        for (int t = 0; t < trackCount; ++t) {
                                            selectTrack(s.session.selection, t);
                                            // Fills each track to its limit, so the last index,
                                            // 500, must also make the trip.
                                            for (int i = 0; i < maxElements; ++i) {
                                                addPiece(s.document, s.session.selection, "C151R");
                                                // Sevenths rarely have an exact binary form, so
                                                // nearly every element carries a height that needs
                                                // all its digits: the last one is 500 / 7, about
                                                // 71.42857.
                                                s.document.setHeight(t, i,
                                                                     static_cast<float>(i) / 7.0F);
                                            }
                                        }
                                    }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

// A circuit without heights or passes is still saved as the track file it
// always was, byte for byte; one that has them keeps them only in a circuit
// file, and a track file of it keeps the rest.
TEST(CircuitFiles, ATrackFileIsWrittenAsBeforeAndLosesOnlyTheHeights) {
    TempFolder dir;
    auto s = makeState();
    addPieces(*s, {"C160", "C151L"});
    ASSERT_TRUE(saveCircuit(*s, dir.path("flat.trk")).ok());
    // The file holds exactly the track file text, with nothing added for a circuit that has no
    // heights.
    EXPECT_EQ(readBytes(dir.path("flat.trk")), textOf(*s));
    s->document.setHeight(0, 1, 5.0F);
    // The loss is described from the document alone, before any file is written.
    EXPECT_EQ(trackFileLosesText(s->document), "a track file keeps no heights");
    // The upper-case extension still selects the track format, and the save succeeds although the
    // height is left out.
    ASSERT_TRUE(saveCircuit(*s, dir.path("raised.TRK")).ok());
    EXPECT_EQ(readBytes(dir.path("raised.TRK")), textOf(*s));
    ASSERT_TRUE(saveCircuit(*s, dir.path("raised.PELLORIN")).ok());
    // The format is recognised from the contents, which shows that the upper-case extension
    // selected the circuit format here.
    EXPECT_TRUE(isCircuitFileText(readBytes(dir.path("raised.PELLORIN"))));
}
