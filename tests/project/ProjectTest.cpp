// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/Project.h"

#include "driving/OverlapCheck.h"
#include "layout/TrackEditing.h"
#include "layout/TrackLaying.h"
#include "storage/CircuitFile.h"
#include "storage/SettingsFile.h"
#include "storage/TrackFile.h"
#include "support/TestState.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <bit>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// All the document holds, heights included.
std::string fileText(const State& s) {
    // The view goes into the text along with the document, so two equal texts mean that both would
    // be saved alike.
    return circuitFileText(s.document, s.session.view);
}

// A started state with a little of everything: two tracks, one of them
// climbing, a cursor, a room.
std::unique_ptr<State> sampleState() {
    // The test cases below count on the exact pieces, tracks and selection set up here; a change
    // here changes the step names they expect.
    auto s = makeState();
    addPieces(*s, {"C160", "C151L", "C151L", "C8007", "C160"});
    // Index -1 is the place before the first element. It gets height 0, and each of the five
    // elements one more, up to 5 for element 4.
    for (int i = -1; i <= 4; ++i) {
        s->document.setHeight(0, i, static_cast<float>(i + 1));
    }
    // Pieces go to the selected track, so the second track is selected before they are added and
    // the first one again afterwards.
    selectTrack(s->session.selection, 1);
    addPieces(*s, {"N10102", "N10105R"});
    selectTrack(s->session.selection, 0);
    // Element 2 of the first track is the second C151L: the piece that the cases for delete,
    // modify and height work on.
    selectElement(s->document, s->session.selection, 2);
    s->document.room.roomPointCount = 2.0F;
    // Room points are stored from index 1, so a count of 2 uses the entries 1 and 2.
    s->document.room.roomPoints[1] = {0, 0, 1};
    s->document.room.roomPoints[2] = {100, 50, 1};
    return s;
}

// One command with what it should be called in the history.
struct CommandCase {
    const char* name;
    const char* undoText; // the step's name
    std::function<void(Project&)> run;
    // Does nothing unless a case gives its own. It must not add a step, because the test counts
    // exactly one after the command.
    std::function<void(Project&)> choose = [](Project&) {}; // the selection it runs on
};

class EveryCommand : public ::testing::TestWithParam<CommandCase> {};

} // namespace

// Each command is one step that undo takes back to the byte and redo
// repeats to the byte, with the selection of either side.
TEST_P(EveryCommand, UndoAndRedoRestoreTheFileAndTheSelection) {
    // The project takes over the contents of the state; from here on the state can only be read
    // through state() and changed through the project's commands.
    Project p(std::move(*sampleState()));
    // The same pointer is read before and after undo and redo, so the project has to change its
    // state in place.
    const State* s = &p.state();
    p.started();
    // Runs before the copies below are taken, so the selection it makes belongs to the side that
    // undo must return to.
    GetParam().choose(p);
    const std::string before = fileText(*s);
    const Selection selectionBefore = s->session.selection;

    GetParam().run(p);
    ASSERT_EQ(p.historySize(), 1);
    EXPECT_EQ(p.undoText().toStdString(), GetParam().undoText);
    EXPECT_TRUE(p.dataChanged());
    const std::string after = fileText(*s);
    const Document documentAfter = s->document;
    const Selection selectionAfter = s->session.selection;
    // A command that changed nothing would pass the undo checks without showing anything, so the
    // test stops here.
    ASSERT_NE(after, before);

    p.undo();
    EXPECT_EQ(fileText(*s), before);
    EXPECT_EQ(s->session.selection, selectionBefore);
    // Nothing was saved in this test: the state at started() counts as the unchanged one.
    EXPECT_FALSE(p.dataChanged());

    p.redo();
    EXPECT_EQ(fileText(*s), after);
    // The document is compared besides its text, so that a difference the file format would not
    // show is found too.
    EXPECT_EQ(s->document, documentAfter);
    EXPECT_EQ(s->session.selection, selectionAfter);
    EXPECT_TRUE(p.dataChanged());
}

