#include "ui/WindowSupport.h"
#include "ui/mainwindow/SuggestPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <array>

using namespace pellorin;
using namespace pellorin::test;

namespace {

void setCount(ui::SuggestPanel* panel, const char* group, int count) {
    auto* box = panel->findChild<QSpinBox*>(QStringLiteral("count_") + QLatin1String(group));
    QVERIFY2(box != nullptr, group);
    box->setValue(count);
}

QPushButton* button(ui::SuggestPanel* panel, const char* name) {
    return panel->findChild<QPushButton*>(QLatin1String(name));
}

QSpinBox* countBox(ui::SuggestPanel* panel, const char* group) {
    return panel->findChild<QSpinBox*>(QStringLiteral("count_") + QLatin1String(group));
}

Room rectangleRoom(int width, int depth) {
    Room room;
    const std::array<std::array<int, 2>, 4> corners{{{0, 0}, {width, 0}, {width, depth}, {0, depth}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        room.roomPoints[i + 1] = {static_cast<std::int16_t>(corners[i][0]),
                                  static_cast<std::int16_t>(corners[i][1]), 1};
    }
    room.roomPointCount = 4.0F;
    return room;
}

// Where a widget lies in the window's coordinates.
QRect inWindow(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

} // namespace

class SuggestCircuitsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void searchThenUseOnAnEmptyTrackAndReplaceOnlyWhenAgreed() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        QVERIFY(panel && panel->isVisible());
        setCount(panel, "C151", 8);
        setCount(panel, "C160", 2);
        auto* list = panel->findChild<QListWidget*>(QStringLiteral("lstDesigns"));
        QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        QVERIFY(ended.wait(10000));
        QCOMPARE(list->count(), 2); // the oval, then the circle
        QVERIFY(list->item(0)->text().contains(QStringLiteral("10 pieces")));
        QVERIFY(list->item(1)->text().contains(QStringLiteral("8 pieces")));
        QVERIFY(!button(panel, "cmdUse")->isEnabled());

        const int steps = w.window->project().historySize();
        list->setCurrentRow(0);
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QVERIFY(w.dialogs.messages.empty()); // an empty track is not asked about
        QCOMPARE(w.state->document.last(0), 9);
        QCOMPARE(w.get<QLabel>("lblClosure")->text(), QStringLiteral("Track 1: closed"));
        QCOMPARE(w.window->project().historySize(), steps + 1);
        const Document oval = w.state->document;

        list->setCurrentRow(1);
        w.dialogs.answers.push_back(ui::Answer::No);
        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(w.dialogs.messages[0].text),
                 QStringLiteral("Replace the pieces of Track 1 with this circuit?"));
        QCOMPARE(w.state->document, oval);

        QTest::mouseClick(button(panel, "cmdUse"), Qt::LeftButton);
        QCOMPARE(w.state->document.last(0), 7);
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
        QVERIFY(countBox(panel, "C151") && !countBox(panel, "N10105"));
        QVERIFY(!useRoom->isEnabled());

        // A Ninco circuit in a room, kept in a file.
        QTemporaryDir dir;
        const std::string file = dir.filePath(QStringLiteral("ninco.trk")).toStdString();
        QCOMPARE(project.addPieces({"N10102", "N10102"}), AddResult::Added);
        project.setRoom(rectangleRoom(300, 250));
        QVERIFY(useRoom->isEnabled() && useRoom->isChecked());
        QVERIFY(project.save(file).ok());
        // A new project keeps the room; an empty track takes the system whose
        // buttons are shown.
        const SystemId scalextric = systemOfCode(w.state->catalogue, "C160");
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
        QVERIFY(countBox(panel, "N10105") && !countBox(panel, "C151"));
        QVERIFY(useRoom->isEnabled() && useRoom->isChecked());
        QVERIFY(!panel->findChild<QDoubleSpinBox*>(QStringLiteral("txtWidth"))->isEnabled());
        // The loose track, as it changes.
        Stock stock = w.state->stock;
        stock.setOwned("N10105", 12);
        project.setStock(stock);
        QCOMPARE(countBox(panel, "N10105")->value(), 12);

