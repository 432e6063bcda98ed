// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/RecentCircuits.h"
#include "ui/Application.h"
#include "ui/WindowSupport.h"
#include "ui/desktop/FileDrop.h"
#include "ui/desktop/WindowPlacement.h"
#include "ui/dialogs/TrackFileQuestions.h"
#include "view/ZoomToFit.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Tests how the program meets the desktop around it: a file named on the command line, dropped
// files, recent circuits, the window's size and place, the device pixel ratio and zoom to fit.
// Cases about a running window drive an OpenWindow with events, menu actions and keys, while
// scripted dialogs supply answers and record messages, so answers and file names must be set
// before the action that asks for them. Where starting or closing is itself the subject, an
// Application or MainWindow is built directly, after a PrivateUser that outlives it.
const std::string layoutFile = PELLORIN_TEST_DATA "/cli/layout.trk";
const std::string damagedFile = PELLORIN_TEST_DATA "/cli/damaged/not-a-number.trk";

std::string copyOf(const std::string& from, const std::string& to) {
    // QFile::copy refuses to overwrite, so an existing target has to go first.
    QFile::remove(QString::fromStdString(to));
    QFile::copy(QString::fromStdString(from), QString::fromStdString(to));
    return to;
}

// Sends a drop of the given URLs to the window as a file manager would.
bool dropOn(QWidget* window, const QList<QUrl>& urls) {
    // The events only point to this object. It can live on the stack because sendEvent returns
    // after the event has been handled.
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(window->width() / 2.0, window->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    // Qt sends no drop to a widget that refused the drag on entry, so a refusal here is the final
    // answer.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    // Lets work that the drop handler queued run before the caller looks at the result.
    QCoreApplication::processEvents();
    return drop.isAccepted();
}

QStringList recentEntries(QMenu* menu) {
    // Emitting the signal gives the menu its chance to refresh the entries without opening a
    // popup. Separators become "-" and disabled entries end in " (off)", so one string list checks
    // text, order and state together.
    emit menu->aboutToShow();
    QStringList entries;
    for (const QAction* a : menu->actions()) {
        entries << (a->isSeparator() ? QStringLiteral("-")
                                     : a->text() + (a->isEnabled() ? "" : " (off)"));
    }
    return entries;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void theCommandLineOpensItsFileAsLoadDoes() {
        struct Case {
            const char* name;
            std::string file;
            bool loads;
            const char* message; // the start of the one warning, if any
        };
        // Loading and warning are independent: the good file loads and still gives one message,
        // for a piece code that is not installed.
        const Case cases[] = {
            {"good", layoutFile, true,
             "layout.trk: 1 piece code not in any installed track system"},
            {"damaged", damagedFile, false, "not-a-number.trk, line"},
            {"missing", "/nonexistent/gone.trk", false, "Could not open"},
        };
        for (const Case& c : cases) {
            // A new user for each case keeps the recent list from carrying over, so it holds one
            // file after a load and none after a failure.
            PrivateUser user;
            ScriptedDialogs dialogs;
            ui::Application app(dialogs, 10);
            app.start(QString::fromStdString(c.file));
            // The window need not be visible as soon as start() returns, so this waits while
            // events are processed.
            QTRY_VERIFY(app.mainWindow() && app.mainWindow()->isVisible());
            const State& s = app.mainWindow()->project().state();
            QCOMPARE(s.document.last(0) >= 0, c.loads);
            QCOMPARE(shownTitle(*app.mainWindow()), c.loads
                                                        ? QStringLiteral("Pellorin - layout")
                                                        : QStringLiteral("Pellorin - new project"));
            QCOMPARE(dialogs.messages.size(), c.message ? std::size_t{1} : std::size_t{0});
            if (c.message) {
                QVERIFY2(QString::fromStdString(dialogs.messages[0].text).contains(c.message),
                         dialogs.messages[0].text.c_str());
            }
            QCOMPARE(app.mainWindow()->recentCircuits().files().size(),
                     c.loads ? std::size_t{1} : std::size_t{0});
            app.mainWindow()->close();
        }
    }

    void aDroppedTrackFileLoadsAfterLoadsQuestion() {
        OpenWindow w;
        // The upper-case extension checks that a track file is recognised whatever the case of its
        // ending.
        const std::string file = copyOf(layoutFile, w.user.files() + "dropped.TRK");
        // Not a track file, or more than one: refused at the border.
        QVERIFY(!dropOn(w.window.get(), {QUrl::fromLocalFile(w.user.settingsFile())}));
        QVERIFY(!dropOn(w.window.get(), {QUrl::fromLocalFile(QString::fromStdString(file)),
                                         QUrl::fromLocalFile(QString::fromStdString(file))}));
        // The name ends in .trk, but the URL is not a local file.
        QVERIFY(!dropOn(w.window.get(), {QUrl(QStringLiteral("https://example.org/a.trk"))}));

        // Unsaved changes: the question of Load; Cancel keeps them.
        w.addByButtons({"C160", "C160"});
        w.dialogs.answers = {ui::Answer::Cancel};
        // The drop counts as accepted even though the question is then cancelled; accepting only
        // says that the window took the file. The question may come after the drop has returned,
        // hence the wait for its message.
        QVERIFY(dropOn(w.window.get(), {QUrl::fromLocalFile(QString::fromStdString(file))}));
        QTRY_COMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].text, ui::loadQuestion);
        QCOMPARE(codesOf(*w.state, 0).size(), std::size_t{2});

        w.dialogs.answers = {ui::Answer::Ok};
        QVERIFY(dropOn(w.window.get(), {QUrl::fromLocalFile(QString::fromStdString(file))}));
        QTRY_COMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - dropped"));
        // Ten pieces, not twelve: the loaded file replaces the two that were there.
        QCOMPARE(codesOf(*w.state, 0).size(), std::size_t{10});
        QVERIFY(!w.window->project().dataChanged());
    }

    void recentCircuitsListsLoadsAndSavesAndOpensThem() {
        OpenWindow w;
        const std::string a = copyOf(layoutFile, w.user.files() + "a.trk");
        const std::string gone = copyOf(layoutFile, w.user.files() + "gone.trk");
        auto* menu = w.get<QMenu>("mnuRecent");
        QCOMPARE(recentEntries(menu),
                 QStringList({"No recent circuits (off)", "-", "Remove Missing Files (off)",
                              "Clear List (off)"}));

        // The two loads below take these names in order, a.trk first. With the later save the
        // newest-first list becomes saved, gone, a.
        w.dialogs.files = {a, gone};
        w.action("mnuCircuitLoad")->trigger();
        w.action("mnuCircuitLoad")->trigger();
        w.addByButtons({"C160"});
        w.dialogs.files = {w.user.files() + "saved.trk"};
        w.action("mnuCircuitSaveAs")->trigger();
        // Deleted after it was listed: the entry keeps its place but is disabled, and it is what
        // gives Remove Missing Files something to do.
        QFile::remove(QString::fromStdString(gone));
        QCOMPARE(recentEntries(menu), QStringList({"&1 saved.trk", "&2 gone.trk (off)", "&3 a.trk",
                                                   "-", "Remove Missing Files", "Clear List"}));
        // Kept beside the settings file, which is left alone.
        const RecentCircuits kept(RecentCircuits::pathBeside(w.state->session.paths.settingsPath));
        QCOMPARE(kept.files().size(), std::size_t{3});
        QFile settings(w.user.settingsFile());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("saved.trk"));

        // Choosing an entry loads it as Load does.
        w.window->findChild<QAction*>(QStringLiteral("mnuRecent3"))->trigger();
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - a"));
        QCOMPARE(recentEntries(menu).front(), QStringLiteral("&1 a.trk"));

        w.window->findChild<QAction*>(QStringLiteral("mnuRecentRemoveMissing"))->trigger();
        QCOMPARE(recentEntries(menu).mid(0, 2), QStringList({"&1 a.trk", "&2 saved.trk"}));
        w.window->findChild<QAction*>(QStringLiteral("mnuRecentClear"))->trigger();
        QCOMPARE(recentEntries(menu).front(), QStringLiteral("No recent circuits (off)"));
        QCoreApplication::processEvents();
    }

    void theWindowSuitsTheScreenAndComesBackWhereItWas() {
        // A 1920 x 1080 screen less a panel: the plan well over 600 px square.
        const QSize hint(701, 366 + 50);
        // The form is 416 high with a plan of 337, so 79 pixels belong to everything else. The
        // plan's height is the window's height less those 79.
        const QSize big = ui::firstWindowSize({1920, 1050}, hint, 337);
        QVERIFY(big.height() - (hint.height() - 337) >= 600);
        // Both sides grow by the same amount, which keeps the plan square.
        QCOMPARE(big.width() - hint.width(), big.height() - hint.height());
        QVERIFY(big.height() <= 1050);
        // A small screen: never larger than the screen, never smaller than the form.
        QCOMPARE(ui::firstWindowSize({640, 400}, hint, 337), QSize(640, 400));
        QCOMPARE(ui::firstWindowSize({800, 600}, hint, 337).width() >= hint.width(), true);

        PrivateUser user;
        QRect placed;
        {
            // The first window must be closed and gone before the second is made, as the second
            // reads the place that the first stored. The user is declared outside the block so
            // that both share the same files.
            ScriptedDialogs dialogs;
            ui::MainWindow first(dialogs);
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            const QRect screen = first.screen()->availableGeometry();
            QVERIFY(screen.contains(first.frameGeometry()));
            QVERIFY(first.width() >= first.sizeHint().width());
            first.setGeometry(40, 30, first.sizeHint().width() + 60,
                              first.sizeHint().height() + 60);
            // Read back instead of assumed, because the window system may adjust the requested
            // geometry.
            placed = first.geometry();
            first.close();
        }
        ScriptedDialogs dialogs;
        ui::MainWindow again(dialogs);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.geometry(), placed);
        // Only the plan grew.
        const QSize plan = again.findChild<QWidget*>(QStringLiteral("picCircuit"))->size();
        QCOMPARE(plan.width(), plan.height());
        // The window was made 60 pixels larger than its hint each way; at least 40 of them must
        // have reached the plan.
        QVERIFY(plan.width() >= 337 + 40);
        again.close();
    }

    // Run again with QT_SCALE_FACTOR=2: the plan is drawn in device pixels and
    // shown one to one, so lines stay one device pixel wide and text sharp.
    void thePlanIsDrawnAtTheDevicePixelRatio() {
        OpenWindow w;
        w.addByButtons({"C160", "C151R", "C151R"});
        ui::PlanWidget* plan = w.plan();
        const qreal ratio = plan->devicePixelRatioF();
        QCOMPARE(ratio, qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2 ? 2.0 : 1.0);
        // The surface is measured in device pixels and the widget in logical ones, so at ratio 2 a
        // widget 400 wide needs a surface 800 wide.
        QCOMPARE(w.window->surface().size(), plan->size() * ratio);
        // Both pictures are converted to the same format so that the comparison is about colours
        // and not about how pixels are stored.
        const QImage shown = plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage drawn = w.window->surface().image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), drawn.size());
        QVERIFY(shown == drawn);
    }

    void zoomToFitShowsEveryPieceByTheKeyF() {
        OpenWindow w;
        w.dialogs.files = {layoutFile};
        w.action("mnuCircuitLoad")->trigger();
        const State& s = *w.state;
        QCOMPARE(w.action("mnuZoomToFit")->shortcut(), QKeySequence(Qt::Key_F));
        QTest::keyClick(w.window.get(), Qt::Key_F);
        const ViewState& v = s.session.view;
        const auto box = layoutBounds(s.catalogue, s.document);
        // The bounds are optional, since a layout without tracks has none.
        QVERIFY(box);
        QVERIFY(v.viewLeft < box->left && v.viewRight > box->right);
        QVERIFY(v.viewBottom < box->bottom && v.viewTop > box->top);
        // The checks above only ask that the pieces lie inside the view; this limits the spare
        // room. A layout 1000 wide and 600 high must give a view less than 1300 wide.
        QVERIFY(v.width() < 1.3 * std::max(box->width(), box->height()));
        // The bars show the new centre, and the view is no undo step.
        QCOMPARE(w.get<QScrollBar>("hMov")->value(), static_cast<int>(v.viewCentreX));
        // The sign is turned because scroll bar values grow downwards while the plan's y grows
        // upwards. The cast drops the fraction, as the bars hold whole numbers.
        QCOMPARE(w.get<QScrollBar>("vMov")->value(), static_cast<int>(-v.viewCentreY));
        QVERIFY(!w.window->project().dataChanged());

        // With no tracks and no room: the window of a new project.
        OpenWindow empty;
        // Leaves the new-project window first, going from 320 to 340 wide, so that the key has
        // something to restore. The result runs from -160 to 160, centred on 0.
        empty.click("cmdZoomOut");
        QCOMPARE(empty.state->session.view.width(), 340.0F);
        QTest::keyClick(empty.window.get(), Qt::Key_F);
        QCOMPARE(empty.state->session.view.viewLeft, -160.0F);
        QCOMPARE(empty.state->session.view.width(), 320.0F);
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
