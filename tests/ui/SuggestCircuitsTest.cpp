// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowSupport.h"
#include "ui/mainwindow/SuggestPanel.h"
#include "view/ZoomToFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <array>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// The spin boxes are named after their piece group, as in count_C151. A failed QVERIFY2 leaves
// this helper but not the calling test, which goes on with the failure recorded.
void setCount(ui::SuggestPanel* panel, const char* group, int count) {
    auto* box = panel->findChild<QSpinBox*>(QStringLiteral("count_") + QLatin1String(group));
    QVERIFY2(box != nullptr, group);
    box->setValue(count);
}

// Null if there is no such button; the callers use the result unchecked, so a renamed button
// crashes the test.
QPushButton* button(ui::SuggestPanel* panel, const char* name) {
    return panel->findChild<QPushButton*>(QLatin1String(name));
}

// Null is a useful answer here: it tells that the panel does not offer this group. Ask again after
// the project changes, since the boxes follow its track system and an old pointer may be gone.
QSpinBox* countBox(ui::SuggestPanel* panel, const char* group) {
    return panel->findChild<QSpinBox*>(QStringLiteral("count_") + QLatin1String(group));
}

// Width and depth must fit in 16 bits, as the corners are narrowed to std::int16_t. For 300 by 250
// they are (0,0), (300,0), (300,250) and (0,250), in order around the room.
Room rectangleRoom(int width, int depth) {
    Room room;
    const std::array<std::array<int, 2>, 4> corners{
        {{0, 0}, {width, 0}, {width, depth}, {0, depth}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Points are stored from index 1; index 0 is left as it was.
        room.roomPoints[i + 1] = {static_cast<std::int16_t>(corners[i][0]),
                                  static_cast<std::int16_t>(corners[i][1]), 1};
    }
    room.roomPointCount = 4.0F;
    return room;
}

// Starts a search and waits for its end.
bool searched(ui::SuggestPanel* panel) {
    // Set up before the click, so that no signal can slip by unseen. wait() counts signals that
    // arrive while it runs, so this relies on the search ending from the event loop and not within
    // the click. After 30 seconds it gives false, and the test fails instead of hanging.
    QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
    QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
    return ended.wait(30000);
}

QString summaryOf(ui::SuggestPanel* panel) {
    return panel->findChild<QLabel*>(QStringLiteral("lblSummary"))->text();
}

// A circle of eight curves on Track 2 whose outline starts at (left, bottom);
// Track 1 chosen again.
void circleOnTrack2(Project& project, double left, double bottom) {
    // Eight curves of 45 degrees make the full 360.
    const std::vector<std::string> circle(8, "C151L");
    project.selectTrack(1);
    // Laid at the origin first just to measure it. The outline need not start where the first
    // piece does, so the second laying shifts the circle by the difference: an outline starting at
    // -20 that should start at 2 moves by 22.
    QVERIFY(project.replaceTrack(circle, Pose{}));
    const std::optional<PlanBox> at =
        piecesBounds(project.state().catalogue, project.state().document);
    // The bounds are taken from the whole document, so Track 1 has to be empty when this is
    // called, or its pieces would be measured too.
    QVERIFY(at.has_value());
    QVERIFY(project.replaceTrack(circle, Pose{static_cast<float>(left - at->left),
                                              static_cast<float>(bottom - at->bottom), 0.0F}));
    // Tracks count from 0 here. The panel's circuits go to the chosen track, and the tests expect
    // them on Track 1.
    project.selectTrack(0);
}

// Where a widget lies in the window's coordinates.
QRect inWindow(const QWidget* widget, const QWidget* window) {
    // mapTo needs window to be an ancestor of widget. Both rectangles of a comparison must be
    // taken against the same window.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

} // namespace

// Each test opens a window of its own, triggers mnuSuggest and works the panel through its
// widgets. These are found by object name, so renaming one in the program breaks the tests at run
// time, not when they are compiled.
class SuggestCircuitsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void searchThenUseOnAnEmptyTrackAndReplaceOnlyWhenAgreed() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        QVERIFY(panel && panel->isVisible());
        // Eight 45 degree curves close a circle by themselves; with a straight between each half
        // they close an oval. Those are the two designs expected below.
        setCount(panel, "C151", 8);
        setCount(panel, "C160", 2);
        auto* list = panel->findChild<QTreeWidget*>(QStringLiteral("lstDesigns"));
        QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        QVERIFY(ended.wait(10000));
        QCOMPARE(list->topLevelItemCount(), 2); // the oval, then the circle
        QVERIFY(list->topLevelItem(0)->text(0).contains(
            QStringLiteral("\n10 pieces: 8 x C151, 2 x C160")));
        QVERIFY(list->topLevelItem(1)->text(0).contains(QStringLiteral("\n8 pieces: 8 x C151")));
        // Nothing is chosen yet, so there is no circuit to lay.
        QVERIFY(!button(panel, "cmdUse")->isEnabled());

        // Kept to count undo steps: laying a whole circuit must add a single one, however many
        // pieces it has.
        const int steps = w.window->project().historySize();
        list->setCurrentItem(list->topLevelItem(0));
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QVERIFY(w.dialogs.messages.empty()); // an empty track is not asked about
        // The index of the last piece, so ten pieces give 9.
        QCOMPARE(w.state->document.last(0), 9);
        QCOMPARE(w.get<QLabel>("lblClosure")->text(), QStringLiteral("Track 1: closed"));
        QCOMPARE(w.window->project().historySize(), steps + 1);
        // A copy, to compare with after the refused replacement and again after the undo.
        const Document oval = w.state->document;

        list->setCurrentItem(list->topLevelItem(1));
        // Used up by the next click. The click after that finds the script empty.
        w.dialogs.answers.push_back(ui::Answer::No);
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(w.dialogs.messages[0].text),
                 QStringLiteral("Replace the pieces of Track 1 with this circuit?"));
        QCOMPARE(w.state->document, oval);

        // With no answer scripted, ScriptedDialogs gives the first button's, and the circle's
        // eight pieces replace the oval.
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QCOMPARE(w.state->document.last(0), 7);
        // Two steps for three clicks on Use: the refused one left none behind.
        QCOMPARE(w.window->project().historySize(), steps + 2);
        w.action("mnuUndo")->trigger();
        QCOMPARE(w.state->document, oval);
    }

    void followsTheProjectEachTimeItIsShownAndWhileOpen() {
        OpenWindow w;
        Project& project = w.window->project();
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        auto* useRoom = panel->findChild<QCheckBox*>(QStringLiteral("chkUseRoom"));
        // The panel offers the pieces of one track system at a time. C151 and N10105 belong to
        // different ones, so which box exists shows which system the panel follows.
        QVERIFY(countBox(panel, "C151") && !countBox(panel, "N10105"));
        QVERIFY(!useRoom->isEnabled());

        // A Ninco circuit in a room, kept in a file.
        QTemporaryDir dir;
        const std::string file = dir.filePath(QStringLiteral("ninco.trk")).toStdString();
        // The pieces decide the system the panel shows once this project is loaded again.
        QCOMPARE(project.addPieces({"N10102", "N10102"}), AddResult::Added);
        project.setRoom(rectangleRoom(300, 250));
        // Setting a room both enables the box and ticks it, without a click from the user.
        QVERIFY(useRoom->isEnabled() && useRoom->isChecked());
        QVERIFY(project.save(file).ok());
        // A new project keeps the room; an empty track takes the system whose
        // buttons are shown.
        const SystemId scalextric = systemOfCode(w.state->catalogue, "C160");
        // Used twice below, first with the panel open and then with it closed, as the panel has to
        // end up the same both ways.
        const auto newProject = [&] {
            project.reset();
            project.setRoom(Room{});
            project.showSystem(scalextric);
        };
        newProject();
        QVERIFY(!useRoom->isEnabled() && !useRoom->isChecked());
        QVERIFY(countBox(panel, "C151") && !countBox(panel, "N10105"));

        // Loaded while the panel is open: its pieces, its room.
        QVERIFY(w.window->openCircuit(file));
        // The boxes are looked up afresh, because loading the circuit exchanged those of one
        // system for those of the other.
        QVERIFY(countBox(panel, "N10105") && !countBox(panel, "C151"));
        QVERIFY(useRoom->isEnabled() && useRoom->isChecked());
        QVERIFY(!panel->findChild<QDoubleSpinBox*>(QStringLiteral("txtWidth"))->isEnabled());
        // The loose track, as it changes.
        Stock stock = w.state->stock;
        // Changes the copy alone; the panel hears of it when setStock hands the whole stock back
        // to the project.
        stock.setOwned("N10105", 12);
        project.setStock(stock);
        QCOMPARE(countBox(panel, "N10105")->value(), 12);

        // Put away, a new project comes; shown again, the panel follows it.
        panel->close();
        // A value typed into the closed panel, different from the 12 in the loose track. The last
        // check shows that it does not survive.
        countBox(panel, "N10105")->setValue(3);
        newProject();
        w.action("mnuSuggest")->trigger();
        QVERIFY(countBox(panel, "C151") && !countBox(panel, "N10105"));
        QVERIFY(!useRoom->isEnabled() && !useRoom->isChecked());
        QVERIFY(w.window->openCircuit(file));
        // 12 from the project's stock, not the 3 left in the box: the counts are filled in again
        // from the project.
        QCOMPARE(countBox(panel, "N10105")->value(), 12);
    }

    void bothPanelsDockBesideThePlanAndSuggestKeepsItsWidth() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        QCOMPARE(w.window->dockWidgetArea(panel), Qt::LeftDockWidgetArea);
        QVERIFY(!panel->isFloating());
        QTest::qWait(50); // the dock's layout
        // The panel must take its room from the plan's side, not cover part of it.
        QVERIFY(!inWindow(panel, w.window.get()).intersects(inWindow(w.plan(), w.window.get())));
        // Taken before the search, as the long summary and the cards that come with it must not
        // push the dock wider.
        const int width = panel->width();
        QVERIFY(width > 200);

        setCount(panel, "C151", 12);
        setCount(panel, "C160", 8);
        setCount(panel, "C159", 4);
        // 24 pieces are on offer but a circuit may use 16 at most. That leaves enough combinations
        // for the number of sequences to reach the thousands, which the pattern below needs.
        panel->findChild<QSpinBox*>(QStringLiteral("txtMaxPieces"))->setValue(16);
        QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        QVERIFY(ended.wait(30000));
        // The summary's new text is laid out in the event loop, so its height is right only after
        // a moment.
        QTest::qWait(50);
        auto* summary = panel->findChild<QLabel*>(QStringLiteral("lblSummary"));
        // Large counts in groups of three, wrapped in the panel's width.
        QVERIFY2(QRegularExpression(QStringLiteral("\\d,\\d{3} sequences looked at"))
                     .match(summary->text())
                     .hasMatch(),
                 qPrintable(summary->text()));
        QVERIFY(summary->wordWrap());
        // The height the wrapped text needs at this width is there, so no line is cut off.
        QVERIFY(summary->heightForWidth(summary->width()) <= summary->height());
        QCOMPARE(panel->width(), width);

        // Close Track docks there too, as a tab beside it.
        w.window->project().addPieces({"C160", "C151L"});
        w.action("mnuCloseTrack")->trigger();
        auto* close = w.get<QDockWidget>("frmCloseTrack");
        QVERIFY(close->isVisible() && !close->isFloating());
        QCOMPARE(w.window->dockWidgetArea(close), Qt::LeftDockWidgetArea);
        QVERIFY(!inWindow(close, w.window.get()).intersects(inWindow(w.plan(), w.window.get())));
        // Lists the docks that share a tab bar with the panel, which a dock merely placed above or
        // below it would not.
        QVERIFY(w.window->tabifiedDockWidgets(panel).contains(close));
    }

    void lookAlikesShareACardThatOpensOnItsArrangementsAndPreviewsOnThePlan() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        // A starter box: many circuits differ only in where the half
        // straights sit.
        setCount(panel, "C151", 8);
        setCount(panel, "C160", 6);
        setCount(panel, "C159", 2);
        // The cards, their pictures and the counts read below are complete once the search has
        // ended.
        QVERIFY(searched(panel));
        auto* list = panel->findChild<QTreeWidget*>(QStringLiteral("lstDesigns"));
        const int cards = list->topLevelItemCount();
        // Counts arrangements over the cards, the one a card itself stands for included.
        std::size_t designs = 0;
        QSet<QString> looks;
        QTreeWidgetItem* shared = nullptr;
        for (int k = 0; k < cards; ++k) {
            QTreeWidgetItem* card = list->topLevelItem(k);
            const QStringList lines = card->text(0).split(QLatin1Char('\n'));
            // Guards lines[4] below. A sixth line is optional: value(5) gives an empty string when
            // it is missing.
            QVERIFY(lines.size() >= 5);
            // Lap and size, and the pieces, tell every card apart.
            looks.insert(lines[0] + lines[4] + lines.value(5));
            // Relies on the list and cards() being in the same order, so that row k shows
            // cards()[k].
            designs += panel->cards()[static_cast<std::size_t>(k)].arrangements.size();
            // Keeps the first card that has this line; the rest of the test works on it.
            if (shared == nullptr &&
                card->text(0).contains(QStringLiteral("\nand 5 arrangements"))) {
                shared = card;
            }
            // A picture big enough to tell the pieces apart, and lines that
            // fit beside it.
            QVERIFY(card->icon(0).actualSize(QSize(256, 256)).width() >= 112);
            // The widest line, the picture, the indentation and 12 pixels of margin must fit the
            // viewport, which leaves out a scroll bar.
            const QFontMetrics metrics(list->font());
            for (const QString& line : lines) {
                QVERIFY2(metrics.horizontalAdvance(line) + list->iconSize().width() +
                                 list->indentation() + 12 <=
                             list->viewport()->width(),
                         qPrintable(line));
            }
        }
        // A set drops duplicates, so two cards that looked alike would make it smaller than the
        // list.
        QCOMPARE(looks.size(), cards);
        // More designs than cards: at least one card stands for several arrangements.
        QVERIFY2(designs > static_cast<std::size_t>(cards), qPrintable(summaryOf(panel)));
        QVERIFY(shared != nullptr);
        QVERIFY(
            shared->text(0).contains(QStringLiteral("\n16 pieces: 8 x C151, 6 x C160,\n2 x C159")));

        // Opened, the card lists its other arrangements, each with its lanes.
        const std::size_t arrangements =
            panel->cards()[static_cast<std::size_t>(list->indexOfTopLevelItem(shared))]
                .arrangements.size();
        list->expandItem(shared);
        // One less than the arrangements, because the card itself shows arrangement 0. Child c
        // therefore stands for arrangement c + 1.
        QCOMPARE(static_cast<std::size_t>(shared->childCount()), arrangements - 1);
        for (int c = 0; c < shared->childCount(); ++c) {
            QVERIFY(shared->child(c)->text(0).startsWith(QStringLiteral("lanes ")));
            QVERIFY(shared->child(c)->text(0).contains(QStringLiteral("\nright lane ")));
        }

        // Chosen, a card is shown dashed on the plan until the panel goes.
        const QImage plain = w.plan()->surface().image();
        // Choosing an item is enough to draw its preview; the document is not touched until Use.
        list->setCurrentItem(shared);
        QVERIFY(changedPixels(w.plan()->surface().image(), plain) > 40);
        const QImage first = w.plan()->surface().image();
        // The first child, which is arrangement 1. It shares most of its outline with the card's
        // own, so a smaller difference is asked for.
        list->setCurrentItem(shared->child(0));
        QVERIFY(changedPixels(w.plan()->surface().image(), first) > 10);
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        // Use must lay the arrangement chosen and not the card's first. The last index plus one is
        // the number of pieces laid.
        QCOMPARE(static_cast<std::size_t>(w.state->document.last(0) + 1),
                 panel->cards()[static_cast<std::size_t>(list->indexOfTopLevelItem(shared))]
                     .arrangements[1]
                     .codes.size());
        panel->close();
        QCOMPARE(changedPixels(w.plan()->surface().image(), plain) > 40, true); // the track itself
        w.action("mnuUndo")->trigger();
        // Equal to the last pixel: neither the track nor a trace of the preview is left.
        QCOMPARE(w.plan()->surface().image(), plain);
    }

    void nothingBuiltSaysWhyInWords_data() {
        QTest::addColumn<int>("curves");
        QTest::addColumn<int>("straights");
        QTest::addColumn<QString>("why");
        QTest::newRow("empty loose track")
            << 0 << 0
            << QStringLiteral("The loose track is empty: enter counts here or in Settings > Loose "
                              "Track.");
        // 6 * 45 = 270 degrees, 90 short of a full turn, so no order of these pieces closes.
        QTest::newRow("three quarters of a turn")
            << 6 << 2
            << QStringLiteral("A closed circuit needs turns adding up to a full circle: these "
                              "curves make 270\u00B0.");
    }

    void nothingBuiltSaysWhyInWords() {
        QFETCH(int, curves);
        QFETCH(int, straights);
        QFETCH(QString, why);
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        setCount(panel, "C151", curves);
        setCount(panel, "C160", straights);
        // searchEnded has to come even when there is nothing to search, or this would wait out its
        // 30 seconds and fail.
        QVERIFY(searched(panel));
        // The reason closes the summary; what stands before it is left open.
        QVERIFY2(summaryOf(panel).endsWith(why), qPrintable(summaryOf(panel)));
    }

    void circuitsKeepClearOfTheOtherTracksOrUseSaysSo() {
        OpenWindow w;
        Project& project = w.window->project();
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        auto* list = panel->findChild<QTreeWidget*>(QStringLiteral("lstDesigns"));
        setCount(panel, "C151", 8);
        setCount(panel, "C160", 2);

        // Room beside Track 2's circle: the circuits lie clear of it.
        circleOnTrack2(project, 2.0, 2.0);
        QVERIFY(searched(panel));
        QVERIFY(list->topLevelItemCount() == 2);
        list->setCurrentItem(list->topLevelItem(0));
        QVERIFY(!list->topLevelItem(0)->text(0).contains(QStringLiteral("over the other tracks")));
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QVERIFY(w.dialogs.messages.empty());
        QCOMPARE(w.state->document.last(0), 9);
        // The project's own overlap check agrees with the card, which said nothing of other
        // tracks.
        QVERIFY(project.overlaps().overlaps.empty());
        // Takes the oval off again, so that Track 1 is empty when circleOnTrack2 measures the
        // document a second time.
        w.action("mnuUndo")->trigger();

        // In a space the circle fills, each circuit lies over it: the card
        // says so, and Use asks before it lays one there.
        panel->findChild<QDoubleSpinBox*>(QStringLiteral("txtWidth"))->setValue(100.0);
        panel->findChild<QDoubleSpinBox*>(QStringLiteral("txtDepth"))->setValue(100.0);
        circleOnTrack2(project, 12.0, 12.0);
        QVERIFY(searched(panel));
        // The longer oval does not fit in 100 by 100, so one design is left of the two.
        QCOMPARE(list->topLevelItemCount(), 1); // the circle
        QVERIFY(list->topLevelItem(0)->text(0).contains(QStringLiteral("over the other tracks")));
        list->setCurrentItem(list->topLevelItem(0));
        // Answers the first Use. The second one below gets the default answer and lays the
        // circuit.
        w.dialogs.answers.push_back(ui::Answer::No);
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(w.dialogs.messages[0].text),
                 QStringLiteral("This circuit does not fit beside the other tracks: laid here it "
                                "lies over Track 2. Lay it anyway?"));
        // -1 stands for a track without pieces: after No, nothing is laid.
        QCOMPARE(w.state->document.last(0), -1);
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QCOMPARE(w.state->document.last(0), 7);
    }

    void cancelStopsALongSearchAndSaysSo() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        setCount(panel, "C151", 16);
        setCount(panel, "C160", 8);
        setCount(panel, "C159", 4);
        // 16 + 8 + 4 = 28, so a circuit may use the whole stock and the search has very many
        // orders to try.
        panel->findChild<QSpinBox*>(QStringLiteral("txtMaxPieces"))->setValue(28);
        // Far longer than the test runs, so that it is Cancel and not the time limit that ends the
        // search.
        panel->findChild<QSpinBox*>(QStringLiteral("txtTimeLimit"))->setValue(3600);
        QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        // The click returns with the search still running.
        QVERIFY(panel->searching());
        QVERIFY(!button(panel, "cmdSearch")->isEnabled());
        // Designs come in while it runs, and the window goes on answering.
        auto* list = panel->findChild<QTreeWidget*>(QStringLiteral("lstDesigns"));
        QTRY_VERIFY_WITH_TIMEOUT(list->topLevelItemCount() > 0, 5000);
        // Asked again after the first designs, so that Cancel is known to meet a search under way
        // and not one that has finished.
        QVERIFY(panel->searching());
        QTest::mouseClick(button(panel, "cmdCancel"), Qt::LeftButton);
        // Cancel may end the search within the click or a little later. wait() does not see a
        // signal that has already come, so the count is looked at first.
        QVERIFY(ended.count() == 1 || ended.wait(5000));
        QVERIFY(!panel->searching());
        QVERIFY(panel->findChild<QLabel*>(QStringLiteral("lblSummary"))
                    ->text()
                    .contains(QStringLiteral("stopped")));
        // A cancelled search leaves the panel ready for the next one.
        QVERIFY(button(panel, "cmdSearch")->isEnabled());
    }

    void closingTheWindowDuringASearchEndsIt() {
        // Held by pointer so that the test can destroy the window at a moment of its choosing.
        auto w = std::make_unique<OpenWindow<>>();
        w->action("mnuSuggest")->trigger();
        auto* panel = w->get<ui::SuggestPanel>("frmSuggestCircuits");
        setCount(panel, "C151", 16);
        setCount(panel, "C160", 8);
        panel->findChild<QSpinBox*>(QStringLiteral("txtMaxPieces"))->setValue(28);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        // Makes sure that the window is closed on a running search; on a finished one the test
        // would prove nothing.
        QVERIFY(panel->searching());
        w.reset(); // must neither hang nor touch the panel after it is gone
    }
};

// The .moc file is included because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(SuggestCircuitsTest)
#include "SuggestCircuitsTest.moc"