// Step names count tracks from 1 while the calls count from 0, so selectTrack(1) gives "Track 2".
// With all tracks selected, a move is named for all tracks and a turn for the room. The last
// argument makes the case name part of the test name, so names must be unique and contain no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Project, EveryCommand,
    ::testing::Values(
        CommandCase{"Add", "Add C160", [](Project& p) { p.addPiece("C160"); }},
        CommandCase{"Insert", "Insert C157", [](Project& p) { p.addPiece("C157"); },
                    [](Project& p) { p.toggleInsert(); }},
        CommandCase{"AddPieces", "Add C160, C151R",
                    [](Project& p) {
                        // Insert mode is on in this case too, yet the step is called Add and not
                        // Insert: a sequence goes to the end of the track.
                        p.addPieces({"C160", "C151R"});
                    },
                    [](Project& p) { p.toggleInsert(); }},
        CommandCase{"Delete", "Delete C151L", [](Project& p) { p.deleteElement(); }},
        CommandCase{"Modify", "Modify to C8010",
                    [](Project& p) { p.modifyTrack(p.state().catalogue.find("C8010L")); }},
        CommandCase{"Height", "Height of Track 1 Element 2",
                    [](Project& p) { p.setHeights(2, 2, 3.0F, 12.0F); }},
        CommandCase{"Ramp", "Ramp Track 1 Elements 0-4",
                    [](Project& p) { p.setHeights(0, 4, 0.0F, 0.0F); }},
        CommandCase{"Mirror", "Mirror Track 1", [](Project& p) { p.mirrorTrack(); }},
        CommandCase{"Invert", "Invert Track 1", [](Project& p) { p.invertTrack(); }},
        CommandCase{"MoveTrack", "Move Track 2", [](Project& p) { p.moveTrack(Move::UpLeft); },
                    [](Project& p) { p.selectTrack(1); }},
        CommandCase{"MoveAll", "Move All Tracks", [](Project& p) { p.moveTrack(Move::Down); },
                    [](Project& p) { p.selectAll(); }},
        CommandCase{"RotateTrack", "Rotate Track 2", [](Project& p) { p.rotateLeft(); },
                    [](Project& p) { p.selectTrack(1); }},
        CommandCase{"RotateRoom", "Rotate Room", [](Project& p) { p.rotateRight(); },
                    [](Project& p) { p.selectAll(); }},
        CommandCase{"EditRoom", "Edit Room",
                    [](Project& p) {
                        // The room is changed as a copy and handed over whole, since the project
                        // gives out its state for reading only. The third point needs the higher
                        // count to be part of the room.
                        Room r = p.state().document.room;
                        r.roomPointCount = 3.0F;
                        r.roomPoints[3] = {-40, 80, 0};
                        p.setRoom(r);
                    }}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

namespace {

// The overlaps and their marks the project keeps are those of the whole
// layout checked afresh, the cut included.
void expectFreshOverlaps(const Project& p, const std::string& when) {
    const State& s = p.state();
    // Built anew from the catalogue and the document, so nothing the project has kept can leak
    // into the expected result.
    const OutlineIndex whole(s.catalogue, s.document);
    const OverlapReport fresh = whole.overlapping(mostOverlaps);
    EXPECT_EQ(p.overlaps().overlaps, fresh.overlaps) << when;
    EXPECT_EQ(p.overlaps().truncated, fresh.truncated) << when;
    // Flattens the outlines into one list of numbers, which can be compared in a single step and
    // in order.
    const auto corners = [](const std::vector<PieceOutline>& marks) {
        std::vector<double> all;
        for (const PieceOutline& o : marks) {
            for (const OutlineQuad& q : o.parts) {
                for (const OutlinePoint& c : q) {
                    all.insert(all.end(), {c.x, c.y});
                }
            }
            // Without a mark between them, the same corners split differently among the outlines
            // would look equal, such as two parts and one against one part and two. The value lies
            // far beyond any coordinate of a layout.
            all.push_back(-1.0e300); // where one ends
        }
        return all;
    };
    EXPECT_EQ(corners(p.overlapOutlines()), corners(whole.outlinesOf(fresh))) << when;
}

} // namespace

// The overlaps and the track walks the project keeps for the window are
// those of the document as it is, through edits, undo and redo.
TEST(Project, KeptOverlapsAndWalksFollowTheDocument) {
    Project p(std::move(*sampleState()));
    p.started();
    const State& s = p.state();
    // Compares everything kept with a fresh calculation. It is called after each single change, so
    // the text passed in tells which change broke it.
    const auto follows = [&](const std::string& when) {
        expectFreshOverlaps(p, when);
        for (int t = 0; t < trackCount; ++t) {
            const LaidTrack fresh = layTrack(s.catalogue, s.document, t);
            // Fetched again on each call, because an edit may have replaced the walk.
            const LaidTrack& kept = p.walk(t);
            ASSERT_EQ(kept.elements.size(), fresh.elements.size()) << when << ", track " << t;
            // Compared exactly and not within a tolerance: the kept walk has to give the same
            // numbers as laying the track anew.
            EXPECT_EQ(kept.end.x, fresh.end.x) << when << ", track " << t;
            EXPECT_EQ(kept.end.angle, fresh.end.angle) << when << ", track " << t;
            EXPECT_EQ(kept.closure.gap, fresh.closure.gap) << when << ", track " << t;
        }
    };
    follows("at the start");
    // Track 2 laid over track 1: every piece overlaps.
    p.selectTrack(1);
    // The start of the first track is used for the second one, so the same first pieces lie on top
    // of each other.
    const Document& d = s.document;
    ASSERT_TRUE(p.replaceTrack({"C160", "C151L", "C151L"},
                               Pose{d.startX[0], d.startY[0], d.startAngle[0]}));
    // Without any overlap the comparisons that follow would only compare empty lists.
    ASSERT_FALSE(p.overlaps().overlaps.empty());
    follows("laid over track 1");
    p.moveTrack(Move::Up);
    follows("moved");
    p.deleteElement();
    follows("an element deleted");
    p.selectTrack(0);
    p.addPiece("C8206");
    follows("a piece added to track 1");
    // Four steps were made above: the replaced track, the move, the deleted element and the added
    // piece. Four undos therefore reach the start, and the four redos below the end.
    for (int k = 0; k < 4; ++k) {
        p.undo();
        follows("undo " + std::to_string(k + 1));
    }
    for (int k = 0; k < 4; ++k) {
        p.redo();
        follows("redo " + std::to_string(k + 1));
    }
}

// Past the cut of the overlap check the pairs it names depend on the order
// the whole check meets them in: the kept check gives the same, whether one
// track alone or only all of them together have more pairs than the cut.
TEST(Project, KeptOverlapsPastTheCutAreThoseOfTheWholeCheck) {
    // Eight curves make one lap, so a track has 48 pieces with 6 laps and 160 with 20. With 6 only
    // all the tracks together pass the cut; with 20 a single track does so alone.
    for (const int laps : {6, 20}) {
        Project p(std::move(*makeState()));
        p.started();
        // Every track winds round the same circle of eight curves.
        std::vector<std::string> circle;
        for (int i = 0; i < 8 * laps; ++i) {
            circle.emplace_back("C151L");
        }
        for (int t = 0; t < trackCount; ++t) {
            // The last track stays selected after this loop, and the moves below act on it.
            p.selectTrack(t);
            ASSERT_TRUE(p.replaceTrack(circle, Pose{0.0F, 0.0F, 0.0F}));
        }
        const State& s = p.state();
        // Makes sure that the cut is really passed; otherwise this test would check the same as
        // the one before.
        ASSERT_TRUE(findOverlaps(s.catalogue, s.document).truncated);
        // A document with the first track only. Its codes and length are copied; the start can
        // stay as it is in a new document, because the track was laid from zero.
        Document alone;
        alone.trackCode[0] = s.document.trackCode[0];
        alone.trackLast[0] = s.document.trackLast[0];
        // Expects no cut for a single track at 6 laps and a cut at 20, which are the two
        // situations the test is about.
        ASSERT_EQ(findOverlaps(s.catalogue, alone).truncated, laps > 6);
        const std::string name = std::to_string(laps) + " laps";
        expectFreshOverlaps(p, name);
        p.moveTrack(Move::Right);
        expectFreshOverlaps(p, name + ", track 3 moved");
        // These moves repeat the one above on the same track, so all five become one step of the
        // history.
        for (int k = 0; k < 4; ++k) {
            p.moveTrack(Move::Right);
        }
        expectFreshOverlaps(p, name + ", track 3 moved further");
        p.selectElement(20);
        p.deleteElement();
        expectFreshOverlaps(p, name + ", an element deleted");
        // The first undo brings the deleted element back, the second takes back all five moves at
        // once. The redo below repeats the moves but not the deletion.
        p.undo();
        p.undo();
        expectFreshOverlaps(p, name + ", undone");
        p.redo();
        expectFreshOverlaps(p, name + ", redone");
    }
}

TEST(Project, RefusedCommandsAreNoSteps) {
    Project p(std::move(*sampleState()));
    p.started();
    // With all tracks selected there is no single track to add to, so adding, deleting and
    // mirroring are refused.
    p.selectAll();
    EXPECT_EQ(p.addPiece("C160"), AddResult::NoActiveTrack);
    EXPECT_EQ(p.addPieces({"C160"}), AddResult::NoActiveTrack);
    EXPECT_FALSE(p.deleteElement());
    EXPECT_FALSE(p.mirrorTrack());
    // The sample fills the first two tracks only; the third one is empty.
    p.selectTrack(2);
    EXPECT_FALSE(p.deleteElement()); // nothing current on an empty track
    // A refused command must leave no empty step behind, or undo would appear to do nothing and
    // the project would count as changed.
    EXPECT_EQ(p.historySize(), 0);
    EXPECT_FALSE(p.dataChanged());
}

// A long random session taken back to its start gives the started project
// again; repeated, it gives the same file as before.
TEST(Project, ALongHistoryUndoesToTheStartAndRedoesToTheEnd) {
    Project p(std::move(*makeState()));
    const State* s = &p.state();
    p.started();
    const std::string start = fileText(*s);
    const Document startDocument = s->document;

    static const std::array<const char*, 8> codes{"C160",   "C151L",  "C151R",  "C8007",
                                                  "C8010L", "N10102", "N10110", "C153R"};
    // A fixed seed repeats the same session on each run. The standard does not fix how the
    // distribution draws its numbers, so another standard library may give another session.
    std::mt19937 rng(2024);
    // Gives a number from 0 to n - 1, which fits array indexes and case labels directly.
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 3000; ++i) {
        // Four of the twelve numbers add a piece and only one deletes, so the tracks grow over the
        // session.
        switch (pick(12)) {
        case 0:
        case 1:
        case 2:
        case 3:
            p.addPiece(codes[static_cast<std::size_t>(pick(8))]);
            break;
        case 4:
            p.deleteElement();
            break;
        case 5:
            p.toggleInsert();
            break;
        case 6:
            p.selectTrack(pick(3));
            break;
        case 7:
            // Gives -1 to 18, the place before the first element included. The track may be
            // shorter; whether the selection was accepted does not matter here.
            p.selectElement(pick(20) - 1);
            break;
        case 8:
            p.moveTrack(static_cast<Move>(pick(8)));
            break;
        case 9:
            pick(2) == 0 ? p.rotateLeft() : p.rotateRight();
            break;
        case 10:
            pick(2) == 0 ? p.mirrorTrack() : p.invertTrack();
            break;
        default:
            // Both sides of the choice need the same type. Selecting returns nothing, so the
            // result of modifyTrack is dropped by the cast.
            pick(4) == 0 ? p.selectAll() : (void)p.modifyTrack(p.state().catalogue.find("C164"));
            break;
        }
    }
    const std::string end = fileText(*s);
    // Many rounds add no step, as they only select, are refused or repeat a move. The limit makes
    // sure that enough real steps are left to test.
    ASSERT_GT(p.historySize(), 1000);

    // Goes back over the whole history in one call instead of single undos.
    p.setHistoryIndex(0);
    EXPECT_EQ(fileText(*s), start);
    EXPECT_EQ(s->document, startDocument);
    EXPECT_FALSE(p.dataChanged());
    p.setHistoryIndex(p.historySize());
    EXPECT_EQ(fileText(*s), end);
}