        // Put away, a new project comes; shown again, the panel follows it.
        panel->close();
        countBox(panel, "N10105")->setValue(3);
        newProject();
        w.action("mnuSuggest")->trigger();
        QVERIFY(countBox(panel, "C151") && !countBox(panel, "N10105"));
        QVERIFY(!useRoom->isEnabled() && !useRoom->isChecked());
        QVERIFY(w.window->openCircuit(file));
        QCOMPARE(countBox(panel, "N10105")->value(), 12);
    }

    void bothPanelsDockBesideThePlanAndSuggestKeepsItsWidth() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        QCOMPARE(w.window->dockWidgetArea(panel), Qt::LeftDockWidgetArea);
        QVERIFY(!panel->isFloating());
        QTest::qWait(50); // the dock's layout
        QVERIFY(!inWindow(panel, w.window.get()).intersects(inWindow(w.plan(), w.window.get())));
        const int width = panel->width();
        QVERIFY(width > 200);

        setCount(panel, "C151", 12);
        setCount(panel, "C160", 8);
        setCount(panel, "C159", 4);
        panel->findChild<QSpinBox*>(QStringLiteral("txtMaxPieces"))->setValue(16);
        QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        QVERIFY(ended.wait(30000));
        QTest::qWait(50);
        auto* summary = panel->findChild<QLabel*>(QStringLiteral("lblSummary"));
        // Large counts in groups of three, wrapped in the panel's width.
        QVERIFY2(QRegularExpression(QStringLiteral("\\d,\\d{3} sequences looked at"))
                     .match(summary->text())
                     .hasMatch(),
                 qPrintable(summary->text()));
        QVERIFY(summary->wordWrap());
        QVERIFY(summary->heightForWidth(summary->width()) <= summary->height());
        QCOMPARE(panel->width(), width);

        // Close Track docks there too, as a tab beside it.
        w.window->project().addPieces({"C160", "C151L"});
        w.action("mnuCloseTrack")->trigger();
        auto* close = w.get<QDockWidget>("frmCloseTrack");
        QVERIFY(close->isVisible() && !close->isFloating());
        QCOMPARE(w.window->dockWidgetArea(close), Qt::LeftDockWidgetArea);
        QVERIFY(!inWindow(close, w.window.get()).intersects(inWindow(w.plan(), w.window.get())));
        QVERIFY(w.window->tabifiedDockWidgets(panel).contains(close));
    }

    void cancelStopsALongSearchAndSaysSo() {
        OpenWindow w;
        w.action("mnuSuggest")->trigger();
        auto* panel = w.get<ui::SuggestPanel>("frmSuggestCircuits");
        setCount(panel, "C151", 16);
        setCount(panel, "C160", 8);
        setCount(panel, "C159", 4);
        panel->findChild<QSpinBox*>(QStringLiteral("txtMaxPieces"))->setValue(28);
        panel->findChild<QSpinBox*>(QStringLiteral("txtTimeLimit"))->setValue(3600);
        QSignalSpy ended(panel, &ui::SuggestPanel::searchEnded);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        QVERIFY(panel->searching());
        QVERIFY(!button(panel, "cmdSearch")->isEnabled());
        // Designs come in while it runs, and the window goes on answering.
        auto* list = panel->findChild<QListWidget*>(QStringLiteral("lstDesigns"));
        QTRY_VERIFY_WITH_TIMEOUT(list->count() > 0, 5000);
        QVERIFY(panel->searching());
        QTest::mouseClick(button(panel, "cmdCancel"), Qt::LeftButton);
        QVERIFY(ended.count() == 1 || ended.wait(5000));
        QVERIFY(!panel->searching());
        QVERIFY(panel->findChild<QLabel*>(QStringLiteral("lblSummary"))
                    ->text()
                    .contains(QStringLiteral("stopped")));
        QVERIFY(button(panel, "cmdSearch")->isEnabled());
    }

    void closingTheWindowDuringASearchEndsIt() {
        auto w = std::make_unique<OpenWindow<>>();
        w->action("mnuSuggest")->trigger();
        auto* panel = w->get<ui::SuggestPanel>("frmSuggestCircuits");
        setCount(panel, "C151", 16);
        setCount(panel, "C160", 8);
        panel->findChild<QSpinBox*>(QStringLiteral("txtMaxPieces"))->setValue(28);
        QTest::mouseClick(button(panel, "cmdSearch"), Qt::LeftButton);
        QVERIFY(panel->searching());
        w.reset(); // must neither hang nor touch the panel after it is gone
    }
};

QTEST_MAIN(SuggestCircuitsTest)
#include "SuggestCircuitsTest.moc"
