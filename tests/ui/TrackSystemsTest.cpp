// SPDX-License-Identifier: GPL-3.0-or-later
#include "bom/TrackStatistics.h"
#include "storage/FileAccess.h"
#include "storage/SettingsStartup.h"
#include "ui/ModalDriver.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/StatsWindow.h"
#include "ui/dialogs/StockWindow.h"
#include "ui/dialogs/TrackSystemsWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Drives the main window through its menu entries, buttons and dialogs, and checks the plan, the
// settings text and the drawn pixels that result. Most tests start from an OpenWindow, which
// brings the window, its state, a user's files and the recorded messages. A modal dialog is worked
// by a callback that is set up before its menu entry is triggered. To imitate a restart, the
// settings text of one window is handed to a second one. Widgets are found by object name, and
// systems by the start of their name, because ids come from the catalogue.
const std::vector<std::string> oval = {"C160", "C160", "C151R", "C151R", "C151R", "C151R",
                                       "C160", "C160", "C151R", "C151R", "C151R", "C151R"};

// Returns the raw bytes, so searches in the result must spell out the \r\n line ends.
std::string settingsNow(const OpenWindow<>& w) {
    return readFileBytes(w.user.settingsFile().toStdString(), maxTextFileBytes).bytes;
}

// Returns the first system in catalogue order whose name begins with the given text. The reference
// points into the state's catalogue and must not outlive it. An unknown name ends the whole run in
// qFatal, which does not return, so callers need no check.
const SystemInfo& systemNamed(const State& s, const std::string& name) {
    for (const SystemInfo& system : s.catalogue.systems) {
        if (system.name.starts_with(name)) {
            return system;
        }
    }
    qFatal("no system %s", name.c_str());
}

// The Loose Track boxes of one system's page, by the code they count.
QLineEdit* ownedBox(ui::StockWindow* stock, SystemId system, const QString& tag) {
    auto* page = stock->findChild<QWidget*>(QStringLiteral("page_") + QString::number(system));
    // Object names mark the kind of box, and the tag property holds the piece code it counts. Both
    // are checked, because other edits may sit on the same page.
    for (auto* edit : page->findChildren<QLineEdit*>()) {
        if (edit->objectName().startsWith(QStringLiteral("txtDsp")) &&
            edit->property("tag").toString() == tag) {
            return edit;
        }
    }
    // Null means that the page has no box for this code.
    return nullptr;
}

// Runs Settings > Track Systems..., doing `act` in the dialog.
void inTrackSystems(const OpenWindow<>& w, std::function<void(ui::TrackSystemsWindow&)> act) {
    // The driver has to exist before the trigger, which comes back once the dialog has closed. For
    // that reason each callback ends by pressing a button or calling reject().
    WhenModal<ui::TrackSystemsWindow> driver(std::move(act));
    w.action("mnuTrackSystems")->trigger();
    // Without this check a dialog that did not open would pass unnoticed, since the checks inside
    // the callback would simply not run.
    QVERIFY(driver.ran());
}

} // namespace