namespace {

// A track as the project numbers it: its elements and its start point, as stored.
std::string trackContent(const Document& d, int track) {
    // Puts all that belongs to a track into one text, so that two tracks are equal exactly when
    // their texts are.
    const auto k = static_cast<std::size_t>(track);
    // Uses the bits of the number and not its value, so even 0.0 and -0.0 count as different. The
    // comma keeps neighbouring numbers from running together.
    const auto bits = [](float v) { return std::to_string(std::bit_cast<std::uint32_t>(v)) + ','; };
    std::string held;
    for (const float v : {d.startX[k], d.startY[k], d.startAngle[k], d.startHeight[k]}) {
        held += bits(v);
    }
    // The last index belongs to the track, hence the comparison with <=.
    for (int i = 0; i <= d.last(track); ++i) {
        const Element e = d.element(track, i);
        held += e.code + ',' + bits(e.height) + std::to_string(e.link) + '\n';
    }
    return held;
}

} // namespace

// Every change of the document names the tracks it touched and the rows it
// replaced in them, and numbers what each track holds: through a long random
// session with undos and redos, a track it leaves out is as it was, the rows
// of one it names are those before with the named ones replaced, and one
// number always stands for one content.
TEST(Project, ChangesNameTheTracksAndRowsTheyTouched) {
    Project p(std::move(*sampleState()));
    p.started();
    const State& s = p.state();
    // The document as it was at the last change heard. The handler brings it up to date at its
    // end, so each change is compared with the one directly before it.
    Document before = s.document;
    // One table for all tracks: a number seen on one track must stand for the same content on any
    // other.
    std::map<std::uint64_t, std::string> numbered;
    int heard = 0;
    // The handler runs inside the command that sends the signal, so it sees the document right
    // after that change and before the next one.
    QObject::connect(&p, &Project::changed, [&](Changes what, const DocumentChange& c) {
        ASSERT_EQ(c.revision, p.revision());
        // Changes of the selection or the history alone leave the document as it was, so the
        // stored copy stays right without them.
        if (!(what & Change::Document)) {
            return;
        }
        ++heard;
        const Document& after = s.document;
        for (int t = 0; t < trackCount; ++t) {
            const std::string where =
                "change " + std::to_string(heard) + ", track " + std::to_string(t);
            const std::optional<TrackChange>& change = c.track(t);
            const auto k = static_cast<std::size_t>(t);
            // Compares the start by its bits, so the smallest shift counts. The start height is
            // not part of it; trackContent covers that.
            const bool moved = std::bit_cast<std::uint32_t>(before.startX[k]) !=
                                   std::bit_cast<std::uint32_t>(after.startX[k]) ||
                               std::bit_cast<std::uint32_t>(before.startY[k]) !=
                                   std::bit_cast<std::uint32_t>(after.startY[k]) ||
                               std::bit_cast<std::uint32_t>(before.startAngle[k]) !=
                                   std::bit_cast<std::uint32_t>(after.startAngle[k]);
            if (!change) {
                EXPECT_EQ(trackContent(before, t), trackContent(after, t)) << where;
            } else {
                // Replays the change on the old rows and expects the new ones. With three rows, at
                // 1, removed 1 and inserted 2, the second row goes and two new ones take its
                // place, which makes four.
                std::vector<std::string> rows = elementListRows(before, t);
                // Must stop here when the range is too long, since erasing past the end of the
                // rows is undefined.
                ASSERT_LE(change->at + change->removed, static_cast<int>(rows.size())) << where;
                const auto at = rows.begin() + change->at;
                rows.erase(at, at + change->removed);
                const std::vector<std::string> now = elementListRows(after, t);
                // The position is worked out again from the beginning, because erasing has made
                // the earlier iterator invalid.
                rows.insert(rows.begin() + change->at, now.begin() + change->at,
                            now.begin() + change->at + change->inserted);
                EXPECT_EQ(rows, now) << where;
                // The change may reach back before the first replaced row, but not begin after it.
                EXPECT_LE(change->from, change->at) << where;
                // A start that moved shifts the whole track, so the change has to count from 0.
                EXPECT_TRUE(!moved || change->from == 0) << where;
            }
            const std::string held = trackContent(after, t);
            // A new number is stored with its content and matches itself. A number met before
            // keeps its first content, and the present one is compared with that.
            EXPECT_EQ(numbered.try_emplace(c.revision.track(t), held).first->second, held) << where;
        }
        // A room reported without a difference is allowed; a difference that is not reported is an
        // error.
        EXPECT_TRUE(c.room || before.room == after.room) << heard;
        before = after;
    });

    static const std::array<const char*, 5> codes{"C160", "C151L", "C151R", "N10102", "C8010L"};
    std::mt19937 rng(35);
    const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < 600; ++i) {
        switch (pick(10)) {
        case 0:
        case 1:
            p.addPiece(codes[static_cast<std::size_t>(pick(5))]);
            break;
        case 2:
            // Selects one of the places -1 to 6 first, so deletions happen throughout the track
            // and not only at its end.
            p.selectElement(pick(8) - 1);
            p.deleteElement();
            break;
        case 3:
            p.toggleInsert();
            break;
        case 4:
            p.selectTrack(pick(3));
            break;
        case 5:
            p.moveTrack(static_cast<Move>(pick(8)));
            break;
        case 6:
            // One time in three everything is selected; the rest is shared evenly between turning
            // and mirroring. The cast gives both sides the same type.
            pick(3) == 0 ? p.selectAll() : (pick(2) == 0 ? p.rotateLeft() : void(p.mirrorTrack()));
            break;
        case 7:
            p.undo();
            break;
        case 8:
            p.redo();
            break;
        default:
            // Picks any point of the history, both ends included. The added 1 also keeps the range
            // valid while the history is still empty.
            p.setHistoryIndex(pick(p.historySize() + 1));
            break;
        }
    }
    // The checks sit in the handler, so they would pass unnoticed if it were not called. At least
    // half of the 600 rounds have to reach it.
    EXPECT_GT(heard, 300);
}

