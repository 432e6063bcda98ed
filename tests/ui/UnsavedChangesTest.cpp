// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <array>
#include <optional>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

namespace {

// Stands in for the real window where a test needs to know whether Quit tried to save. The
// override writes no file; it counts the call and reports the outcome the test has chosen.
class SaveCountingWindow : public ui::MainWindow {
public:
    using MainWindow::MainWindow;
    int saves = 0;
    bool saveWritten = true;

protected:
    // The count goes up even when the save is reported as not written, so a row such as "save not
    // written" expects one save and a window that stays open.
    bool mnuCircuitSave_Click() override {
        ++saves;
        return saveWritten;
    }
};

// One way of leaving the program: the pieces go into the first track through the buttons, then the
// flags are applied in the order delete, mark as saved, quit.
struct QuitCase {
    const char* name;
    std::vector<const char*> pieces;
    bool deleteThem;
    bool saved;
    // A value here does two jobs: it is queued as the scripted reply, and it makes the test expect
    // exactly one question.
    std::optional<ui::Answer> answer; // nothing: no question expected
    int saves;
    bool byCloseBox;
    bool saveWritten = true;
};
// Yes means discard and No means save first, so a No row expects one save. The rows that leave the
// window open all add the single piece C160, which the test relies on when it checks the kept
// layout.
const QuitCase quitCases[] = {
    {"fresh start", {}, false, false, {}, 0, false},
    {"changes that left the tracks empty", {"C160"}, true, false, {}, 0, false},
    {"saved element", {"C160"}, false, true, {}, 0, false},
    {"discard", {"C160"}, false, false, ui::Answer::Yes, 0, false},
    {"keep: save first", {"C160"}, false, false, ui::Answer::No, 1, false},
    {"close box", {"C160"}, false, false, ui::Answer::No, 1, true},
    {"save not written", {"C160"}, false, false, ui::Answer::No, 1, false, false},
    {"close box, save not written", {"C160"}, false, false, ui::Answer::No, 1, true, false},
    {"cancel", {"C160"}, false, false, ui::Answer::Cancel, 0, false},
    {"close box, cancel", {"C160"}, false, false, ui::Answer::Cancel, 0, true},
};

// A layout to reinitialize, with the reply to queue, if any, and whether the window should end up
// reset.
struct ReinitCase {
    const char* name;
    // Number of pieces to add to each track, indexed by track; the test reads it for every index
    // below trackCount.
    std::array<int, 3> elements;
    bool saved;
    std::optional<ui::Answer> answer;
    bool resets;
};
// The first row has three unsaved elements in all and still expects no question, because the limit
// of two applies to a single track and not to the sum.
const ReinitCase reinitCases[] = {
    {"one element in each track", {1, 1, 1}, false, {}, true},
    {"two elements, cancelled", {0, 2, 0}, false, ui::Answer::Cancel, false},
    {"two elements, confirmed", {0, 2, 0}, false, ui::Answer::Ok, true},
    {"two elements, saved", {2, 0, 0}, true, {}, true},
};

} // namespace

