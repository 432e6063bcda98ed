// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WindowSupport.h"
#include "ui/mainwindow/ClosePanel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace pellorin;
using namespace pellorin::test;

// Drives the close-track panel through the main window's own menu and buttons, and checks that a
// suggestion is drawn over the plan without touching the document until it is added. One slot
// carries a single window through the whole sequence, so each step starts from what the one before
// left: build, preview, add, undo, Escape, then another track. The picture, history size and
// document taken before the panel opens are the baselines for the later comparisons.
class CloseTrackTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void previewAddAndFollowTheLayout() {
        OpenWindow w;
        QAction* menu = w.action("mnuCloseTrack");
        QCOMPARE(menu->text(), QStringLiteral("Close Track..."));
        QCOMPARE(menu->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QVERIFY(!menu->isEnabled()); // an empty track
        w.addByButtons({"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                        "C151R", "C151R"});
        QVERIFY(menu->isEnabled());
        // The current element is out of the way of the preview's colour.
        w.window->project().selectElement(0);
        // Taken before the panel opens, so a later difference in pixels comes from the preview.
        const QImage plain = w.plan()->surface().image();
        const int steps = w.window->project().historySize();
        const Document before = w.state->document;

        menu->trigger();
        auto* panel = w.get<ui::ClosePanel>("frmCloseTrack");
        QVERIFY(panel && panel->isVisible() && !panel->isModal());
        auto* list = panel->findChild<QListWidget*>(QStringLiteral("lstSuggestions"));
        QVERIFY(list->count() >= 1 && list->count() <= 5);
        QVERIFY(
            list->item(0)->text().startsWith(QStringLiteral("C151R: closes to 0.0 cm, 0.0°, ")));
        // The first suggestion is current at once, which is why the plan shows a preview without a
        // click in the list.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(changedPixels(w.plan()->surface().image(), plain) > 40);
        QCOMPARE(w.state->document, before);
        QCOMPARE(w.window->project().historySize(), steps);

        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("cmdAdd")), Qt::LeftButton);
        QCOMPARE(w.get<QLabel>("lblClosure")->text(), QStringLiteral("Track 1: closed"));
        // The whole suggestion is one history step, so the single undo below restores the document
        // exactly.
        QCOMPARE(w.window->project().historySize(), steps + 1);
        QCOMPARE(w.window->project().undoText(), QStringLiteral("Add C151R"));
        QCOMPARE(list->count(), 0);
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblCloseSummary"))->text(),
                 QStringLiteral("Track 1 is already closed."));
        QVERIFY(!menu->isEnabled());

        // Undone, the panel searches again; Escape ends the preview.
        w.action("mnuUndo")->trigger();
        QCOMPARE(w.state->document, before);
        QVERIFY(list->count() >= 1);
        // The selection's colour is part of the picture, so it must be on element 0 again before
        // comparing with the plain image, above all for the exact match after Escape.
        w.window->project().selectElement(0);
        QVERIFY(changedPixels(w.plan()->surface().image(), plain) > 40);
        QTest::keyClick(panel, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QCOMPARE(w.plan()->surface().image(), plain);

        // The chosen track is followed too: an empty one has nothing to close.
        menu->trigger();
        QVERIFY(panel->isVisible());
        // Object names count tracks from 0 and captions from 1, so optTrack1 chooses Track 2.
        w.get<QRadioButton>("optTrack1")->click();
        QCOMPARE(list->count(), 0);
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("lblCloseSummary"))->text(),
                 QStringLiteral("Track 2 is empty: nothing to close."));
    }
};

QTEST_MAIN(CloseTrackTest)
#include "CloseTrackTest.moc"