// Unsaved changes are a history away from the last save or load: every
// command counts, the ones that used to be missed included, and undoing
// back to the saved point clears them.
TEST(Project, UnsavedChangesFollowTheHistory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("oval.trk")).toStdString();

    Project p(std::move(*sampleState()));
    const State* s = &p.state();
    p.started();
    EXPECT_FALSE(p.dataChanged());
    ASSERT_TRUE(p.save(file).ok());
    // The caption shows the file name without its folder and ending.
    EXPECT_EQ(s->session.caption(), "Pellorin - oval");

    // Each command is tried alone from the saved point and undone before the next, so one that
    // fails to count as a change cannot hide behind another.
    for (const auto& command : std::vector<std::function<void()>>{[&] { p.deleteElement(); },
                                                                  [&] { p.moveTrack(Move::Left); },
                                                                  [&] { p.rotateLeft(); }}) {
        command();
        EXPECT_TRUE(p.dataChanged());
        p.undo();
        EXPECT_FALSE(p.dataChanged());
    }

    p.addPiece("C160");
    // Saving moves the saved point to after the added piece, so both directions away from it can
    // be tried.
    ASSERT_TRUE(p.save(file).ok());
    EXPECT_FALSE(p.dataChanged());
    p.undo(); // before the saved point is unsaved too
    EXPECT_TRUE(p.dataChanged());
    p.redo();
    EXPECT_FALSE(p.dataChanged());

    // View and selection are no steps.
    p.zoomOut();
    p.selectTrack(1);
    p.setNumbersShown(true);
    EXPECT_FALSE(p.dataChanged());

    // Load and Reinitialize start a new history.
    p.addPiece("C159");
    // The file holds the project without the piece just added. Loading drops that piece and its
    // step, so nothing is left to undo.
    ASSERT_TRUE(p.load(file).ok());
    EXPECT_FALSE(p.dataChanged());
    EXPECT_FALSE(p.canUndo());
    p.addPiece("C159");
    // The piece added before is not saved, and still the project counts as unchanged afterwards:
    // the empty project is the new starting point.
    p.reset();
    EXPECT_FALSE(p.dataChanged());
    EXPECT_FALSE(p.canUndo());
    EXPECT_TRUE(s->document.empty());
}