// What Quit, the close box and Reinitialize ask before unsaved work goes, and what counts as
// unsaved.
class UnsavedChangesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void quitAsksOnlyAboutUnsavedElements_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < std::size(quitCases); ++i) {
            QTest::newRow(quitCases[i].name) << static_cast<int>(i);
        }
    }

    void quitAsksOnlyAboutUnsavedElements() {
        QFETCH(int, index);
        const QuitCase& c = quitCases[index];
        OpenWindow<SaveCountingWindow> w;
        // Must be set before the quit is triggered, as the override reads it during the save.
        w.window->saveWritten = c.saveWritten;
        w.addByButtons(c.pieces);
        if (c.deleteThem) {
            w.click("cmdDelete");
        }
        if (c.saved) {
            // Comes after the edits, since a later edit would make the project count as changed
            // again.
            w.window->project().markSaved();
        }
        if (c.answer) {
            w.dialogs.answers.push_back(*c.answer);
        }
        // A spy records only what is emitted after it is attached, so it has to exist before the
        // window is closed.
        QSignalSpy ended(w.window.get(), &ui::MainWindow::programEnded);
        if (c.byCloseBox) {
            w.window->close();
        } else {
            w.action("mnuQuit")->trigger();
        }
        // Only a written save or "Yes" ends the program; otherwise it stays
        // open with the layout as it was.
        const bool ends = c.saveWritten && c.answer != ui::Answer::Cancel;
        // With no answer expected, the empty optional differs from Cancel, so "fresh start" gives
        // true and one signal. "save not written" has saveWritten false, which gives no signal and
        // a visible window.
        QCOMPARE(ended.count(), ends ? 1 : 0);
        QCOMPARE(w.window->isVisible(), !ends);
        QCOMPARE(w.window->saves, c.saves);
        QCOMPARE(w.dialogs.messages.size(), c.answer ? 1U : 0U);
        if (c.answer) {
            const ScriptedDialogs::Message& m = w.dialogs.messages[0];
            QCOMPARE(m.title, "Pellorin");
            QCOMPARE(m.text, "Discard unsaved data?");
            QCOMPARE(m.buttons, ui::MessageButtons::YesNoCancel);
        }
        if (!ends) {
            // Staying open must not cost anything: the piece is still there and still counts as
            // unsaved.
            QCOMPARE(codesOf(*w.state, 0), Codes{"C160"});
            QVERIFY(w.window->project().dataChanged());
        }
    }

    void quitStaysOpenWhenTheSaveIsCancelledOrFails_data() {
        QTest::addColumn<bool>("cancelled"); // else the save fails
        QTest::newRow("save cancelled") << true;
        QTest::newRow("save failed") << false;
    }

    // Uses the window's own save instead of the counting one, so the file choice and the write
    // really happen. The first try has to leave window and layout alone, and the second has to
    // succeed from that same state.
    void quitStaysOpenWhenTheSaveIsCancelledOrFails() {
        QFETCH(bool, cancelled);
        QTemporaryDir dir;
        // The folder "gone" is never created inside the temporary directory, so a file cannot be
        // opened for writing there.
        const std::string missingFolder =
            dir.filePath(QStringLiteral("gone/oval.trk")).toStdString();
        // An empty optional plays the user cancelling the file dialog; a path plays a chosen file.
        const std::optional<std::string> file =
            cancelled ? std::nullopt : std::optional<std::string>(missingFolder);
        const std::string good = dir.filePath(QStringLiteral("oval.trk")).toStdString();
        OpenWindow w;
        w.addByButtons({"C160", "C151L"});
        QSignalSpy ended(w.window.get(), &ui::MainWindow::programEnded);
        // No leads to the save, which then takes its file name from the next scripted entry.
        w.dialogs.answers = {ui::Answer::No};
        w.dialogs.files = {file};
        w.action("mnuQuit")->trigger();
        QCOMPARE(ended.count(), 0);
        QVERIFY(w.window->isVisible());
        QCOMPARE(codesOf(*w.state, 0), (Codes{"C160", "C151L"}));
        QVERIFY(w.window->project().dataChanged());

        // A second try that saves ends it.
        w.dialogs.answers = {ui::Answer::No};
        w.dialogs.files = {good};
        // The first try went through the menu and this one goes through the close box, so both
        // ways out are covered with a real save.
        w.window->close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(!w.window->isVisible());
        QVERIFY(QFileInfo::exists(QString::fromStdString(good)));
    }

    void reinitializeAsksOnlyAboutTwoOrMoreUnsavedElements_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < std::size(reinitCases); ++i) {
            QTest::newRow(reinitCases[i].name) << static_cast<int>(i);
        }
    }

    void reinitializeAsksOnlyAboutTwoOrMoreUnsavedElements() {
        QFETCH(int, index);
        const ReinitCase& c = reinitCases[index];
        OpenWindow w;
        const State& s = *w.state;
        for (int t = 0; t < trackCount; ++t) {
            // The temporary byte array lives until the end of the full expression, so the pointer
            // stays valid for the lookup and the click.
            w.get<QRadioButton>(QStringLiteral("optTrack%1").arg(t).toLatin1().data())->click();
            for (int i = 0; i < c.elements[static_cast<std::size_t>(t)]; ++i) {
                // Button 13 is C160.
                w.press(13);
            }
        }
        // Moves the track chosen last, index 2, so its start goes from -15.5 to 0.0. That gives
        // the reset something besides elements to restore. It comes before markSaved, so the saved
        // row has nothing unsaved left.
        w.click("cmdMvRight");
        if (c.saved) {
            w.window->project().markSaved();
        }
        if (c.answer) {
            w.dialogs.answers.push_back(*c.answer);
        }
        w.action("mnuCircuitReinit")->trigger();

        QCOMPARE(w.dialogs.messages.size(), c.answer ? 1U : 0U);
        if (c.answer) {
            QCOMPARE(w.dialogs.messages[0].title, "Pellorin");
            QCOMPARE(w.dialogs.messages[0].text, "Send data on its way to binary oblivion?");
            QCOMPARE(w.dialogs.messages[0].buttons, ui::MessageButtons::OkCancel);
        }
        auto* list = w.get<QListWidget>("lstTrack");
        if (c.resets) {
            for (int t = 0; t < trackCount; ++t) {
                // The last index is -1 for an empty track.
                QCOMPARE(s.document.last(t), -1);
            }
            QCOMPARE(s.document.startX[2], -15.5F);
            // The loop above left track index 2 active, so this shows that the reset goes back to
            // the first track.
            QCOMPARE(s.session.selection.activeTrack, 0);
            QVERIFY(w.get<QRadioButton>("optTrack0")->isChecked());
            QCOMPARE(list->count(), 0);
            QVERIFY(!w.window->project().dataChanged());
            QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - new project"));
        } else {
            // Last index 1 means both elements are still there; the cancelled row put them in the
            // middle track.
            QCOMPARE(s.document.last(1), 1);
            QCOMPARE(s.document.startX[2], 0.0F); // moved right, not reset
            // The list is empty although nothing was reset, because it shows the active track,
            // index 2, which got no elements in this row.
            QCOMPARE(list->count(), 0);
            QVERIFY(w.window->project().dataChanged());
        }
    }

    void deleteMoveAndRotateAreUnsavedChanges_data() {
        QTest::addColumn<QString>("button");
        for (const char* button : {"cmdDelete", "cmdMvLeft", "cmdRotRight"}) {
            QTest::newRow(button) << QString::fromLatin1(button);
        }
    }

    // Starts from two saved pieces so that Delete still leaves one. With an emptied layout Quit
    // would not ask, and the delete row could not show that the change counts as unsaved.
    void deleteMoveAndRotateAreUnsavedChanges() {
        QFETCH(QString, button);
        OpenWindow<SaveCountingWindow> w;
        w.addByButtons({"C160", "C160"});
        w.window->project().markSaved();
        w.click(button.toLatin1().constData());
        QVERIFY(w.window->project().dataChanged());
        w.dialogs.answers = {ui::Answer::Yes};
        w.action("mnuQuit")->trigger();
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(w.dialogs.messages[0].text, "Discard unsaved data?");
    }
};

// The test class has Q_OBJECT inside a .cpp file, so the moc output must be included here, after
// the class definition.
QTEST_MAIN(UnsavedChangesTest)
#include "UnsavedChangesTest.moc"
