// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"
#include "driving/OverlapCheck.h"
#include "layout/TrackLaying.h"
#include "redraw/OverlapMarks.h"
#include "redraw/Redraw.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/BackgroundPicture.h"
#include "view/ViewControl.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <utility>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

namespace {

void sendWheel(QWidget* w, int angle, std::optional<QPointF> pointer = std::nullopt) {
    const QPointF at = pointer.value_or(QPointF(w->width() / 2.0, w->height() / 2.0));
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// The steps the plan on screen is compared after, each after the ones
// before it.
const char* const planSteps[] = {
    "loaded",        "a click",       "another click", "a click back",      "a move",
    "its undo",      "its redo",      "a delete",      "a click after it",  "the delete's undo",
    "another track", "a click on it", "zoomed in",     "a click zoomed in", "a smaller window",
    "a click in it", "all tracks",
};

} // namespace

// The plan in the window: what is painted after a change, zoom, scrolling and the background
// picture.
class PlanViewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void thePlanOnScreenIsAFreshRedrawAfterEveryChange_data() {
        QTest::addColumn<int>("last");
        for (std::size_t i = 0; i < std::size(planSteps); ++i) {
            QTest::newRow(planSteps[i]) << static_cast<int>(i);
        }
    }

    // The window draws and paints again only what a change touches: what it
    // shows must still be a full redraw of the state at the plan's size. Each
    // row takes the steps up to its own and compares what that one left.
    void thePlanOnScreenIsAFreshRedrawAfterEveryChange() {
        QFETCH(int, last);
        OpenWindow w;
        // A plan of over 600 pixels, where a click draws only around the pieces.
        w.window->resize(1400, 1000);
        Project& project = w.window->project();
        QVERIFY(project.load(PELLORIN_SOURCE_DIR "/tests/data/cli/full-layout.trk").ok());
        project.setNumbersShown(true);
        ui::PlanWidget* plan = w.plan();
        const auto settle = [] {
            for (int k = 0; k < 3; ++k) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        const auto clickOn = [&](int element) {
            const State& s = *w.state;
            const LaidTrack walk =
                layTrack(s.catalogue, s.document, s.session.selection.activeTrack);
            const LaidElement& e = walk.elements[static_cast<std::size_t>(element)];
            const QPointF at = plan->surface().toPixel(e.labelX, e.labelY);
            QTest::mouseClick(plan, Qt::LeftButton, {}, at.toPoint());
        };
        // In the order of planSteps.
        const std::function<void()> steps[] = {
            [] {},
            [&] { clickOn(30); },
            [&] { clickOn(120); },
            [&] { clickOn(30); },
            [&] { project.moveTrack(Move::Left); },
            [&] { project.undo(); },
            [&] { project.redo(); },
            [&] { project.deleteElement(); },
            [&] { clickOn(70); },
            [&] { project.undo(); },
            [&] { project.selectTrack(1); },
            [&] { clickOn(200); },
            [&] { project.zoomIn(); },
            [&] { clickOn(250); },
            [&] { w.window->resize(1250, 900); },
            [&] { clickOn(100); },
            [&] { project.selectAll(); },
        };
        static_assert(std::size(steps) == std::size(planSteps));
        for (int k = 0; k <= last; ++k) {
            steps[k]();
            settle();
        }
        const State& s = *w.state;
        RasterSurface fresh(plan->pictureSize());
        redraw_Track(s, fresh);
        drawOverlapMarks(s, findOverlaps(s.catalogue, s.document), fresh);
        const QImage expected = fresh.image().convertToFormat(QImage::Format_RGB32);
        const QImage screen = w.window->screen()->grabWindow(w.window->winId()).toImage();
        // Less the last pixels, which the scroll bars cover.
        const QRect shown(plan->mapTo(w.window.get(), QPoint(0, 0)), plan->size() - QSize(2, 2));
        QVERIFY(plan->width() > 600);
        QVERIFY(screen.copy(shown).convertToFormat(QImage::Format_RGB32) ==
                expected.copy(QRect(QPoint(0, 0), shown.size())));
    }

    // However many changes one turn of the event loop brings, the plan is
    // drawn once, and as the last of them left the state.
    void aBurstOfChangesRedrawsThePlanOnce() {
        OpenWindow w;
        w.addByButtons({"C160", "C151L", "C160"});
        QCoreApplication::processEvents();
        QSignalSpy drawn(w.plan(), &ui::PlanWidget::redrawn);
        Project& p = w.window->project();
        p.moveTrack(Move::Up);
        p.moveTrack(Move::Up);
        p.rotateLeft();
        p.zoomIn();
        p.selectElement(0);
        p.setNumbersShown(true);
        p.deleteElement();
        QCOMPARE(drawn.count(), 0);
        QTRY_COMPARE(drawn.count(), 1);
        QTest::qWait(20);
        QCOMPARE(drawn.count(), 1);
        RasterSurface fresh(w.window->surface().size());
        redraw_Track(*w.state, fresh);
        QCOMPARE(fresh.image(), w.window->surface().image());
        QCOMPARE(drawn.count(), 1); // reading the picture drew nothing more
    }

    void wheelZoomsAboutThePointerWithinTheLimits() {
        OpenWindow w;
        const ViewState& v = w.state->session.view;
        ui::PlanWidget* plan = w.plan();
        auto* zoomIn = w.get<QPushButton>("cmdZoomIn");
        sendWheel(plan, 120);
        QCOMPARE(v.width(), 300.0F);
        QCOMPARE(v.viewCentreX, 0.0F);
        sendWheel(plan, 60); // half a notch waits for the other half
        QCOMPARE(v.width(), 300.0F);
        sendWheel(plan, 60);
        QCOMPARE(v.width(), 280.0F);

        // Off the centre, the plan point under the pointer stays under it.
        const QPointF pointer(plan->width() * 0.8, plan->height() * 0.25);
        const QSize size = w.window->surface().size();
        auto planAt = [&] {
            const QPointF px = pointer * plan->devicePixelRatioF();
            return planPointAt(v, px.x(), px.y(), size.width(), size.height());
        };
        const PlanPoint before = planAt();
        for (const int angle : {120, -240, 360}) {
            sendWheel(plan, angle, pointer);
            QVERIFY(std::abs(planAt().x - before.x) < 1e-3F);
            QVERIFY(std::abs(planAt().y - before.y) < 1e-3F);
        }
        QCOMPARE(v.width(), 240.0F);
        QVERIFY(v.viewCentreX > 0.0F);
        QCOMPARE(w.get<QScrollBar>("hMov")->value(), static_cast<int>(std::lround(v.viewCentreX)));

        sendWheel(plan, 120 * 30, pointer); // stops at the zoom limit
        QCOMPARE(v.width(), 10.0F);
        QVERIFY(!zoomIn->isEnabled());
        w.click("cmdZoomIn");
        QCOMPARE(v.width(), 10.0F);
        sendWheel(plan, -120);
        QCOMPARE(v.width(), 30.0F);
        QVERIFY(zoomIn->isEnabled());
    }

    void scrollBarsFollowTheView() {
        OpenWindow w;
        const ViewState& v = w.state->session.view;
        auto* h = w.get<QScrollBar>("hMov");
        auto* vertical = w.get<QScrollBar>("vMov");
        for (const QScrollBar* bar : {h, vertical}) {
            QCOMPARE(bar->minimum(), -500);
            QCOMPARE(bar->maximum(), 500);
            QCOMPARE(bar->value(), 0);
            QCOMPARE(bar->singleStep(), 16);
            QCOMPARE(bar->pageStep(), 320);
        }
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(v.viewCentreY, -16.0F);
        QCOMPARE(v.viewTop, 144.0F);
        QCOMPARE(v.viewBottom, -176.0F);

        w.click("cmdZoomOut");
        QCOMPARE(h->singleStep(), 17);
        QCOMPARE(vertical->pageStep(), 340);

        // A value set on the bar runs its change handling.
        h->setValue(50);
        QCOMPARE(v.hMov.value, 50);
        QCOMPARE(v.viewCentreX, 50.0F);
        QCOMPARE(v.viewLeft, -120.0F);

        w.action("mnuCircuitReinit")->trigger();
        QCOMPARE(h->value(), 0);
        QCOMPARE(vertical->value(), 0);
        QCOMPARE(v.viewLeft, -160.0F);
        QCOMPARE(v.viewTop, 160.0F);
    }

    void backgroundPictureFromAFile() {
        OpenWindow w;
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("floor.png"));
        const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(good));
        QFile junk(broken);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();