TEST(Project, AFailedLoadKeepsTheHistory) {
    Project p(std::move(*sampleState()));
    const State* s = &p.state();
    p.started();
    p.addPiece("C160");
    const std::string text = fileText(*s);
    // The folder does not exist, so reading fails. The document, the history and the mark for
    // unsaved changes must all be as before, not partly replaced.
    EXPECT_FALSE(p.load("/nonexistent/folder/none.trk").ok());
    EXPECT_EQ(fileText(*s), text);
    EXPECT_TRUE(p.dataChanged());
    EXPECT_TRUE(p.canUndo());
}

// The catalogue's used counts follow every change, undone ones included.
TEST(Project, UsedCountsFollowUndo) {
    Project p(std::move(*makeState()));
    const State* s = &p.state();
    p.started();
    // Asks the project again on each call, so it reads the present count and not one kept from
    // before the change.
    const auto used = [&] { return p.availability().used(s->catalogue.find("C160")); };
    p.addPiece("C160");
    p.addPiece("C160");
    EXPECT_EQ(used(), 2);
    p.undo();
    EXPECT_EQ(used(), 1);
}

// Reading the settings again takes the file's colours, stock and view and
// leaves the document alone.
TEST(Project, ReadingTheSettingsAgainKeepsTheDocument) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath(QStringLiteral("pellorin.ini")).toStdString();
    Project p(std::move(*sampleState()));
    const State* s = &p.state();
    p.started();
    p.addPiece("C160");
    // The state can only be read, so the paths are copied, changed and set as a whole.
    Paths paths = s->session.paths;
    paths.settingsPath = path;
    p.setPaths(paths);
    {
        // The inner block closes the file at its end. Without that the text could still be waiting
        // in the buffer when the settings are read.
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\r\nMidX=10\r\nMidY=20\r\nZoom=400\r\nMWid=1000\r\n"
                "[Colors]\r\nBackground=255\r\nInactive=1\r\nRail=2\r\nNonOwned=3\r\n"
                "Owned=4\r\nActive=5\r\n");
    }
    const Document document = s->document;
    // The Settings and Colors sections are complete here and therefore not named; true stands for
    // a section that is missing altogether.
    EXPECT_EQ(p.rereadSettings(), std::vector<std::string>{settingsIncompleteMessage(
                                      path, {{"[Working Directory]", true},
                                             {"[Units]", true},
                                             {"[Grid]", true},
                                             {"[Room]", true},
                                             {"[My Loose Track]", true},
                                             {"[Best Prices]", true}})});
    EXPECT_EQ(s->session.view.gridStep, 10); // built in
    EXPECT_EQ(s->colors.colorBackground, 255);
    EXPECT_EQ(s->colors.colorActive, 5);
    // The Zoom entry is the width of the view, and the Mid entries below give its centre.
    EXPECT_EQ(s->session.view.width(), 400.0F);
    EXPECT_EQ(s->session.view.viewCentreX, 10.0F);
    EXPECT_EQ(s->document, document);
    // The piece added before reading the settings can still be undone, so the history was not
    // started anew.
    EXPECT_TRUE(p.canUndo());
}