// Each slot builds its own window or windows, so nothing laid, chosen or saved in one test reaches
// the next.
class TrackSystemsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so every window starts under this application name and not
    // under that of the test executable.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    // Every system has its entry under Edit > Track System; choosing it shows
    // its buttons, each inside its frame, and hides every other system's.
    void eachSystemsEntryShowsItsOwnButtons() {
        OpenWindow w;
        const PieceTable& table = w.state->catalogue;
        // Keeps the loop below from passing on an empty or shortened catalogue.
        QVERIFY(table.systems.size() >= 7);
        // Frames made when a system is first shown are dressed as the first ones.
        const QStyle* frameStyle = w.piece(0)->parentWidget()->style();
        for (const SystemInfo& system : table.systems) {
            // The entry's name ends in the system's id, so id 3 is looked up as mnuSystem3.
            QAction* entry = w.action(("mnuSystem" + std::to_string(system.id)).c_str());
            QVERIFY2(entry, system.name.c_str());
            // The ampersand that marks the menu's shortcut letter is no part of the name.
            QCOMPARE(entry->text().remove('&').toStdString(), system.name);
            entry->trigger();
            QVERIFY(entry->isChecked());
            QCOMPARE(w.state->session.shownSystem, system.id);
            int shown = 0;
            int first = -1;
            for (int j = 0; j < table.pieceCount; ++j) {
                const ui::PieceButton* button = w.piece(j);
                // A piece without a button is passed over; the count after the loop makes sure
                // that enough buttons were really looked at.
                if (button == nullptr) {
                    continue;
                }
                const bool own = table.entry(j).system == system.id;
                // Asks whether the button would show if the window did, so a hidden frame counts
                // as well as a hidden button.
                QCOMPARE(button->isVisibleTo(w.window.get()), own);
                if (own) {
                    const QWidget* frame = button->parentWidget();
                    // A button's geometry is given in its frame's coordinates, the same ones that
                    // rect() uses, so the two can be compared directly.
                    QVERIFY2(frame->rect().contains(button->geometry()),
                             table.entry(j).code.c_str());
                    QCOMPARE(frame->style(), frameStyle);
                    ++shown;
                    // Keeps the lowest piece index of this system; -1 means none so far.
                    first = first < 0 ? j : first;
                }
            }
            // Also guarantees that first is a real index before it is pressed.
            QVERIFY2(shown >= 3, system.name.c_str());
            // A click lays that system's piece.
            w.press(first);
            // The pieces of all systems pile up in the one plan, so the last piece is the one just
            // laid.
            const Document& d = w.state->document;
            QCOMPARE(d.code(0, d.last(0)), table.entry(first).code);
        }
    }

    // A variant chosen in Settings > Track Systems draws the plan with its
    // figures at once, is kept in the settings file and comes back at the
    // next start; choosing the system's own geometry again drops the line.
    void aChosenVariantDrawsThePlanAndIsKept() {
        // Declared outside the block, so that the settings text outlives the first window, which
        // is closed before the second one opens.
        std::string kept;
        {
            OpenWindow w;
            QCOMPARE(w.window->project().addPieces(oval), AddResult::Added);
            const LaneBalance before = trackStatistics(*w.state).lanes[0];
            // A deep copy keeps the old picture apart from the surface, whatever is drawn there
            // later.
            const QImage picture = w.plan()->surface().pixels().copy();
            inTrackSystems(w, [](ui::TrackSystemsWindow& d) {
                auto* box = d.findChild<QComboBox*>(QStringLiteral("cboVariant_Scalextric"));
                QVERIFY(box);
                // Looks the variant up by its stored value, so its place in the list and its label
                // do not matter. An unknown value gives index -1, which selects nothing.
                box->setCurrentIndex(box->findData(QStringLiteral("Scalextric Classic (measured)")));
                d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            });
            // The plan itself is untouched, so a different left lane comes from the variant's
            // figures alone.
            const LaneBalance after = trackStatistics(*w.state).lanes[0];
            QVERIFY(after.left != before.left);
            QVERIFY(w.plan()->surface().pixels() != picture);
            kept = settingsNow(w);
            // The line must follow the section heading directly, with the system as the key and
            // the full variant name as the value.
            QVERIFY(kept.find("[Track Systems]\r\nScalextric=Scalextric Classic (measured)\r\n") !=
                    std::string::npos);
            // The plan's codes are those it had.
            QCOMPARE(w.state->document.code(0, 2), std::string("C151R"));
        }
        // Stands for the next start: this window knows the choice from the settings text alone.
        OpenWindow again(kept);
        QCOMPARE(again.state->variants.at("Scalextric"), std::string("Scalextric Classic (measured)"));
        inTrackSystems(again, [](ui::TrackSystemsWindow& d) {
            auto* box = d.findChild<QComboBox*>(QStringLiteral("cboVariant_Scalextric"));
            QCOMPARE(box->currentData().toString(),
                     QStringLiteral("Scalextric Classic (measured)"));
            // The first entry is the system's own geometry.
            box->setCurrentIndex(0);
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        // The own geometry is recorded as no entry at all, which is why its settings line
        // disappears instead of naming a default.
        QVERIFY(again.state->variants.empty());
        QVERIFY(settingsNow(again).find("Scalextric=") == std::string::npos);
    }

    // Cancel changes nothing, and a settings file that cannot be written
    // keeps the dialog open and the geometry as it was.
    void cancelOrAFailedSaveKeepsTheGeometry() {
        OpenWindow w;
        const std::string before = settingsNow(w);
        inTrackSystems(w, [](ui::TrackSystemsWindow& d) {
            auto* box = d.findChild<QComboBox*>(QStringLiteral("cboVariant_Ninco"));
            // A real change is made first, so that Cancel has something to discard.
            box->setCurrentIndex(1);
            d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        QVERIFY(w.state->variants.empty());
        QCOMPARE(settingsNow(w), before);

        // The folder named missing does not exist, so writing the settings has to fail.
        w.setSettingsPath(w.user.files() + "missing/pellorin.ini");
        bool stayedOpen = false;
        inTrackSystems(w, [&](ui::TrackSystemsWindow& d) {
            auto* box = d.findChild<QComboBox*>(QStringLiteral("cboVariant_Ninco"));
            box->setCurrentIndex(1);
            d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            // Must be read before reject(), which hides the dialog in any case.
            stayedOpen = d.isVisible();
            // The failed save left the dialog open, so it has to be closed here for the trigger to
            // return.
            d.reject();
        });
        QVERIFY(stayedOpen);
        // The text after the colon is the reason for the failure and is left out of the
        // comparison.
        QVERIFY(w.dialogs.messages.back().text.starts_with("Could not save " + w.user.files() +
                                                           "missing/pellorin.ini: "));
        QVERIFY(w.state->variants.empty());
    }

    // A damaged file of the user's own is named at the start with its line;
    // the installed file of that name takes its place, and the Track Systems
    // window lists both with the problem.
    void aDamagedUserFileIsNamedAndTheInstalledOneUsed() {
        PrivateUser user;
        // The folder and the file have to be in place before the window is made, because the
        // track-system files are read as it starts.
        QDir().mkpath(user.systemsFolder());
        const QString broken = user.systemsFolder() + QStringLiteral("/policar.toml");
        {
            // The inner block closes the file, so its text is on disk before the window reads it.
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // This is well-formed text with a value that makes no sense, a negative width, so the
            // complaint is about the content.
            f.write("format = 1\n[system]\nname = \"Policar\"\ntrack_width = -3\n");
        }
        ScriptedDialogs dialogs;
        ui::MainWindow window(dialogs);
        window.show();
        // The message may arrive after show() returns, so this keeps handling events until it is
        // there or the wait runs out.
        QTRY_VERIFY(!dialogs.messages.empty());
        const std::string& message = dialogs.messages.front().text;
        QVERIFY2(message.starts_with("Track-system files were left out:\n" +
                                     broken.toStdString() + ", line "),
                 message.c_str());
        // The user's file was left out, so a system of this name can only come from the installed
        // one.
        QVERIFY(systemNamed(window.project().state(), "Policar").id > 0);

        WhenModal<ui::TrackSystemsWindow> driver([&](ui::TrackSystemsWindow& d) {
            auto* files = d.findChild<QTreeWidget*>(QStringLiteral("lstFiles"));
            QTreeWidgetItem* mine = nullptr;
            for (int i = 0; i < files->topLevelItemCount(); ++i) {
                // The full path in column 5 tells the user's file from the installed one, which
                // has the same file name.
                if (files->topLevelItem(i)->text(5) == broken) {
                    mine = files->topLevelItem(i);
                }
            }
            QVERIFY(mine);
            QCOMPARE(mine->text(2), QStringLiteral("your own"));
            QCOMPARE(mine->text(3), QStringLiteral("left out"));
            // Selecting the row is what fills the details box read next.
            files->setCurrentItem(mine);
            const QString details =
                d.findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"))->toPlainText();
            QVERIFY2(details.startsWith(broken + QStringLiteral(", line ")), qPrintable(details));
            d.reject();
        });
        window.findChild<QAction*>(QStringLiteral("mnuTrackSystems"))->trigger();
        QVERIFY(driver.ran());
    }

    // Statistics lists the rows of the systems the plan uses beside the
    // classic ones, each count beside its own caption.
    void statisticsCountsEachSystemsPiecesOnTheirOwnRows() {
        OpenWindow w;
        const PieceTable& table = w.state->catalogue;
        const SystemInfo& carrera = systemNamed(*w.state, "Carrera Evolution");
        int straight = -1;
        // Stops at the first plain straight of the system, so the test depends on no particular
        // piece code.
        for (int j = 0; j < table.pieceCount && straight < 0; ++j) {
            if (table.entry(j).system == carrera.id && isPlainPiece(table.entry(j)) &&
                table.entry(j).shape.kind == ShapeKind::Straight) {
                straight = j;
            }
        }
        QVERIFY(straight >= 0);
        const std::string code = table.entry(straight).code;
        QCOMPARE(w.window->project().addPieces({code, code, code}), AddResult::Added);
        // Built after the pieces were laid, so its counts include them.
        ui::StatsWindow stats(*w.state, w.dialogs);
        int shown = 0;
        for (const QLabel* count : stats.findChildren<QLabel*>()) {
            if (!count->objectName().startsWith(QStringLiteral("lblEnum"))) {
                continue;
            }
            const std::string tag = count->property("tag").toString().toStdString();
            SystemId system = noSystem;
            // Finds the system that owns this stock code by going through the whole table. A code
            // that no piece has leaves noSystem, for which the lookup below gives null.
            for (int j = 0; j < table.pieceCount; ++j) {
                system = table.entry(j).stockCode == tag ? table.entry(j).system : system;
            }
            // The null test comes first, because the core flag can be read only from a system that
            // was found.
            QVERIFY2(table.system(system) != nullptr &&
                         (table.system(system)->core || system == carrera.id),
                     tag.c_str());
            if (tag == table.entry(straight).stockCode) {
                QCOMPARE(count->text(), QStringLiteral("3"));
                ++shown;
            } else {
                QCOMPARE(count->text(), QStringLiteral("0"));
            }
        }
        // Exactly one row may carry the laid code. Without this a missing row would go unnoticed,
        // as the others all expect 0.
        QCOMPARE(shown, 1);
    }

    // Loose Track has a page per system; the counts of a system beyond the
    // classic two go into a section of their own and are read back.
    void looseTrackOfAnotherSystemIsSavedInItsOwnSection() {
        // These three are carried over to the second window, which looks for the same box again.
        std::string kept;
        SystemId carrera = noSystem;
        QString code;
        {
            OpenWindow w;
            const SystemInfo& system = systemNamed(*w.state, "Carrera Evolution");
            carrera = system.id;
            // Shows this system's buttons first, which decides the page that Loose Track opens at.
            w.action(("mnuSystem" + std::to_string(carrera)).c_str())->trigger();
            w.action("mnuTrackStock")->trigger();
            // The window is looked up after the trigger has returned, so no driver is needed as
            // for Track Systems.
            auto* stock = w.window->findChild<ui::StockWindow*>(QStringLiteral("frmStock"));
            QVERIFY(stock);
            auto* pages = stock->findChild<QTabWidget*>(QStringLiteral("tabSystems"));
            QCOMPARE(pages->count(), static_cast<int>(w.state->catalogue.systems.size()));
            // It opens at the page of the buttons shown.
            QCOMPARE(pages->currentWidget()->objectName(),
                     QStringLiteral("page_") + QString::number(carrera));
            const PieceTable& table = w.state->catalogue;
            for (int j = 0; j < table.pieceCount && code.isEmpty(); ++j) {
                if (table.entry(j).system == carrera && isPlainPiece(table.entry(j))) {
                    code = QString::fromStdString(table.entry(j).stockCode);
                }
            }
            QLineEdit* owned = ownedBox(stock, carrera, code);
            QVERIFY(owned);
            owned->setText(QStringLiteral("6"));
            stock->findChild<QPushButton*>(QStringLiteral("cmdSaveTrackStock"))->click();
            QCOMPARE(w.dialogs.messages.back().text, std::string("Settings saved."));
            kept = settingsNow(w);
            // The heading holds the system's full name, which may be longer than the start used to
            // find it.
            const auto section = kept.find("[Loose Track: " + system.name + "]\r\n");
            QVERIFY(section != std::string::npos);
            // The search begins at the heading, and the line break before the code keeps it from
            // matching the tail of a longer one.
            QVERIFY(kept.find("\r\n" + code.toStdString() + "=6\r\n", section) != std::string::npos);
            // The classic section keeps its 28 lines.
            const auto classic = kept.find("[My Loose Track]\r\n");
            const auto next = kept.find("\r\n[", classic + 1);
            // The range runs from the heading up to the line break before the next section. The
            // heading's own break is counted and that last one is not, so 28 breaks stand for 28
            // entries when no blank line separates the sections.
            QCOMPARE(std::count(kept.begin() + static_cast<std::ptrdiff_t>(classic),
                                kept.begin() + static_cast<std::ptrdiff_t>(next), '\n'),
                     28);
        }
        OpenWindow again(kept);
        // The count is checked in the state before the window opens, and then in the box, so
        // reading and showing are tested apart.
        QCOMPARE(again.state->stock.owned(code.toStdString()), 6);
        again.action("mnuTrackStock")->trigger();
        auto* stock = again.window->findChild<ui::StockWindow*>(QStringLiteral("frmStock"));
        QCOMPARE(ownedBox(stock, carrera, code)->text(), QStringLiteral("6"));
    }
};

QTEST_MAIN(TrackSystemsTest)
#include "TrackSystemsTest.moc"
