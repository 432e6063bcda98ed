#include "ui/WindowSupport.h"
#include "ui/mainwindow/SuggestPanel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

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
