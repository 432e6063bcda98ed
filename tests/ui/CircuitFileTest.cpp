// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/CircuitFile.h"

#include "drawing/raster/RasterSurface.h"
#include "storage/FileAccess.h"
#include "storage/TrackFile.h"
#include "support/TestState.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/TrackFileQuestions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

namespace {

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here.
// Tests that need a file to be absent check that with an exists call.
QByteArray contentOf(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY in a helper marks the test as failed but returns from the helper alone, so the
// calling test may run on. The file is opened without text mode, which keeps "\r\n" in the bytes
// as given, and it is closed when the function returns.
void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList listRows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

// What the user sees of a layout, to tell that nothing changed.
struct Snapshot {
    // All tracks are held, not just the listed one, so a change to a track out of view is noticed
    // too.
    std::array<Codes, trackCount> codes;
    QStringList list;
    // Includes the trailing asterisk of unsaved changes, so both the file's name and the marker
    // are compared.
    std::string caption;
    std::string workingDir;
    bool dataChanged = false;
    // Stands for the view as a whole: a change that leaves the left edge where it was would go
    // unnoticed.
    float viewLeft = 0.0F;

    // Copies everything by value, so a snapshot taken before a command stays as it was while the
    // window goes on. It is a template over the fixture's window type, which is why the call to
    // get below needs the word template.
    template <typename W> static Snapshot of(const OpenWindow<W>& w) {
        Snapshot s;
        for (int t = 0; t < trackCount; ++t) {
            s.codes[static_cast<std::size_t>(t)] = codesOf(*w.state, t);
        }
        s.list = listRows(w.template get<QListWidget>("lstTrack"));
        s.caption = shownTitle(*w.window).toStdString();
        s.workingDir = w.state->session.paths.workingDir;
        s.dataChanged = w.window->project().dataChanged();
        s.viewLeft = w.state->session.view.viewLeft;
        return s;
    }
    // Compares member by member, so a field added above joins every before and after check in
    // these tests.
    bool operator==(const Snapshot&) const = default;
};

} // namespace

// Drives a whole window through its menus, buttons and keys while scripted dialogs stand in for
// the user. A test queues paths in dialogs.files and replies in dialogs.answers before it triggers
// a command, then reads fileRequests and messages to see what was asked. A file dialog with no
// path queued counts as cancelled. Results are checked in the state, in the widgets and in the
// bytes on disk, which are compared with trackFileText or circuitFileText of the same document.
// Each test, and each row of a case table, builds its own window so that no state carries over.
class CircuitFileTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the name is set before any window exists.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void saveAsNamesTheCircuitsFileThenSaveWritesItWithoutADialog() {
        OpenWindow w;
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        // Read before the save, because saving moves the working folder to that of the chosen
        // file.
        const std::string startDir = w.state->session.paths.workingDir;
        w.addByButtons({"C160", "C151L"});
        // One path for one dialog. It is used up by this save, so a later dialog in this test is
        // cancelled unless a new path is queued.
        w.dialogs.files = {folder + "oval.trk"};
        w.action("mnuCircuitSave")->trigger();

        const ui::FileRequest& first = w.dialogs.fileRequests.at(0);
        QCOMPARE(first.kind, ui::FileDialogKind::Save);
        // A flat circuit is offered as a track file first.
        QCOMPARE(first.filter,
                 "Track files (*.trk)|*.trk|Pellorin circuits (*.pellorin)|*.pellorin");
        QCOMPARE(first.title, "Save Circuit");
        QCOMPARE(first.folder, startDir);
        QCOMPARE(first.name, ""); // a new project proposes no name
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - oval"));
        QVERIFY(!w.window->project().dataChanged());
        // The folder is kept with its trailing slash, in the state and in the settings file alike.
        QCOMPARE(w.state->session.paths.workingDir, folder);
        // The file must be, byte for byte, the text that the document and view give now, not
        // merely one that loads again.
        QCOMPARE(contentOf(folder + "oval.trk").toStdString(),
                 trackFileText(w.state->document, w.state->session.view));
        QVERIFY(
            contentOf(w.state->session.paths.settingsPath)
                .contains(QByteArray::fromStdString("[Working Directory]\r\n" + folder + "\r\n")));