// Closing pieces go after the last element even in insert mode, and a
// sequence longer than the room left is refused whole.
TEST(Project, AddPiecesAppendsAllOrNothing) {
    Project p(std::move(*sampleState()));
    const State* s = &p.state();
    p.started();
    p.toggleInsert();
    // The sample has element 2 selected and insert mode is on, so single pieces would go into the
    // middle of the track.
    ASSERT_EQ(p.addPieces({"C157", "C158"}), AddResult::Added);
    EXPECT_EQ(codesOf(*s, 0), (std::vector<std::string>{"C160", "C151L", "C151L", "C8007", "C160",
                                                        "C157", "C158"}));
    EXPECT_TRUE(s->session.selection.insertMode);
    // After the seven pieces the last index is 6, which leaves room for maxElements - 8 more.
    // Adding them brings the last index to maxElements - 2, the highest one used.
    const auto room = static_cast<std::size_t>(maxElements - 2 - s->document.last(0));
    ASSERT_EQ(p.addPieces(std::vector<std::string>(room, "C160")), AddResult::Added);
    const Document full = s->document;
    const int steps = p.historySize();
    // The refusal has to leave the document and the number of steps alone; no part of the sequence
    // is kept.
    EXPECT_EQ(p.addPieces({"C160", "C160"}), AddResult::TrackFull);
    EXPECT_EQ(s->document, full);
    EXPECT_EQ(p.historySize(), steps);
}

// Pieces that close a raised track climb back to its start, so that the
// last joint meets the first; an open track's new pieces lie flat.
TEST(Project, ClosingPiecesClimbBackToTheStart) {
    auto s = makeState();
    // A closed track that lacks its last two curves, which are added below to complete it.
    addPieces(*s, {"C160", "C151L", "C151L", "C151L", "C151L", "C160", "C151L", "C151L"});
    s->document.startHeight[0] = 2.0F;
    // All joints lie at 6 while the start lies at 2, so the missing pieces have a difference to
    // make up.
    for (int i = 0; i <= 7; ++i) {
        s->document.setHeight(0, i, 6.0F);
    }
    // The heights were set directly before this point. Now that the project has taken the state,
    // they are read through it.
    Project p(std::move(*s));
    p.started();
    ASSERT_EQ(p.addPieces({"C151L", "C151L"}), AddResult::Added);
    ASSERT_TRUE(p.walk(0).closure.closes());
    // The two equal curves share the way from 6 to the start at 2, a change of -4 and so -2 each:
    // 6, then 4, then 2.
    EXPECT_FLOAT_EQ(p.state().document.height(0, 8), 4.0F);
    EXPECT_FLOAT_EQ(p.state().document.height(0, 9), 2.0F);
    p.undo();
    p.selectTrack(1);
    // One straight on an empty track closes nothing, so no height is spread over it.
    ASSERT_EQ(p.addPieces({"C160"}), AddResult::Added);
    EXPECT_EQ(p.state().document.height(1, 0), 0.0F);
}

namespace {

// A command or setter with the parts of the program it should report as touched.
struct ChangeCase {
    const char* name;
    std::function<void(Project&)> run;
    Changes expected; // all `changed` said, together
};

class EveryChange : public ::testing::TestWithParam<ChangeCase> {};

// A command may send several signals. They are joined, so a test does not depend on how the parts
// are spread over them.
Changes heard(QSignalSpy& spy) {
    Changes all;
    for (const QList<QVariant>& call : spy) {
        all |= call.at(0).value<Changes>();
    }
    return all;
}

// What a command in the history reports: it can change the document and the selection and it moves
// the history.
constexpr Changes documentStep = Change::Document | Change::Selection | Change::History;

} // namespace