        const QString fifo = dir.filePath(QStringLiteral("floor.gif"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

        auto pixel = [&] { return w.window->surface().image().pixelColor(5, 5); };
        w.dialogs.files = {good.toStdString(), broken.toStdString(), dir.path().toStdString(),
                           fifo.toStdString(), std::nullopt};
        w.action("mnuBackgroundSelect")->trigger();
        QCOMPARE(pixel(), QColor(Qt::red));
        const ui::FileRequest& r = w.dialogs.fileRequests[0];
        QCOMPARE(r.kind, ui::FileDialogKind::Open);
        QCOMPARE(r.title, "Select Background Image (334 x 334 pixel)");
        QCOMPARE(r.filter, ui::backgroundFilter);
        QCOMPARE(r.folder, w.state->session.paths.workingDir);
        QCOMPARE(r.name, "");

        w.action("mnuBackgroundSelect")->trigger(); // unreadable: the old picture stays
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(w.dialogs.messages[0].text),
                 QStringLiteral("Cannot read the picture %1.").arg(broken));
        QCOMPARE(pixel(), QColor(Qt::red));
        // A FIFO nobody writes into is refused at once, as a folder is.
        for (const QString& refused : {dir.path(), fifo}) {
            w.action("mnuBackgroundSelect")->trigger();
            QVERIFY(QString::fromStdString(w.dialogs.messages.back().text)
                        .startsWith(QStringLiteral("Cannot read the picture %1: ").arg(refused)));
            QCOMPARE(pixel(), QColor(Qt::red));
        }
        QCOMPARE(w.dialogs.messages.back().text,
                 "Cannot read the picture " + fifo.toStdString() + ": not a regular file.");
        w.action("mnuBackgroundSelect")->trigger(); // cancelled
        QCOMPARE(pixel(), QColor(Qt::red));

        w.action("mnuBackgroundClear")->trigger();
        const Rgb bg = w.state->colors.colorBackground;
        QCOMPARE(pixel(), QColor(redOf(bg), greenOf(bg), blueOf(bg)));
    }