        // Once the circuit has its file, Save writes it without a dialog and
        // the title's marker comes and goes with the unsaved changes.
        w.addByButtons({"C160"});
        QVERIFY(w.window->isWindowModified());
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - oval*"));
        QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier);
        // Still the one request from the first save: Save did not open a dialog.
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{1});
        QVERIFY(w.dialogs.messages.empty()); // no question about replacing its own file
        QCOMPARE(contentOf(folder + "oval.trk").toStdString(),
                 trackFileText(w.state->document, w.state->session.view));
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - oval"));

        // Save As always asks, proposing the file; cancelling writes nothing.
        w.addByButtons({"C160"});
        // Taken from disk after a fourth piece was added but not saved, so these bytes hold three
        // pieces. They serve twice: to show that the cancelled Save As wrote nothing, and later
        // that saving to copy.trk left oval.trk alone.
        const QByteArray saved = contentOf(folder + "oval.trk");
        QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{2});
        const ui::FileRequest& second = w.dialogs.fileRequests.at(1);
        QCOMPARE(second.kind, ui::FileDialogKind::Save);
        // The proposal is the file's name without its folder or extension.
        QCOMPARE(second.name, "oval");
        QCOMPARE(second.folder, folder);
        QCOMPARE(contentOf(folder + "oval.trk"), saved);
        QVERIFY(w.window->project().dataChanged());
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - oval*"));

        // Save As to a new name makes that the circuit's file.
        w.dialogs.files = {folder + "copy.trk"};
        w.action("mnuCircuitSaveAs")->trigger();
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - copy"));
        w.addByButtons({"C160"});
        w.action("mnuCircuitSave")->trigger();
        // Two earlier requests and the Save As make three, so the Save after it wrote without
        // asking. By then copy.trk holds five pieces and oval.trk still three.
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{3});
        QCOMPARE(contentOf(folder + "oval.trk"), saved);
        QCOMPARE(contentOf(folder + "copy.trk").toStdString(),
                 trackFileText(w.state->document, w.state->session.view));
    }

    // The last converter's meaning depends on what comes before it. N10110 after C160 leads into
    // Ninco, while the same code after N10102 leads back to Scalextric, so looking at the last
    // code alone would not be enough.
    void loadingShowsTheButtonsOfTheSystemTheTrackEndsIn() {
        struct Case {
            const char* name;
            Codes codes;
            bool nincoBefore;
            bool nincoAfter;
        };
        // In each row the buttons start on the opposite system from the expected one, so a load
        // that left them alone would fail.
        const Case cases[] = {
            {"ends in Ninco", {"C160", "N10110", "N10102"}, false, true},
            {"converter back to Scalextric", {"N10102", "N10110"}, true, false},
            {"Scalextric", {"C160", "C151R"}, true, false},
            {"converter into Ninco", {"C160", "N10110"}, false, true},
        };
        for (const Case& c : cases) {
            OpenWindow w;
            QTemporaryDir dir;
            const std::string file = dir.path().toStdString() + "/circuit.trk";
            // The file is made from a separate state, so the window under test has not seen the
            // pieces before the load. The piece table is built first, then the project is reset,
            // and only then are pieces added.
            State made;
            buildPieceTable(made.catalogue);
            resetProject(made);
            for (const std::string& code : c.codes) {
                addPiece(made.document, made.session.selection, code);
            }
            writeFile(file,
                      QByteArray::fromStdString(trackFileText(made.document, made.session.view)));
            // The action switches the button set over, and is used only where the row must start
            // with the Ninco buttons shown.
            if (c.nincoBefore) {
                w.action("mnuScalextricNinco")->trigger();
            }
            QVERIFY(w.window->openCircuit(file));
            QVERIFY2(test::nincoShown(*w.state) == c.nincoAfter, c.name);
            // isHidden asks about the frame's own setting, whereas isVisible would also depend on
            // whether its parents are shown. Exactly one of the two frames may be hidden.
            QVERIFY2(w.get<QWidget>("fraNincoStraights")->isHidden() == !c.nincoAfter, c.name);
            QVERIFY2(w.get<QWidget>("fraStraights")->isHidden() == c.nincoAfter, c.name);
        }
    }

    // The title marker follows undo back to the saved state.
    void undoingToTheSaveClearsTheMarker() {
        OpenWindow w;
        QVERIFY(!w.window->isWindowModified());
        w.addByButtons({"C160"});
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - new project*"));
        // The project was never saved here, so the state to return to is the empty one it began
        // with.
        w.action("mnuUndo")->trigger();
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - new project"));
    }

    void overwritingAsksFirst() {
        struct Case {
            const char* name;
            ui::Answer answer;
            bool replaced;
        };
        for (const Case& c :
             {Case{"declined", ui::Answer::No, false}, Case{"confirmed", ui::Answer::Yes, true}}) {
            OpenWindow w;
            QTemporaryDir dir;
            const std::string file = dir.path().toStdString() + "/old.trk";
            // The old content is nothing a save could produce, so finding it intact afterwards
            // proves that the file was not written.
            writeFile(file, "someone's circuit\r\n");
            w.addByButtons({"C160", "C160"});
            // Taken after the pieces are added, so it holds the unsaved marker and a declined
            // overwrite must leave that in place.
            const Snapshot before = Snapshot::of(w);
            w.dialogs.files = {file};
            w.dialogs.answers = {c.answer};
            w.action("mnuCircuitSave")->trigger();

            // The message count is checked before the first one is read, since indexing an empty
            // list would be undefined.
            QVERIFY2(!w.dialogs.messages.empty(), c.name);
            const ScriptedDialogs::Message& q = w.dialogs.messages[0];
            QCOMPARE(q.text, "A file with that name already exists. Overwrite?");
            QCOMPARE(q.buttons, ui::MessageButtons::YesNo);
            if (c.replaced) {
                // After a Yes the question is the only message: a successful save says nothing
                // more.
                QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
                QCOMPARE(contentOf(file).toStdString(),
                         trackFileText(w.state->document, w.state->session.view));
                QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - old"));
                QVERIFY(!w.window->project().dataChanged());
            } else {
                // After a No there is a second message, so the user learns that the layout is
                // still unsaved.
                QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
                QCOMPARE(w.dialogs.messages[1].text, "Circuit not saved.");
                QCOMPARE(w.dialogs.messages[1].icon, ui::MessageIcon::Information);
                QCOMPARE(contentOf(file), QByteArray("someone's circuit\r\n"));
                QVERIFY2(Snapshot::of(w) == before, c.name);
            }
        }
    }

    void aFailedSaveIsReportedAndKeepsTheChanges() {
        OpenWindow w;
        QTemporaryDir dir;
        // The parent folder does not exist, so the file cannot be created and the save has to
        // fail.
        const std::string file = dir.path().toStdString() + "/no such folder/oval.trk";
        w.addByButtons({"C160"});
        const Snapshot before = Snapshot::of(w);
        w.dialogs.files = {file};
        w.action("mnuCircuitSave")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        // Only the start is compared, because what follows the colon is the reason and may differ
        // between systems.
        QVERIFY(w.dialogs.messages[0].text.starts_with("Could not save " + file + ": "));
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        // The title, the working folder and the unsaved marker are all in the snapshot, so a
        // failed save must not adopt the new file's name or folder.
        QVERIFY(Snapshot::of(w) == before);
        QVERIFY(!QFile::exists(QString::fromStdString(file)));
    }

    void aSaveTheSettingsCannotRecordIsStillASave() {
        OpenWindow w;
        const QString settings = w.user.settingsFile();
        // The file has to go first, as a folder cannot be made at a path that a file occupies.
        // With a folder there, writing the settings fails while the circuit's own folder stays
        // writable.
        QVERIFY(QFile::remove(settings));
        QVERIFY(QDir().mkpath(settings)); // a folder in the file's place
        const std::string file = w.user.files() + "oval.trk";
        w.addByButtons({"C160"});
        w.dialogs.files = {file};
        w.action("mnuCircuitSave")->trigger();
        QVERIFY(QFile::exists(QString::fromStdString(file)));
        // The circuit reached its file, so the changes count as saved even though the settings
        // could not be written.
        QVERIFY(!w.window->project().dataChanged());
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - oval"));
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        // The message has to name the settings path, so it cannot be mistaken for a failure to
        // save the circuit.
        QVERIFY(QString::fromStdString(w.dialogs.messages[0].text).contains(settings));
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        // Said once in a run, not at every save and load after it; the
        // circuit's own file is saved again without a question.
        w.addByButtons({"C160"});
        w.action("mnuCircuitSave")->trigger();
        QVERIFY(!w.window->project().dataChanged());
        QVERIFY(w.window->openCircuit(file));
        // One message in total after two saves and a load.
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
    }

    // A circuit with heights is offered as a circuit file first; saved under a
    // .trk name it first says what the track file would lose, and saves the
    // circuit file beside it, the track file without heights, or nothing.
    void aRaisedCircuitSavedAsATrackFileSaysWhatItWouldLose() {
        OpenWindow w;
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        w.addByButtons({"C160", "C151L"});
        // The height of 6 given to element 1 is what makes the layout more than a track file can
        // hold. The same value is read back at the end of the test.
        w.window->project().setHeights(1, 1, 0.0F, 6.0F);
        const std::string question =
            "oval.trk: a track file keeps no heights. Save the circuit as oval.pellorin instead, "
            "Pellorin's own circuit file, which keeps them? No saves oval.trk without them.";

        // The same .trk name is chosen twice, first with Cancel and then with Yes. After the
        // Cancel neither a file nor a cleared unsaved marker may remain.
        w.dialogs.files = {folder + "oval.trk"};
        w.dialogs.answers = {ui::Answer::Cancel};
        w.action("mnuCircuitSaveAs")->trigger();
        QCOMPARE(w.dialogs.fileRequests.at(0).filter,
                 "Pellorin circuits (*.pellorin)|*.pellorin|Track files (*.trk)|*.trk");
        QCOMPARE(w.dialogs.messages.at(0).text, question);
        QCOMPARE(w.dialogs.messages.at(0).buttons, ui::MessageButtons::YesNoCancel);
        QCOMPARE(w.dialogs.messages.at(1).text, "Circuit not saved.");
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder + "oval.trk")));
        QVERIFY(w.window->project().dataChanged());

        w.dialogs.files = {folder + "oval.trk"};
        w.dialogs.answers = {ui::Answer::Yes};
        w.action("mnuCircuitSaveAs")->trigger();
        // Yes changes the extension of the chosen name, and the project goes on under the
        // .pellorin path, not under the one picked in the dialog.
        QCOMPARE(w.state->session.filePath, folder + "oval.pellorin");
        QVERIFY(!QFileInfo::exists(QString::fromStdString(folder + "oval.trk")));
        QCOMPARE(contentOf(folder + "oval.pellorin").toStdString(),
                 circuitFileText(w.state->document, w.state->session.view));
        QVERIFY(!w.window->project().dataChanged());
        // Save writes the circuit file again without asking.
        w.dialogs.messages.clear();
        // A second height, on element 0, gives the plain Save something new to write.
        w.window->project().setHeights(0, 0, 0.0F, 1.0F);
        w.action("mnuCircuitSave")->trigger();
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(contentOf(folder + "oval.pellorin").toStdString(),
                 circuitFileText(w.state->document, w.state->session.view));

        w.dialogs.files = {folder + "flat.trk"};
        w.dialogs.answers = {ui::Answer::No};
        w.action("mnuCircuitSaveAs")->trigger();
        QCOMPARE(contentOf(folder + "flat.trk").toStdString(),
                 trackFileText(w.state->document, w.state->session.view));
        // With No the track file becomes the project's file, although the heights are not in it.
        QCOMPARE(w.state->session.filePath, folder + "flat.trk");

        // Loaded again, the circuit file gives back the heights.
        w.dialogs.files = {folder + "oval.pellorin"};
        w.dialogs.answers = {ui::Answer::Ok};
        w.action("mnuCircuitLoad")->trigger();
        // The 6 was set before the first save of oval.pellorin and the 1 before the second, so
        // both appear only if the later save is what the file holds.
        QCOMPARE(w.state->document.height(0, 1), 6.0F);
        QCOMPARE(w.state->document.height(0, 0), 1.0F);
    }

    // The warning goes by the pieces in one track, not by their sum: {1, 1, 1} has three unsaved
    // pieces and loads without a word, while {0, 2, 0} has two in one track and asks.
    void loadWarnsOnlyAboutTwoOrMoreUnsavedPieces() {
        struct Case {
            const char* name;
            // Number of pieces to place in each track, by track index.
            std::array<int, 3> elements;
            bool saved;
            std::optional<ui::Answer> answer; // nothing: no warning expected
        };
        const Case cases[] = {
            {"one piece in every track", {1, 1, 1}, false, {}},
            {"two pieces, saved", {2, 0, 0}, true, {}},
            {"two pieces, cancelled", {0, 2, 0}, false, ui::Answer::Cancel},
            {"two pieces, confirmed", {0, 2, 0}, false, ui::Answer::Ok},
        };
        for (const Case& c : cases) {
            OpenWindow w;
            for (int t = 0; t < trackCount; ++t) {
                // The temporary byte array behind data() lives until the end of this statement,
                // which is long enough for the lookup and the click.
                w.get<QRadioButton>(QStringLiteral("optTrack%1").arg(t).toLatin1().data())->click();
                for (int i = 0; i < c.elements[static_cast<std::size_t>(t)]; ++i) {
                    w.press(13);
                }
            }
            if (c.saved) {
                // Clears the unsaved state without writing a file, so the number of pieces is the
                // same as in a warned case and only the flag differs.
                w.window->project().markSaved();
            }
            // A reply is queued only where a question is expected.
            if (c.answer) {
                w.dialogs.answers = {*c.answer};
            }
            // Taken after markSaved, so the saved row must still count as saved once the load is
            // cancelled.
            const Snapshot before = Snapshot::of(w);
            w.action("mnuCircuitLoad")->trigger(); // and the file dialog is cancelled

            QVERIFY2(w.dialogs.messages.size() == (c.answer ? 1U : 0U), c.name);
            if (c.answer) {
                const ScriptedDialogs::Message& m = w.dialogs.messages[0];
                QCOMPARE(m.title, "Pellorin");
                QCOMPARE(m.text, "All data will be lost if you proceed.");
                QCOMPARE(m.buttons, ui::MessageButtons::OkCancel);
            }
            // An empty optional differs from any value, so rows without a warning also give true
            // here. Only the cancelled warning keeps the file dialog away.
            const bool dialogShown = c.answer != ui::Answer::Cancel;
            QVERIFY2(w.dialogs.fileRequests.size() == (dialogShown ? 1U : 0U), c.name);
            if (dialogShown) {
                const ui::FileRequest& r = w.dialogs.fileRequests[0];
                QCOMPARE(r.kind, ui::FileDialogKind::Open);
                QCOMPARE(r.filter, ui::loadFilter);
                QCOMPARE(r.title, "Load Circuit");
                QCOMPARE(r.folder, w.state->session.paths.workingDir);
                QCOMPARE(r.name, "");
            }
            // A confirmed warning and a cancelled dialog throw nothing away and
            // leave the changes unsaved.
            QVERIFY2(Snapshot::of(w) == before, c.name);
        }
    }

    void aCancelledLoadStillAsksAtQuit() {
        OpenWindow w;
        w.addByButtons({"C160", "C160"});
        // Ok answers the warning, and with no file queued the dialog that follows is cancelled.
        w.dialogs.answers = {ui::Answer::Ok};
        QTest::keyClick(w.window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{1});
        QVERIFY(w.window->project().dataChanged());

        w.dialogs.answers = {ui::Answer::Yes};
        w.action("mnuQuit")->trigger();
        // The load's warning is the first message and the question at quitting the second, so
        // agreeing to lose the data once did not mark it as saved.
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        QCOMPARE(w.dialogs.messages[1].text, "Discard unsaved data?");
    }

    void aDamagedFileIsRefusedAndTheLayoutKept() {
        OpenWindow w;
        QTemporaryDir dir;
        const std::string file = dir.path().toStdString() + "/bad.trk";
        // The lone 21 under [Room] is the ninth line, counting [Settings] as the first, and the
        // error must point there.
        writeFile(file, "[Settings]\r\n0\r\n0\r\n0\r\n0\r\n320\r\n500\r\n[Room]\r\n 21 \r\n");
        w.addByButtons({"C160", "C151L", "C151L"});
        const Snapshot before = Snapshot::of(w);
        w.dialogs.answers = {ui::Answer::Ok};
        w.dialogs.files = {file};
        w.action("mnuCircuitLoad")->trigger();

        // Two pieces follow the first in track 1 and are unsaved, so the load's own warning comes
        // before the error.
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        const ScriptedDialogs::Message& m = w.dialogs.messages[1];
        QVERIFY(m.text.starts_with("bad.trk, line 9: "));
        // The window shows the reader's message as it is, with the file's name but not its folder.
        QCOMPARE(m.text, readTrackFile(file, fileNameOf(file)).error);
        QCOMPARE(m.icon, ui::MessageIcon::Exclamation);
        QVERIFY(Snapshot::of(w) == before);
        // The snapshot has no cursor, so it is checked here: three pieces have the indices 0 to 2
        // and the last stays current.
        QCOMPARE(w.state->session.selection.cursor(0), 2);
    }

    // Circuit > Import...: a new project of the layout's tracks, one step
    // that Undo takes back, what was left out named in one message.
    void importReplacesTheLayoutAsOneUnsavedStep() {
        OpenWindow w;
        w.addByButtons({"C160", "C151L", "C151L"});
        // The macro is a string literal, joined to the rest of the path by the compiler.
        const std::string layout = PELLORIN_TEST_DATA "/exchange/ninco-scx.xtc";
        w.dialogs.files = {layout};
        w.action("mnuImport")->trigger();
        QCOMPARE(w.dialogs.fileRequests.back().filter, std::string(ui::importFilter));
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2});
        QCOMPARE(w.dialogs.messages[0].text, std::string(ui::loadQuestion));
        const std::string& left = w.dialogs.messages[1].text;
        QVERIFY2(left.starts_with("Not all of ninco-scx.xtc was imported:\nninco-scx.xtc, line 47: "
                                  "TURNOUT 5 (SCX SCX Full Strait 84060) is a piece of no loaded "
                                  "track system, left out\n"),
                 left.c_str());
        QCOMPARE(codesOf(*w.state, 0), (Codes{"N10102", "N10105L", "N10105R", "N10102"}));
        QVERIFY(codesOf(*w.state, 1).empty());
        QVERIFY(w.window->project().dataChanged());
        // An import leaves the project without a file, so a later Save has to ask for a name and
        // cannot write over the layout that was read.
        QCOMPARE(w.state->session.filePath, std::string());
        // The working folder does move to that of the imported layout.
        QCOMPARE(w.state->session.paths.workingDir, std::string(PELLORIN_TEST_DATA "/exchange/"));
        w.action("mnuUndo")->trigger();
        // Undo leads back to the empty new project the import began from, not to the three pieces
        // that were placed before it.
        QVERIFY(codesOf(*w.state, 0).empty());
    }

    void aDamagedLayoutIsRefusedOnImportAndTheLayoutKept() {
        OpenWindow w;
        QTemporaryDir dir;
        const std::string file = dir.path().toStdString() + "/bad.xtc";
        // The third line has a letter where a number belongs. The two lines before it are
        // accepted, so the reader has already begun when it fails, and the layout must still be
        // untouched.
        writeFile(file, "VERSION 10 3.0.0\nTURNOUT 1 0 0 0 0 1/32 2 0 0 0 0 \"a\"\n\tE x 0 0\n");
        w.addByButtons({"C160", "C151L"});
        const Snapshot before = Snapshot::of(w);
        w.dialogs.files = {file};
        w.action("mnuImport")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{2}); // Load's question first
        QCOMPARE(w.dialogs.messages[1].text, std::string("bad.xtc, line 3: \"x\" is not a number"));
        QVERIFY(Snapshot::of(w) == before);
    }

    void unknownCodesAreKeptAndNamedOnceAfterTheLoad() {
        OpenWindow w;
        QTemporaryDir dir;
        const std::string file = dir.path().toStdString() + "/oval.trk";
        State made;
        buildPieceTable(made.catalogue);
        resetProject(made);
        // The unknown code is the seventh, so its index is 6. The message counts tracks from one
        // and elements from zero, and therefore says "track 1, element 6".
        for (const char* code : {"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C9999X"}) {
            addPiece(made.document, made.session.selection, code);
        }
        const std::string text = trackFileText(made.document, w.state->session.view);
        writeFile(file, QByteArray::fromStdString(text));
        w.dialogs.files = {file};
        // The window is still empty, so no warning comes first and the notice is the only message.
        w.action("mnuCircuitLoad")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].text,
                 "oval.trk: 1 piece code not in any installed track system, kept but not drawn: "
                 "C9999X (track 1, element 6).");
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        QCOMPARE(w.state->document.code(0, 6), "C9999X");

        // Kept as the file has it, and no further word on later commands.
        const std::string saved = dir.path().toStdString() + "/again.trk";
        w.dialogs.files = {saved};
        w.action("mnuCircuitSaveAs")->trigger();
        w.click("cmdRefresh");
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        // Equal bytes show that the unknown code and the view both came through the load and the
        // save unchanged.
        QCOMPARE(contentOf(saved), contentOf(file));
    }

    // Laying out a code of megabytes kept the window from answering: the
    // notice and the element list show it cut short, the file keeps it whole.
    void aVeryLongCodeIsShownShortAndKeptWhole() {
        OpenWindow w;
        QTemporaryDir dir;
        const std::string file = dir.path().toStdString() + "/long.trk";
        // Two mebibytes of one letter. It is placed twice, so the notice has to stay short even
        // with more than one such code to name.
        const std::string code(2 * 1024 * 1024, 'Q');
        State made;
        buildPieceTable(made.catalogue);
        resetProject(made);
        for (const std::string& c : {std::string("C160"), code, code}) {
            addPiece(made.document, made.session.selection, c);
        }
        writeFile(file,
                  QByteArray::fromStdString(trackFileText(made.document, w.state->session.view)));
        w.dialogs.files = {file};
        w.action("mnuCircuitLoad")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QVERIFY(w.dialogs.messages[0].text.size() < 300);
        const auto* list = w.window->findChild<QListWidget*>("lstTrack");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("C160"));
        // The list shows the first 40 characters and three dots.
        QCOMPARE(list->item(1)->text(), QString(40, 'Q') + "...");
        // The last element is compared in full, so the shortening has not reached the document.
        QCOMPARE(w.state->document.code(0, 2), code);
    }

    void loadRoundTripRestoresTracksViewAndBars() {
        QTemporaryDir dir;
        const std::string file = dir.path().toStdString() + "/circuit.trk";
        OpenWindow saver;
        // A reference, not a copy: it follows the saver through the steps below and shows its
        // final state when the two windows are compared.
        const State& a = *saver.state;
        saver.addByButtons({"C160", "C151R", "C151R", "N10110", "N10105L"});
        // The pieces go into the first and third tracks, leaving the second empty, so an empty
        // track has to survive between two filled ones.
        saver.get<QRadioButton>("optTrack2")->click();
        saver.addByButtons({"C153L", "C159", "C151L"});
        saver.click("cmdRotLeft");
        saver.click("cmdMvUp");
        saver.click("cmdZoomOut");
        saver.click("cmdZoomOut");
        // One value above and one below zero, so a lost sign would show.
        saver.get<QScrollBar>("hMov")->setValue(50);
        saver.get<QScrollBar>("vMov")->setValue(-30);
        Room room;
        // Two points, stored at the indices 1 and 2; index 0 is left as it was.
        room.roomPointCount = 2.0F;
        room.roomPoints[1] = {150, -20, 1};
        room.roomPoints[2] = {-120, 0, 0};
        room.roomAngle = 0.5F;
        saver.window->project().setRoom(room);
        saver.dialogs.files = {file};
        saver.action("mnuCircuitSave")->trigger();
        QVERIFY(saver.dialogs.messages.empty());

        OpenWindow loader;
        const State& b = *loader.state;
        // The loader is made to differ wherever it can: another active track, two unsaved pieces,
        // a pressed Insert button and another zoom. Values that match after the load must
        // therefore come from the file.
        loader.get<QRadioButton>("optTrack1")->click();
        loader.addByButtons({"C160", "C160"});
        loader.click("cmdInsert");
        // Ends because the button is disabled at the closest zoom.
        while (loader.get<QPushButton>("cmdZoomIn")->isEnabled()) {
            loader.click("cmdZoomIn");
        }
        // Kept to show further down that the drawing was made anew.
        const QImage unloaded = loader.window->surface().image();
        loader.dialogs.answers = {ui::Answer::Ok};
        loader.dialogs.files = {file};
        loader.action("mnuCircuitLoad")->trigger();

        QCOMPARE(loader.dialogs.messages.size(), std::size_t{1}); // the warning alone
        for (int t = 0; t < trackCount; ++t) {
            const auto i = static_cast<std::size_t>(t);
            QCOMPARE(codesOf(b, t), codesOf(a, t));
            QCOMPARE(b.document.startX[i], a.document.startX[i]);
            QCOMPARE(b.document.startY[i], a.document.startY[i]);
            QCOMPARE(b.document.startAngle[i], a.document.startAngle[i]);
            // No element is current after a load, in any track.
            QCOMPARE(b.session.selection.cursor(t), -1);
        }
        QCOMPARE(b.session.view.viewLeft, a.session.view.viewLeft);
        QCOMPARE(b.session.view.viewTop, a.session.view.viewTop);
        QCOMPARE(b.session.view.width(), 360.0F);
        QCOMPARE(b.document.room.roomPointCount, 2.0F);
        QCOMPARE(b.document.room.roomPoints, a.document.room.roomPoints);
        QCOMPARE(b.document.room.roomAngle, 0.5F);
        // The bars are widgets with their own range and value, so a view restored in the state
        // alone would fail here.
        for (const char* name : {"hMov", "vMov"}) {
            const auto* from = saver.get<QScrollBar>(name);
            const auto* to = loader.get<QScrollBar>(name);
            QCOMPARE(to->minimum(), from->minimum());
            QCOMPARE(to->maximum(), from->maximum());
            QCOMPARE(to->value(), from->value());
        }

        // Track 1 is active and listed, nothing is current and nothing unsaved.
        QCOMPARE(b.session.selection.activeTrack, 0);
        QVERIFY(loader.get<QRadioButton>("optTrack0")->isChecked());
        QCOMPARE(listRows(loader.get<QListWidget>("lstTrack")),
                 (QStringList{"C160", "C151R", "C151R", "N10110", "N10105L"}));
        // The Insert pressed before the load must not carry over to the new layout.
        QCOMPARE(loader.get<QPushButton>("cmdInsert")->text(), QStringLiteral("Insert"));
        QVERIFY(loader.get<QPushButton>("cmdZoomIn")->isEnabled()); // 360 cm wide again
        QCOMPARE(loader.get<QLabel>("lblElType")->text(), QString());
        QVERIFY(!loader.window->project().dataChanged());
        QCOMPARE(shownTitle(*loader.window), QStringLiteral("Pellorin - circuit"));
        QCOMPARE(b.session.paths.workingDir, dir.path().toStdString() + "/");
        QVERIFY(loader.window->surface().image() != unloaded);

        // The loaded circuit saves back to the same file.
        QCOMPARE(trackFileText(b.document, b.session.view), contentOf(file).toStdString());

        // Loaded again while track 1 is the active one.
        loader.addByButtons({"C160"});
        // The loaded track has more than one piece and one is now unsaved, so the warning is
        // expected again.
        loader.dialogs.answers = {ui::Answer::Ok};
        loader.dialogs.files = {file};
        loader.action("mnuCircuitLoad")->trigger();
        QCOMPARE(codesOf(b, 0), codesOf(a, 0));
        // Five rows, as in the file: the load replaces the list and neither adds to it nor keeps
        // the extra piece.
        QCOMPARE(listRows(loader.get<QListWidget>("lstTrack")).size(), 5);
    }

    // A single unsaved piece is enough for the question at quitting, unlike at loading. Answering
    // No to discarding the data leads on to the save dialog, and the program ends only if that
    // save goes through.
    void quitSavesWhenTheChangesAreKept() {
        struct Case {
            const char* name;
            bool fileChosen;
        };
        for (const Case& c : {Case{"save cancelled", false}, Case{"saved", true}}) {
            OpenWindow w;
            QTemporaryDir dir;
            const std::string file = dir.path().toStdString() + "/last.trk";
            w.addByButtons({"C160"});
            w.dialogs.answers = {ui::Answer::No};
            if (c.fileChosen) {
                w.dialogs.files = {file};
            }
            // The spy has to be in place before the command, or it would miss the signal.
            QSignalSpy ended(w.window.get(), &ui::MainWindow::programEnded);
            w.action("mnuQuit")->trigger();
            // A cancelled save keeps the program open.
            QVERIFY2(ended.count() == (c.fileChosen ? 1 : 0), c.name);
            QVERIFY2(w.window->isVisible() == !c.fileChosen, c.name);
            QCOMPARE(w.dialogs.fileRequests.size(), std::size_t{1});
            QCOMPARE(w.dialogs.fileRequests[0].title, "Save Circuit");
            QCOMPARE(QFile::exists(QString::fromStdString(file)), c.fileChosen);
            // Cancelling the dialog on the way out brings no further message.
            QCOMPARE(w.dialogs.messages.size(), std::size_t{1}); // the question alone
        }
    }
};

// The tests need widgets, so this main creates a QApplication.
QTEST_MAIN(CircuitFileTest)
#include "CircuitFileTest.moc"