// Each command and setter names the parts it touched, and no others: the
// window refreshes only those.
TEST_P(EveryChange, NamesWhatItTouched) {
    Project p(std::move(*sampleState()));
    p.started();
    // Made after started(), so that what is reported during the start is not counted.
    QSignalSpy spy(&p, &Project::changed);
    GetParam().run(p);
    // Compares for equality: a part reported without need fails as well as one left out. On
    // failure both sets are shown as hexadecimal flags.
    EXPECT_EQ(heard(spy), GetParam().expected)
        << std::hex << heard(spy).toInt() << " instead of " << GetParam().expected.toInt();
}

// Showing the numbers as they already are reports nothing, while the setters for view, paths,
// colours and stock report their part even when given the present value.
INSTANTIATE_TEST_SUITE_P(
    Project, EveryChange,
    ::testing::Values(
        ChangeCase{"AddPiece", [](Project& p) { p.addPiece("C160"); }, documentStep},
        ChangeCase{"Delete", [](Project& p) { p.deleteElement(); }, documentStep},
        ChangeCase{"MoveTrack", [](Project& p) { p.moveTrack(Move::Up); }, documentStep},
        ChangeCase{"RotateRoom",
                   [](Project& p) {
                       // The selection this makes is reported too, but it is already contained in
                       // what a document step reports.
                       p.selectAll();
                       p.rotateLeft();
                   },
                   documentStep},
        ChangeCase{"EditRoom", [](Project& p) { p.setRoom(Room{}); }, documentStep},
        ChangeCase{"Undo",
                   [](Project& p) {
                       // There has to be a step to undo. Both calls report the same parts, so
                       // their union is that of a single step.
                       p.mirrorTrack();
                       p.undo();
                   },
                   documentStep},
        ChangeCase{"SelectElement", [](Project& p) { p.selectElement(0); }, Change::Selection},
        ChangeCase{"SelectTrack", [](Project& p) { p.selectTrack(2); }, Change::Selection},
        ChangeCase{"SelectAll", [](Project& p) { p.selectAll(); }, Change::Selection},
        ChangeCase{"ToggleInsert", [](Project& p) { p.toggleInsert(); }, Change::Selection},
        ChangeCase{"NumbersShown", [](Project& p) { p.setNumbersShown(true); }, Change::Session},
        ChangeCase{"NumbersAlreadyHidden", [](Project& p) { p.setNumbersShown(false); }, {}},
        ChangeCase{"TrackSystem", [](Project& p) { p.toggleTrackSystem(); }, Change::Session},
        ChangeCase{"Zoom", [](Project& p) { p.zoomOutAt(10.0F, 5.0F); }, Change::View},
        ChangeCase{"Scroll", [](Project& p) { p.scrollVertically(20); }, Change::View},
        ChangeCase{"View", [](Project& p) { p.setView(p.state().session.view); }, Change::View},
        ChangeCase{"Background",
                   [](Project& p) { p.setBackgroundPicture(QImage(4, 4, QImage::Format_RGB32)); },
                   Change::Session},
        ChangeCase{"Paths", [](Project& p) { p.setPaths(p.state().session.paths); },
                   Change::Session},
        ChangeCase{"Colors", [](Project& p) { p.setColors(p.state().colors); }, Change::Settings},
        ChangeCase{"Stock", [](Project& p) { p.setStock(p.state().stock); }, Change::Stock},
        ChangeCase{"Reset",
                   [](Project& p) {
                       p.addPiece("C160");
                       p.reset();
                   },
                   Change::All},
        ChangeCase{"Save",
                   [](Project& p) {
                       // Adding the piece gives the parts of a document step; saving adds Session
                       // to them, as the file name in the caption belongs to it.
                       p.addPiece("C160");
                       // The folder is only needed during the save and is removed when this
                       // function ends.
                       QTemporaryDir dir;
                       ASSERT_TRUE(
                           p.save(dir.filePath(QStringLiteral("a.trk")).toStdString()).ok());
                   },
                   documentStep | Change::Session}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

namespace {

// A row of clicks and the number of steps that should remain of them.
struct MergeCase {
    const char* name;
    std::vector<std::function<void(Project&)>> clicks;
    int steps;
    // Placed last so that the cases that start from the selection of the sample can leave it out.
    std::function<void(Project&)> choose = [](Project&) {}; // the selection they start from
};

class RepeatedClicks : public ::testing::TestWithParam<MergeCase> {};

// A named function, so the same click can be listed several times in a case.
void moveLeft(Project& p) {
    p.moveTrack(Move::Left);
}
void turnLeft(Project& p) {
    p.rotateLeft();
}

} // namespace

// Repeated moves and turns of one target make one step; anything else in
// between starts another. Either way undo gives the start back to the byte
// and redo the end.
TEST_P(RepeatedClicks, MergeOnlyWhatRepeatsAndUndoToTheByte) {
    Project p(std::move(*sampleState()));
    p.started();
    GetParam().choose(p);
    const std::string start = fileText(p.state());
    const Document startDocument = p.state().document;
    // Copied after choose has run, because undoing everything returns to the selection the clicks
    // started from.
    const Selection startSelection = p.state().session.selection;
    for (const auto& click : GetParam().clicks) {
        click(p);
    }
    // Checked before the history is moved through; the comparisons below show that merging lost
    // nothing of the way.
    EXPECT_EQ(p.historySize(), GetParam().steps);
    const std::string end = fileText(p.state());
    const Document endDocument = p.state().document;

    // Goes to the first point and back to the last, so a merged step must hold the state before
    // its first click and after its last.
    p.setHistoryIndex(0);
    EXPECT_EQ(fileText(p.state()), start);
    EXPECT_EQ(p.state().document, startDocument);
    EXPECT_EQ(p.state().session.selection, startSelection);
    p.setHistoryIndex(p.historySize());
    EXPECT_EQ(fileText(p.state()), end);
    EXPECT_EQ(p.state().document, endDocument);
}

// A change of direction, of track or of command starts a new step. Left, right, left makes 3; one
// move of the first track and two of the second make 2. Selecting another element of the same
// track does not break a series. After an undo the history is empty again, and the two moves that
// follow make 1.
INSTANTIATE_TEST_SUITE_P(
    Project, RepeatedClicks,
    ::testing::Values(
        MergeCase{"MovesOneWay", {moveLeft, moveLeft, moveLeft, moveLeft}, 1},
        MergeCase{"MovesBackAndForth",
                  {moveLeft, [](Project& p) { p.moveTrack(Move::Right); }, moveLeft},
                  3},
        MergeCase{"MovesOfTwoTracks",
                  {moveLeft, [](Project& p) { p.selectTrack(1); }, moveLeft, moveLeft},
                  2},
        MergeCase{"MovesOfAll", {moveLeft, moveLeft}, 1, [](Project& p) { p.selectAll(); }},
        MergeCase{
            "MovesAroundAPiece", {moveLeft, [](Project& p) { p.addPiece("C160"); }, moveLeft}, 3},
        MergeCase{"MoveThenTurn", {moveLeft, turnLeft, turnLeft}, 2},
        MergeCase{"TurnsBothWays", {turnLeft, turnLeft, [](Project& p) { p.rotateRight(); }}, 2},
        MergeCase{
            "TurnsOfTheRoom", {turnLeft, turnLeft, turnLeft}, 1, [](Project& p) { p.selectAll(); }},
        MergeCase{"MovesWithTheSelectionBetween",
                  {moveLeft, [](Project& p) { p.selectElement(0); }, moveLeft},
                  1},
        MergeCase{
            "MovesAcrossAnUndo", {moveLeft, [](Project& p) { p.undo(); }, moveLeft, moveLeft}, 1}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// A save between two moves keeps the saved point a step of its own.
TEST(Project, RepeatedMovesDoNotMergeIntoTheSavedStep) {
    QTemporaryDir dir;
    Project p(std::move(*sampleState()));
    p.started();
    moveLeft(p);
    const std::string saved = fileText(p.state());
    ASSERT_TRUE(p.save(dir.filePath(QStringLiteral("a.trk")).toStdString()).ok());
    // Repeats the move made before the save. Joined to that step, it would leave no point in the
    // history that matches the file.
    moveLeft(p);
    moveLeft(p);
    // One step for the saved move and one for the two that follow it, which do merge with each
    // other.
    EXPECT_EQ(p.historySize(), 2);
    EXPECT_TRUE(p.dataChanged());
    // Takes back both later moves in one go and lands on the saved point.
    p.undo();
    EXPECT_FALSE(p.dataChanged());
    EXPECT_EQ(fileText(p.state()), saved);
}

// The buttons follow the track: a click on a piece shows its system's, a
// converter entered from the other system counting as that system; a piece
// laid shows the system the track goes on in.
TEST(Project, TheButtonsFollowThePiecesPickedAndLaid) {
    Project p(std::move(*makeState()));
    p.started();
    const State& s = p.state();
    // The same converter is laid twice, once after a Scalextric piece and once after a Ninco
    // piece, because its system depends on the piece before it.
    for (const char* code : {"C160", "N10110", "N10102", "N10110"}) {
        p.addPiece(code);
    }
    // After the converter laid after a Ninco piece the track goes on in Scalextric.
    EXPECT_FALSE(nincoShown(s));
    // The buttons show Scalextric at this point, so the first pick must be a Ninco piece to show
    // that they change. Element 1 is the converter after the Scalextric piece, element 3 the one
    // after the Ninco piece.
    const struct Case {
        int element;
        bool ninco;
    } cases[] = {{2, true}, {0, false}, {1, false}, {3, true}};
    for (const Case c : cases) {
        // Picking stands for a click in the drawing and moves the buttons along; selectElement,
        // used at the end, does not.
        EXPECT_TRUE(p.pickElement(c.element));
        EXPECT_EQ(nincoShown(s), c.ninco) << "element " << c.element;
    }
    // The last pick left the buttons on Ninco, so they have to change back for this piece.
    p.addPiece("C160");
    EXPECT_FALSE(nincoShown(s));
    // Sets the buttons against the system of the first element, so that selecting it below would
    // show if they followed.
    p.toggleTrackSystem();
    EXPECT_TRUE(nincoShown(s));
    // Selecting in the list leaves the buttons as they are.
    EXPECT_TRUE(p.selectElement(0));
    EXPECT_TRUE(nincoShown(s));
}