    // A photo of 6000 x 6000 pixels is a background like any other; one too
    // large for the machine is refused before it is read, saying why.
    void largePicturesLoadOrSayWhyNot() {
        QTemporaryDir dir;
        const QString large = dir.filePath(QStringLiteral("large.png"));
        QImage photo(6000, 6000, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(large));
        const ui::PictureRead read = ui::readPicture(large);
        QVERIFY2(read.picture, qPrintable(read.message));
        QCOMPARE(read.picture->size(), QSize(6000, 6000));

        // The header of a 30000 x 30000 PNG, without its pixels.
        const QString huge =
            QStringLiteral(PELLORIN_TEST_DATA "/pictures/header-of-30000x30000.png");
        const ui::PictureRead refused = ui::readPicture(huge);
        QVERIFY(!refused.picture);
        QVERIFY2(refused.message.startsWith(
                     QStringLiteral("The picture %1 is too large: 30000 x 30000 pixels, where "
                                    "this computer takes up to ")
                         .arg(huge)),
                 qPrintable(refused.message));
    }

    void fitToPlanDrawsTheBackgroundToScale() {
        OpenWindow w;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("plan.png"));
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(file));
        QAction* fit = w.action("mnuBackgroundFit");
        QVERIFY(!fit->isEnabled()); // nothing to fit yet
        w.dialogs.files = {file.toStdString()};
        w.action("mnuBackgroundSelect")->trigger();
        QVERIFY(fit->isEnabled());

        const QImage& shown = w.window->surface().pixels();
        const double side = shown.width();
        auto isRed = [&](double planX, double planY) {
            const QPointF px =
                w.window->surface().toPixel(static_cast<float>(planX), static_cast<float>(planY));
            return w.window->surface().pixels().pixelColor(px.toPoint()) == QColor(Qt::red);
        };
        QVERIFY(side > 20);

        // The form starts from the window; refused input changes nothing.
        w.dialogs.values = {std::vector<std::string>{"x", "0", "10"}};
        fit->trigger();
        const ui::ValuesRequest& r = w.dialogs.valuesRequests.at(0);
        QCOMPARE(r.values, (std::vector<std::string>{"-160", "160", "320"}));
        QCOMPARE(r.labels.size(), std::size_t{3});
        QCOMPARE(w.dialogs.messages.back().text, "The left edge must be a number.");
        QVERIFY(!w.window->project().backgroundPlacement());

        // 160 cm wide from (-150, 150): 160 x 80 cm of plan (points off the grid lines).
        w.dialogs.values = {std::vector<std::string>{"-150", "150", "160"}};
        fit->trigger();
        QVERIFY(isRed(-135, 135));
        QVERIFY(isRed(-5, 75));
        QVERIFY(!isRed(15, 135));
        QVERIFY(!isRed(-135, 65));
        QVERIFY(!isRed(-155, 135));
        // It follows zoom and scrolling.
        w.click("cmdZoomOut");
        w.get<QScrollBar>("hMov")->setValue(-20);
        QVERIFY(isRed(-135, 135));
        QVERIFY(isRed(-5, 75));
        QVERIFY(!isRed(15, 135));
        QVERIFY(!isRed(-155, 135));
        QCOMPARE(w.dialogs.valuesRequests.size(), std::size_t{2});
        fit->trigger(); // cancelled: the current placement is proposed and kept
        QCOMPARE(w.dialogs.valuesRequests[2].values,
                 (std::vector<std::string>{"-150", "150", "160"}));
        QVERIFY(w.window->project().backgroundPlacement());

        // Clear ends it; a picture chosen again is shown at its pixel size.
        w.action("mnuBackgroundClear")->trigger();
        QVERIFY(!fit->isEnabled());
        w.dialogs.files = {file.toStdString()};
        w.action("mnuBackgroundSelect")->trigger();
        QVERIFY(!w.window->project().backgroundPlacement());
        QCOMPARE(w.window->surface().pixels().pixelColor(15, 5), QColor(Qt::red));
        QVERIFY(w.window->surface().pixels().pixelColor(25, 5) != QColor(Qt::red));
    }
};

QTEST_MAIN(PlanViewTest)
#include "PlanViewTest.moc"
