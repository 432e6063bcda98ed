#include "drawing/TrackWalk.h"
#include "drawing/raster/RasterSurface.h"
#include "driving/OverlapCheck.h"
#include "layout/TrackEditing.h"
#include "redraw/OverlapMarks.h"
#include "redraw/Redraw.h"
#include "ui/CaptionFit.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/BackgroundPicture.h"
#include "ui/dialogs/StatsWindow.h"
#include "view/ViewControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <bit>
#include <cmath>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

namespace {

class SaveCountingWindow : public ui::MainWindow {
public:
    using MainWindow::MainWindow;
    int saves = 0;
    bool saveWritten = true;

protected:
    bool mnuCircuitSave_Click() override {
        ++saves;
        return saveWritten;
    }
};

class ManualWindow : public ui::MainWindow {
public:
    using MainWindow::MainWindow;
    QStringList opened;
    bool browserWorks = true;

protected:
    void openManual(const QString& file, std::function<void(bool)> outcome) override {
        opened << file;
        outcome(browserWorks);
    }
};

QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        // Without the mnemonics' "&".
        texts << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove('&'));
    }
    return texts;
}

QStringList listRows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

QRect geometryIn(const QWidget* w, const QWidget* container) {
    return QRect(w->mapTo(container, QPoint(0, 0)), w->size());
}

// Pixels of the plan close to a colour (the lines are antialiased).
int pixelsNear(const QImage& image, Rgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - redOf(colour)) + std::abs(c.green() - greenOf(colour)) +
                    std::abs(c.blue() - blueOf(colour)) <
                40) {
                ++count;
            }
        }
    }
    return count;
}

void sendWheel(QWidget* w, int angle, std::optional<QPointF> pointer = std::nullopt) {
    const QPointF at = pointer.value_or(QPointF(w->width() / 2.0, w->height() / 2.0));
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    // The window draws and paints again only what a change touches: what it
    // shows must still be a full redraw of the state at the plan's size.
    void thePlanOnScreenIsAFreshRedrawAfterEveryChange() {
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
            const TrackGeometry walk =
                walkTrack(s.catalogue, s.document, s.session.selection.activeTrack);
            const WalkedElement& e = walk.elements[static_cast<std::size_t>(element)];
            const QPointF at = plan->surface().toPixel(e.labelX, e.labelY);
            QTest::mouseClick(plan, Qt::LeftButton, {}, at.toPoint());
        };
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"loaded", [] {}},
            {"a click", [&] { clickOn(30); }},
            {"another click", [&] { clickOn(120); }},
            {"a click back", [&] { clickOn(30); }},
            {"a move", [&] { project.moveTrack(Move::Left); }},
            {"its undo", [&] { project.undoStack().undo(); }},
            {"its redo", [&] { project.undoStack().redo(); }},
            {"a delete", [&] { project.deleteElement(); }},
            {"a click after it", [&] { clickOn(70); }},
            {"its undo", [&] { project.undoStack().undo(); }},
            {"another track", [&] { project.selectTrack(1); }},
            {"a click on it", [&] { clickOn(200); }},
            {"zoomed in", [&] { project.zoomIn(); }},
            {"a click zoomed in", [&] { clickOn(250); }},
            {"a smaller window", [&] { w.window->resize(1250, 900); }},
            {"a click in it", [&] { clickOn(100); }},
            {"all tracks", [&] { project.selectAll(); }},
        };
        for (const auto& [name, step] : steps) {
            step();
            settle();
            const State& s = *w.state;
            RasterSurface fresh(plan->pictureSize());
            redraw_Track(s, fresh);
            drawOverlapMarks(s, findOverlaps(s.catalogue, s.document), fresh);
            const QImage expected = fresh.image().convertToFormat(QImage::Format_RGB32);
            const QImage screen = w.window->screen()->grabWindow(w.window->winId()).toImage();
            // Less the last pixels, which the scroll bars cover.
            const QRect shown(plan->mapTo(w.window.get(), QPoint(0, 0)),
                              plan->size() - QSize(2, 2));
            QVERIFY2(plan->width() > 600, name);
            QVERIFY2(screen.copy(shown).convertToFormat(QImage::Format_RGB32) ==
                         expected.copy(QRect(QPoint(0, 0), shown.size())),
                     name);
        }
    }

    void startUpState() {
        OpenWindow w;
        const State& s = *w.state;
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - new project"));
        QCOMPARE(QString::fromStdString(s.session.paths.settingsPath),
                 qEnvironmentVariable("XDG_CONFIG_HOME") + "/pellorin/pellorin.ini");
        for (int t = 0; t < trackCount; ++t) {
            QCOMPARE(s.document.last(t), -1);
            QCOMPARE(s.session.selection.cursor(t), -1);
            QCOMPARE(s.document.startY[static_cast<std::size_t>(t)], 0.0F);
            QCOMPARE(s.document.startAngle[static_cast<std::size_t>(t)], 0.0F);
        }
        QCOMPARE(s.document.startX, (std::array<float, 3>{0.0F, 15.5F, -15.5F}));
        QCOMPARE(s.session.selection.activeTrack, 0);
        QVERIFY(!s.session.selection.insertMode);
        QVERIFY(!w.window->project().dataChanged());
        QVERIFY(w.get<QRadioButton>("optTrack0")->isChecked());

        for (const char* f :
             {"fraStraights", "fraBankedCurves", "fraRightCurves", "fraLeftCurves"}) {
            QVERIFY2(w.get<QGroupBox>(f)->isVisible(), f);
        }
        for (const char* f : {"fraNincoStraights", "fraNincoRightCurves", "fraNincoLeftCurves"}) {
            QVERIFY2(!w.get<QGroupBox>(f)->isVisible(), f);
        }
        QCOMPARE(w.action("mnuScalextricNinco")->text(), QStringLiteral("Use Ninco Track"));
        QVERIFY(!w.get<QCheckBox>("chkNumbers")->isChecked());
        QCOMPARE(w.get<QPushButton>("cmdInsert")->text(), QStringLiteral("Insert"));
        QVERIFY(!w.get<QPushButton>("cmdDelete")->isEnabled());
        QVERIFY(w.get<QPushButton>("cmdZoomIn")->isEnabled());
        QVERIFY(w.get<QPushButton>("cmdSeeRemaining")->isEnabled());
        QCOMPARE(w.get<QLabel>("lblselected")->text(), QStringLiteral("0"));
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QString());

        // Both curve frames show the same part numbers; the tag decides.
        QCOMPARE(w.piece(0)->text(), QStringLiteral("C151"));
        QCOMPARE(w.piece(1)->text(), QStringLiteral("C151"));
        QCOMPARE(w.piece(1)->tag(), QStringLiteral("C151R"));
        QCOMPARE(w.piece(20)->text(), QStringLiteral("10105"));
        QCOMPARE(w.piece(27)->tag(), QStringLiteral("N10110"));
        // No stock at all: every piece button shows the button-shadow colour.
        const QColor shadow = QApplication::palette().color(QPalette::Dark);
        for (int i = 0; i < pieceButtonCount; ++i) {
            QCOMPARE(w.piece(i)->palette().color(QPalette::Button), shadow);
        }

        QCOMPARE(
            entryTexts(w.get<QMenu>("mnuCircuit")).join('|'),
            QStringLiteral(
                "Load|Save|Save As...|Recent Circuits|Export bitmap|Export PDF...|Export SVG...|"
                "Print...|-|Create Instructions|"
                "Statistics|Suggest Circuits...|-|Reinitialize|Quit"));
        QCOMPARE(entryTexts(w.get<QMenu>("mnuModTrack")).join('|'),
                 QStringLiteral("C160 - standard straight|C164 - rough terrain|"
                                "C248 - hump back bridge|C8005 - skid chicane|"
                                "C8006 - change over section|C8007 - standard chicane|"
                                "C8009 - straight chicane extension|-|C159 - half straight|"
                                "C277 - lap counter|C367 - rev start section|-|"
                                "C151 - standard curve 45°|C8010 - curved chicane extension|-|"
                                "10102 - standard straight|10111 - change-over section"));
        for (const QAction* a : w.get<QMenu>("mnuModTrack")->actions()) {
            QVERIFY2(a->isSeparator() || !a->isEnabled(), qPrintable(a->text()));
        }
        for (const char* now : {"mnuCircuitLoad", "mnuCircuitSave", "mnuWMF", "mnuReport",
                                "mnuStats", "mnuCircuitReinit", "mnuQuit", "mnuMirror", "mnuInvert",
                                "mnuBackgroundSelect", "mnuBackgroundClear", "mnuTrackStock",
                                "mnuDrawArea", "mnuColors", "mnuManual", "mnuAbout"}) {
            QVERIFY2(w.action(now)->isEnabled(), now);
        }
    }

    void defaultSizePlacesControlsAtTheirTwips() {
        OpenWindow w;
        const QWidget* client = w.window->centralWidget();
        QCOMPARE(client->size(), QSize(701, 366));
        struct Place {
            const char* name;
            QRect twips;
        };
        const Place places[] = {
            {"picCircuit", {120, 0, 5055, 5055}},
            {"hMov", {120, 5040, 5055, 255}},
            {"vMov", {5160, 0, 255, 5055}},
            {"cmdSeeRemaining", {5160, 5040, 255, 255}},
            {"fraStraights", {5520, 0, 3135, 975}},
            {"fraLeftCurves", {8040, 1080, 2415, 1335}},
            {"lstTrack", {7080, 2520, 1695, 2400}},
            {"Frame2", {8880, 4800, 1575, 615}},
            {"cmdElement13", {5520 + 2280, 480, 735, 375}},
            {"cmdElement23", {8040 + 1560, 1080 + 840, 615, 375}},
            {"cmdMvDnRight", {5520 + 840, 2520 + 720, 375, 255}},
            {"optAll", {8880 + 240, 3360 + 1080, 1215, 255}},
        };
        for (const Place& p : places) {
            const QRect t = p.twips;
            const QRect expected(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15);
            QCOMPARE(geometryIn(w.get<QWidget>(p.name), client), expected);
        }
    }

    void everyPieceFrameNamesItsColumnsAboveTheButtons() {
        OpenWindow w;
        for (const char* name :
             {"fraStraights", "fraBankedCurves", "fraRightCurves", "fraLeftCurves",
              "fraNincoStraights", "fraNincoRightCurves", "fraNincoLeftCurves"}) {
            const auto* frame = w.get<QGroupBox>(name);
            const QList<ui::PieceButton*> buttons = frame->findChildren<ui::PieceButton*>();
            const QList<QLabel*> labels = frame->findChildren<QLabel*>();
            QVERIFY2(!labels.isEmpty(), name);
            for (const QLabel* label : labels) {
                const QRect text(label->pos(),
                                 label->fontMetrics().boundingRect(label->text()).size());
                QVERIFY2(frame->rect().contains(text), qPrintable(label->text()));
                int under = 0;
                for (const ui::PieceButton* b : buttons) {
                    QVERIFY2(!text.intersects(b->geometry()), qPrintable(label->text()));
                    if (text.left() < b->geometry().right() && b->x() < text.right()) {
                        QVERIFY2(b->y() >= text.bottom(), qPrintable(label->text()));
                        ++under;
                    }
                }
                QVERIFY2(under > 0, qPrintable(QStringLiteral("%1 %2").arg(name, label->text())));
            }
        }
        // Outer to inner from the outside of the turn.
        auto column = [&](int index) { return w.piece(index)->x(); };
        QVERIFY(column(26) == column(24) && column(24) < column(20) && column(20) < column(22));
        QVERIFY(column(21) < column(19) && column(19) < column(25) && column(25) == column(23));
    }

    void disabledPieceCaptionsStayReadable() {
        OpenWindow w;
        const State& s = *w.state;
        PieceTable stock = s.catalogue;
        stock.entry(stock.find("C160")).ownedCount = 2;
        w.window->project().setStock(stock);
        w.get<QRadioButton>("optAll")->click();
        // Relative luminance and contrast as the accessibility guidelines define them.
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        for (const int index : {13, 0}) { // with stock and without
            const ui::PieceButton* b = w.piece(index);
            QVERIFY(!b->isEnabled());
            const QPalette& p = b->palette();
            const double a = luminance(p.color(QPalette::Disabled, QPalette::ButtonText));
            const double f = luminance(p.color(QPalette::Disabled, QPalette::Button));
            const double contrast = (std::max(a, f) + 0.05) / (std::min(a, f) + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }
    }

    void pieceButtonShowsFreeStockWhileHeldThenAddsThePiece() {
        OpenWindow w;
        const State& s = *w.state;
        PieceTable stock = s.catalogue;
        stock.entry(stock.find("C164")).ownedCount = 4; // same size as C160
        w.window->project().setStock(stock);
        w.click("cmdRefresh");
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(w.piece(13)->palette().color(QPalette::Button), face);
        QCOMPARE(w.piece(0)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Dark));

        const QImage empty = w.window->surface().image();
        QImage firstDrawn;
        struct Step {
            int placedBefore;
            const char* caption;
        };
        // Four owned: 4, 3, ... free, below 0 once more are placed, as the
        // see-remaining button shows it.
        auto* corner = w.get<QPushButton>("cmdSeeRemaining");
        for (const Step& step : {Step{0, "4"}, Step{3, "1"}, Step{5, "-1"}}) {
            while (s.document.last(0) + 1 < step.placedBefore) {
                w.press(13);
            }
            ui::PieceButton* c160 = w.piece(13);
            QTest::mousePress(corner, Qt::LeftButton);
            QCOMPARE(c160->text(), QLatin1String(step.caption));
            QTest::mouseRelease(corner, Qt::LeftButton);
            QTest::mousePress(c160, Qt::LeftButton);
            QCOMPARE(c160->text(), QLatin1String(step.caption));
            QTest::mouseRelease(c160, Qt::LeftButton);
            QCOMPARE(c160->text(), QStringLiteral("C160"));
            if (firstDrawn.isNull()) {
                firstDrawn = w.window->surface().image();
            }
        }
        QCOMPARE(codesOf(s, 0).size(), std::size_t{6});
        QCOMPARE(s.session.selection.cursor(0), 5);
        QVERIFY(w.window->project().dataChanged());
        QVERIFY(w.get<QPushButton>("cmdDelete")->isEnabled());
        QCOMPARE(w.get<QListWidget>("lstTrack")->count(), 6);
        QCOMPARE(w.get<QListWidget>("lstTrack")->currentRow(), 5);
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("C160"));
        QCOMPARE(w.get<QLabel>("lblselected")->text(), QStringLiteral("5"));

        // Any mouse button adds; the tag, not the caption, picks the piece.
        w.press(1, Qt::RightButton);
        QCOMPARE(s.document.code(0, 6), "C151R");
        QCOMPARE(w.piece(1)->text(), QStringLiteral("C151"));

        // The first piece is drawn, as the current one in the active colour.
        QVERIFY(firstDrawn != empty);
        QVERIFY(pixelsNear(firstDrawn, s.colors.colorActive) > 20);
        QCOMPARE(pixelsNear(empty, s.colors.colorActive), 0);
    }

    void aFullTrackRefusesThePiece() {
        OpenWindow w;
        const State& s = *w.state;
        w.window->project().addPieces(std::vector<std::string>(maxElements, "C160"));
        w.press(10);
        QCOMPARE(s.document.last(0), 500);
        QCOMPARE(s.document.code(0, 500), "C160");
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].text, "Track is full: 501 pieces.");
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        QCOMPARE(w.piece(10)->text(), QStringLiteral("C157"));
    }

    void conversionPieceLeadsBackToScalextricAfterANincoPiece() {
        OpenWindow w;
        QGroupBox* scalextric = w.get<QGroupBox>("fraStraights");
        w.action("mnuScalextricNinco")->trigger();
        QCOMPARE(w.action("mnuScalextricNinco")->text(), QStringLiteral("Use Scalextric Track"));
        QVERIFY(scalextric->isHidden());

        w.press(27); // N10110 as the first element: no switch
        QVERIFY(scalextric->isHidden());
        w.press(16); // N10102
        w.press(27);
        QVERIFY(!scalextric->isHidden());
        QVERIFY(w.get<QGroupBox>("fraNincoStraights")->isHidden());
        QCOMPARE(w.action("mnuScalextricNinco")->text(), QStringLiteral("Use Ninco Track"));
        QCOMPARE(codesOf(*w.state, 0), (Codes{"N10110", "N10102", "N10110"}));
    }

    void insertModeAndDeleteThroughTheButtons() {
        OpenWindow w;
        const State& s = *w.state;
        auto* list = w.get<QListWidget>("lstTrack");
        w.addByButtons({"C160", "C159", "C158"});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(s.session.selection.cursor(0), 1);
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("C159"));

        w.click("cmdInsert");
        QCOMPARE(w.get<QPushButton>("cmdInsert")->text(), QStringLiteral("Build"));
        w.addByButtons({"C157", "C151L"});
        QCOMPARE(codesOf(s, 0), (Codes{"C160", "C157", "C151L", "C159", "C158"}));
        QCOMPARE(s.session.selection.cursor(0), 3);
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(w.get<QLabel>("lblselected")->text(), QStringLiteral("3"));

        // The Delete key works like the button.
        QTest::keyClick(w.window.get(), Qt::Key_Delete);
        QCOMPARE(codesOf(s, 0), (Codes{"C160", "C157", "C151L", "C158"}));
        QCOMPARE(s.session.selection.cursor(0), 3);
        w.click("cmdDelete");
        QCOMPARE(codesOf(s, 0), (Codes{"C160", "C157", "C151L"}));
        QCOMPARE(s.session.selection.cursor(0), 2);
        QCOMPARE(list->item(2)->text(), QStringLiteral("C151L"));
        QCOMPARE(list->currentRow(), 2);

        // Another track's option ends insert mode; coming back restores the cursor.
        w.get<QRadioButton>("optTrack1")->click();
        QCOMPARE(w.get<QPushButton>("cmdInsert")->text(), QStringLiteral("Insert"));
        QCOMPARE(list->count(), 0);
        w.get<QRadioButton>("optTrack0")->click();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 2);

        for (int i = 0; i < 3; ++i) {
            w.click("cmdDelete");
        }
        QCOMPARE(s.document.last(0), -1);
        QCOMPARE(s.session.selection.cursor(0), -1);
        QVERIFY(!w.get<QPushButton>("cmdDelete")->isEnabled());
        QCOMPARE(list->count(), 0);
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

    // Every code of the catalogue, and the last element's number, show whole
    // in the Current box, inside its frame.
    void theCurrentBoxShowsWholeCodesAndNumbers() {
        OpenWindow w;
        const State& s = *w.state;
        Codes codes;
        for (const PieceRecord& r : s.catalogue.pieceTable) {
            if (!r.code.empty()) {
                codes.push_back(r.code);
            }
        }
        const std::size_t known = codes.size();
        codes.resize(maxElements, "C160");
        QCOMPARE(w.window->project().addPieces(codes), AddResult::Added);
        auto* number = w.get<QLabel>("lblselected");
        auto* code = w.get<QLabel>("lblElType");
        const QRect inside = w.get<QWidget>("Frame2")->contentsRect().adjusted(1, 0, -1, 0);
        auto check = [&](int row) {
            QVERIFY(w.window->project().selectElement(row));
            QCOMPARE(code->text(), QString::fromStdString(codes[static_cast<std::size_t>(row)]));
            QCOMPARE(number->text(), QString::number(row));
            for (const QLabel* l : {number, code}) {
                QVERIFY2(captionFits(*l), qPrintable(l->text()));
                QVERIFY2(inside.contains(l->geometry()), qPrintable(l->text()));
            }
            QVERIFY(number->geometry().right() < code->geometry().left());
        };
        for (int row = 0; row < static_cast<int>(known); ++row) {
            check(row);
        }
        check(maxElements - 1);
    }

    // The lane and lap lines of a long oval, advice included, show whole
    // between their frame and the next one.
    void statisticsShowsTheLaneAndLapLinesWhole() {
        OpenWindow w;
        Codes oval;
        for (int side = 0; side < 2; ++side) {
            oval.insert(oval.end(), 110, "C160");
            oval.insert(oval.end(), 4, "C151R");
        }
        for (int t = 0; t < trackCount; ++t) {
            w.window->project().selectTrack(t);
            QCOMPARE(w.window->project().addPieces(oval), AddResult::Added);
        }
        const ui::StatsWindow stats(*w.state, w.dialogs);
        auto child = [&](const char* name, int f) {
            return stats.findChild<QWidget*>(QLatin1String(name) + QString::number(f));
        };
        for (int f = 0; f < trackCount; ++f) {
            auto* lanes = qobject_cast<QLabel*>(child("lblLanes", f));
            auto* laps = qobject_cast<QLabel*>(child("lblLaps", f));
            QVERIFY(lanes->text().contains(QStringLiteral("change-over")));
            for (const QLabel* l : {lanes, laps}) {
                QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->text()));
            }
            QVERIFY(child("Frame1_", f)->geometry().bottom() < lanes->geometry().top());
            QVERIFY(lanes->geometry().bottom() < laps->geometry().top());
            QVERIFY(laps->geometry().bottom() < child("Frame1_", f + 1)->geometry().top());
        }
    }

    void currentBoxListAndPlanAgreeAfterEveryCommand() {
        OpenWindow w;
        const State& s = *w.state;
        auto* list = w.get<QListWidget>("lstTrack");
        // The Current box, the list's selection and the plan's highlight all
        // show the selection's cursor; the plan is the state drawn afresh.
        auto agree = [&](const char* after) {
            const int k = s.session.selection.cursor(0);
            const Codes codes = codesOf(s, 0);
            QStringList rows;
            for (const std::string& c : codes) {
                rows << QString::fromStdString(c);
            }
            QVERIFY2(listRows(list) == rows, after);
            QVERIFY2(list->currentRow() == k, after);
            QVERIFY2(w.get<QLabel>("lblselected")->text() == QString::number(std::max(k, 0)),
                     after);
            QVERIFY2(w.get<QLabel>("lblElType")->text() == (k >= 0 ? rows[k] : QString()), after);
            RasterSurface fresh(w.window->surface().size());
            redraw_Track(s, fresh);
            QVERIFY2(fresh.image() == w.window->surface().image(), after);
        };
        w.addByButtons({"C160", "C151L", "C160", "C159"});
        agree("adding");
        w.click("cmdDelete");
        agree("Delete");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        agree("choosing a row");
        w.action("mnuC248")->trigger();
        agree("Modify Track");
        w.click("cmdInsert");
        w.addByButtons({"C157"});
        agree("Insert");
        w.click("cmdInsert");
        w.action("mnuMirror")->trigger();
        agree("Mirror");
        w.action("mnuInvert")->trigger();
        agree("Invert");
        w.click("cmdDelete");
        agree("Delete in the middle");
        for (int i = 0; i < 4; ++i) {
            w.action("mnuUndo")->trigger();
            agree("Undo");
        }
        w.action("mnuRedo")->trigger();
        agree("Redo");
    }

    // An edit in the middle of a long track touches its own rows: the items
    // before and after it stay the ones they were, through undo as well.
    void theElementListChangesOnlyTheEditedRows() {
        OpenWindow w;
        Project& p = w.window->project();
        std::vector<std::string> codes;
        QStringList rows;
        for (int i = 0; i < 40; ++i) {
            codes.emplace_back(i % 2 == 0 ? "C151L" : "C160");
            rows << QString::fromStdString(codes.back());
        }
        p.addPieces(codes);
        p.selectElement(20);
        auto* list = w.get<QListWidget>("lstTrack");
        QList<QListWidgetItem*> items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i);
        }
        p.deleteElement();
        QCOMPARE(list->count(), 39);
        for (int i = 0; i < 39; ++i) {
            QCOMPARE(list->item(i), items[i < 20 ? i : i + 1]);
        }
        p.undoStack().undo();
        QCOMPARE(listRows(list), rows);
        QCOMPARE(list->item(19), items[19]);
        QCOMPARE(list->item(21), items[21]);
        QCOMPARE(list->currentRow(), 20);
    }

    void allDisablesEditingMirrorInvertAndModifyTrack() {
        OpenWindow w;
        const State& s = *w.state;
        w.addByButtons({"C151L", "C160"});
        QVERIFY(w.action("mnuC248")->isEnabled());
        QVERIFY(!w.action("mnuC151")->isEnabled());

        w.get<QRadioButton>("optAll")->click();
        QCOMPARE(s.session.selection.activeTrack, allTracksIndex);
        QVERIFY(!w.get<QPushButton>("cmdDelete")->isEnabled());
        QVERIFY(!w.get<QPushButton>("cmdInsert")->isEnabled());
        for (int i = 0; i < pieceButtonCount; ++i) {
            QVERIFY(!w.piece(i)->isEnabled());
        }
        // No one track for them to change.
        QVERIFY(!w.action("mnuMirror")->isEnabled());
        QVERIFY(!w.action("mnuInvert")->isEnabled());
        QVERIFY(!w.get<QMenu>("mnuModTrack")->menuAction()->isEnabled());
        auto* list = w.get<QListWidget>("lstTrack");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(codesOf(s, 0), (Codes{"C151L", "C160"}));
        QCOMPARE(s.session.selection.cursor(0), 1);
        QCOMPARE(list->currentRow(), 1);

        w.get<QRadioButton>("optTrack0")->click();
        QVERIFY(w.get<QPushButton>("cmdDelete")->isEnabled());
        QVERIFY(w.piece(13)->isEnabled());
        QVERIFY(w.get<QMenu>("mnuModTrack")->menuAction()->isEnabled());
        QVERIFY(w.action("mnuMirror")->isEnabled());
        w.action("mnuC248")->trigger();
        QCOMPARE(codesOf(s, 0), (Codes{"C151L", "C248"}));
        QCOMPARE(list->item(1)->text(), QStringLiteral("C248"));
    }

    void quitAsksOnlyAboutUnsavedElements() {
        struct Case {
            const char* name;
            std::vector<const char*> pieces;
            bool deleteThem;
            bool saved;
            std::optional<ui::Answer> answer; // nothing: no question expected
            int saves;
            bool byCloseBox;
            bool saveWritten = true;
        };
        const Case cases[] = {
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
        for (const Case& c : cases) {
            OpenWindow<SaveCountingWindow> w;
            w.window->saveWritten = c.saveWritten;
            w.addByButtons(c.pieces);
            if (c.deleteThem) {
                w.click("cmdDelete");
            }
            if (c.saved) {
                w.window->project().undoStack().setClean();
            }
            if (c.answer) {
                w.dialogs.answers.push_back(*c.answer);
            }
            QSignalSpy ended(w.window.get(), &ui::MainWindow::programEnded);
            if (c.byCloseBox) {
                w.window->close();
            } else {
                w.action("mnuQuit")->trigger();
            }
            // Only a written save or "Yes" ends the program; otherwise it stays
            // open with the layout as it was.
            const bool ends = c.saveWritten && c.answer != ui::Answer::Cancel;
            QVERIFY2(ended.count() == (ends ? 1 : 0), c.name);
            QVERIFY2(w.window->isVisible() == !ends, c.name);
            QVERIFY2(w.window->saves == c.saves, c.name);
            QVERIFY2(w.dialogs.messages.size() == (c.answer ? 1U : 0U), c.name);
            if (c.answer) {
                const ScriptedDialogs::Message& m = w.dialogs.messages[0];
                QCOMPARE(m.title, "Pellorin");
                QCOMPARE(m.text, "Discard unsaved data?");
                QCOMPARE(m.buttons, ui::MessageButtons::YesNoCancel);
            }
            if (!ends) {
                QCOMPARE(codesOf(*w.state, 0), Codes{"C160"});
                QVERIFY(w.window->project().dataChanged());
            }
        }
    }

    void quitStaysOpenWhenTheSaveIsCancelledOrFails() {
        QTemporaryDir dir;
        const std::string missingFolder =
            dir.filePath(QStringLiteral("gone/oval.trk")).toStdString();
        const std::string good = dir.filePath(QStringLiteral("oval.trk")).toStdString();
        for (const std::optional<std::string>& file :
             {std::optional<std::string>(), std::optional<std::string>(missingFolder)}) {
            OpenWindow w;
            w.addByButtons({"C160", "C151L"});
            QSignalSpy ended(w.window.get(), &ui::MainWindow::programEnded);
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
            w.window->close();
            QCOMPARE(ended.count(), 1);
            QVERIFY(!w.window->isVisible());
            QVERIFY(QFileInfo::exists(QString::fromStdString(good)));
            QFile::remove(QString::fromStdString(good));
        }
    }

    void reinitializeAsksOnlyAboutTwoOrMoreUnsavedElements() {
        struct Case {
            const char* name;
            std::array<int, 3> elements;
            bool saved;
            std::optional<ui::Answer> answer;
            bool resets;
        };
        const Case cases[] = {
            {"one element in each track", {1, 1, 1}, false, {}, true},
            {"two elements, cancelled", {0, 2, 0}, false, ui::Answer::Cancel, false},
            {"two elements, confirmed", {0, 2, 0}, false, ui::Answer::Ok, true},
            {"two elements, saved", {2, 0, 0}, true, {}, true},
        };
        for (const Case& c : cases) {
            OpenWindow w;
            const State& s = *w.state;
            for (int t = 0; t < trackCount; ++t) {
                w.get<QRadioButton>(QStringLiteral("optTrack%1").arg(t).toLatin1().data())->click();
                for (int i = 0; i < c.elements[static_cast<std::size_t>(t)]; ++i) {
                    w.press(13);
                }
            }
            w.click("cmdMvRight");
            if (c.saved) {
                w.window->project().undoStack().setClean();
            }
            if (c.answer) {
                w.dialogs.answers.push_back(*c.answer);
            }
            w.action("mnuCircuitReinit")->trigger();

            QVERIFY2(w.dialogs.messages.size() == (c.answer ? 1U : 0U), c.name);
            if (c.answer) {
                QCOMPARE(w.dialogs.messages[0].title, "Pellorin");
                QCOMPARE(w.dialogs.messages[0].text, "Send data on its way to binary oblivion?");
                QCOMPARE(w.dialogs.messages[0].buttons, ui::MessageButtons::OkCancel);
            }
            auto* list = w.get<QListWidget>("lstTrack");
            if (c.resets) {
                for (int t = 0; t < trackCount; ++t) {
                    QVERIFY2(s.document.last(t) == -1, c.name);
                }
                QCOMPARE(s.document.startX[2], -15.5F);
                QCOMPARE(s.session.selection.activeTrack, 0);
                QVERIFY(w.get<QRadioButton>("optTrack0")->isChecked());
                QCOMPARE(list->count(), 0);
                QVERIFY(!w.window->project().dataChanged());
                QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - new project"));
            } else {
                QCOMPARE(s.document.last(1), 1);
                QCOMPARE(s.document.startX[2], 0.0F); // moved right, not reset
                QCOMPARE(list->count(), 0);
                QVERIFY(w.window->project().dataChanged());
            }
        }
    }

    void pickingSwitchesTheButtonSetToThePickedPiece() {
        OpenWindow w;
        const State& s = *w.state;
        w.addByButtons({"C160", "N10110", "N10102"});
        QVERIFY(s.session.nincoButtonsShown);
        w.action("mnuScalextricNinco")->trigger();
        const TrackGeometry walk = walkTrack(s.catalogue, s.document, 0);
        auto pick = [&](int element) {
            const auto& e = walk.elements[static_cast<std::size_t>(element)];
            const QPointF at =
                w.window->surface().toPixel(e.labelX, e.labelY) / w.plan()->devicePixelRatioF();
            QTest::mouseClick(w.plan(), Qt::LeftButton, {}, at.toPoint());
            QCOMPARE(s.session.selection.cursor(0), element);
        };
        pick(1); // N10110 entered from a Scalextric piece counts as Scalextric
        QVERIFY(!s.session.nincoButtonsShown);
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("N10110"));
        pick(2);
        QVERIFY(s.session.nincoButtonsShown);
        QVERIFY(!w.get<QGroupBox>("fraNincoStraights")->isHidden());
        pick(1);
        QVERIFY(!s.session.nincoButtonsShown);
        QCOMPARE(w.get<QListWidget>("lstTrack")->currentRow(), 1);
    }

    void resizingKeepsThePlanSquare() {
        OpenWindow w;
        const QWidget* client = w.window->centralWidget();
        for (const QSize size : {QSize(1200, 800), QSize(820, 1000)}) {
            w.window->resize(size);
            QTRY_VERIFY(w.window->size() == size);
            const QRect plan = w.plan()->geometry();
            const int side = std::min(client->width() - 8 - 23 - 333, client->height() - 29);
            QCOMPARE(plan, QRect(8, 0, side, side));
            QVERIFY(side > 337);
            QCOMPARE(w.get<QScrollBar>("vMov")->geometry(), QRect(plan.right(), 0, 17, side));
            QCOMPARE(w.get<QScrollBar>("hMov")->geometry(), QRect(8, plan.bottom(), side, 17));
            QCOMPARE(geometryIn(w.get<QWidget>("lstTrack"), client).left(),
                     plan.right() + 1 + 23 + 7080 / 15 - 5520 / 15);
            const double ratio = w.plan()->devicePixelRatioF();
            QCOMPARE(w.window->surface().size(), QSize(side, side) * ratio);
        }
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

    void statusBarTellsWhetherTheTrackCloses() {
        OpenWindow w;
        const State& s = *w.state;
        auto* status = w.get<QLabel>("lblClosure");
        QCOMPARE(status->text(), QStringLiteral("Track 1: empty"));
        w.addByButtons({"C160", "C160"});
        QCOMPARE(status->text(), QStringLiteral("Track 1: open, gap 70.0 cm, heading off by 0.0°"));
        ViewState inches = s.session.view;
        inches.unitMode = 1;
        inches.unitFactor = std::bit_cast<float>(0x40228F4AU);
        w.window->project().setView(inches);
        QCOMPARE(status->text(), QStringLiteral("Track 1: open, gap 27.6 in, heading off by 0.0°"));
        QVERIFY(w.piece(13)->toolTip().contains(QStringLiteral("13.8 in")));
        ViewState centimetres = s.session.view;
        centimetres.unitMode = 0;
        centimetres.unitFactor = 1.0F;
        w.window->project().setView(centimetres);

        w.get<QRadioButton>("optTrack1")->click();
        w.addByButtons({"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                        "C151R", "C151R", "C151R"});
        QCOMPARE(status->text(), QStringLiteral("Track 2: closed"));
        w.get<QRadioButton>("optTrack2")->click();
        w.addByButtons({"C160", "C151L"});
        w.get<QRadioButton>("optAll")->click();
        QCOMPARE(status->text(),
                 QStringLiteral("Track 1: open, gap 70.0 cm, 0.0° · Track 2: closed · "
                                "Track 3: open, gap 50.8 cm, 45.0°"));
        w.action("mnuCircuitReinit")->trigger();
        w.get<QRadioButton>("optAll")->click();
        QCOMPARE(status->text(),
                 QStringLiteral("Track 1: empty · Track 2: empty · Track 3: empty"));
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

        auto pixel = [&] { return w.window->surface().image().pixelColor(5, 5); };
        w.dialogs.files = {good.toStdString(), broken.toStdString(), std::nullopt};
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
        w.action("mnuBackgroundSelect")->trigger(); // cancelled
        QCOMPARE(pixel(), QColor(Qt::red));

        w.action("mnuBackgroundClear")->trigger();
        const Rgb bg = w.state->colors.colorBackground;
        QCOMPARE(pixel(), QColor(redOf(bg), greenOf(bg), blueOf(bg)));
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

    void undoAndRedoFromTheEditMenuAndTheKeyboard() {
        OpenWindow w;
        QAction* undo = w.action("mnuUndo");
        QAction* redo = w.action("mnuRedo");
        const QStringList edit = entryTexts(w.get<QMenu>("mnuEdit"));
        QCOMPARE(edit.mid(0, 3), (QStringList{"Undo", "Redo", "-"}));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));

        w.addByButtons({"C160", "C151L"});
        w.get<QRadioButton>("optTrack1")->click();
        w.click("cmdRotLeft");
        const float turned = w.state->document.startAngle[1];
        QVERIFY(turned > 0.0F);
        QCOMPARE(undo->text(), QStringLiteral("Undo Rotate Track 2"));
        auto* list = w.get<QListWidget>("lstTrack");

        // Undoing the rotation goes back to its track; undoing the curve
        // brings track 1 back into the list with the straight current.
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.state->document.startAngle[1], 0.0F);
        QCOMPARE(undo->text(), QStringLiteral("Undo Add C151L"));
        QCOMPARE(redo->text(), QStringLiteral("Redo Rotate Track 2"));
        undo->trigger();
        QVERIFY(w.get<QRadioButton>("optTrack0")->isChecked());
        QCOMPARE(codesOf(*w.state, 0), (Codes{"C160"}));
        QCOMPARE(listRows(list), QStringList{"C160"});
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("C160"));
        QVERIFY(w.window->project().dataChanged());

        QTest::keyClick(w.window.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(codesOf(*w.state, 0), (Codes{"C160", "C151L"}));
        QCOMPARE(listRows(list), (QStringList{"C160", "C151L"}));
        QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.state->document.startAngle[1], turned);
        QVERIFY(w.get<QRadioButton>("optTrack1")->isChecked());
        QVERIFY(!redo->isEnabled());

        // Undone to the start, nothing is left unsaved and Quit does not ask.
        for (int i = 0; i < 3; ++i) {
            undo->trigger();
        }
        QVERIFY(!undo->isEnabled());
        QVERIFY(!w.window->project().dataChanged());
        QVERIFY(w.state->document.empty());

        // A new project starts a new history.
        w.addByButtons({"C160", "C160"});
        w.dialogs.answers = {ui::Answer::Ok};
        w.action("mnuCircuitReinit")->trigger();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }

    void deleteMoveAndRotateAreUnsavedChanges() {
        for (const char* button : {"cmdDelete", "cmdMvLeft", "cmdRotRight"}) {
            OpenWindow<SaveCountingWindow> w;
            w.addByButtons({"C160", "C160"});
            w.window->project().undoStack().setClean();
            w.click(button);
            QVERIFY2(w.window->project().dataChanged(), button);
            w.dialogs.answers = {ui::Answer::Yes};
            w.action("mnuQuit")->trigger();
            QVERIFY2(w.dialogs.messages.size() == 1U, button);
            QCOMPARE(w.dialogs.messages[0].text, "Discard unsaved data?");
        }
    }

    void theManualIsLookedForInTheWorkingFolderThenBesideTheProgram() {
        OpenWindow<ManualWindow> w;
        QTemporaryDir dir;
        w.setWorkingDir(dir.path().toStdString() + "/");
        w.action("mnuManual")->trigger();
        QVERIFY(w.dialogs.messages.empty());
        // The manual of the tree the program was built from.
        QCOMPARE(w.window->opened,
                 QStringList{QStringLiteral(PELLORIN_SOURCE_DIR "/docs/manual/help.html")});

        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("manual")));
        const QString own = dir.filePath(QStringLiteral("manual/help.html"));
        QFile page(own);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        QTest::keyClick(w.window.get(), Qt::Key_F1);
        QCOMPARE(w.window->opened.last(), own);

        w.window->browserWorks = false;
        w.action("mnuManual")->trigger();
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(w.dialogs.messages[0].text),
                 QStringLiteral("No program could open the manual %1.").arg(own));
    }

    void theShippedManualCoversEveryMenuEntryAndShowsItsPictures() {
        OpenWindow w;
        QFile file(QStringLiteral(PELLORIN_SOURCE_DIR "/docs/manual/help.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString manual = QString::fromUtf8(file.readAll());
        const QList<QAction*> actions = w.window->findChildren<QAction*>();
        int entries = 0;
        for (const QAction* a : actions) {
            const QString name = a->objectName();
            // Undo and Redo name their step; the Modify Track entries are named
            // by the piece they put in.
            if (!name.startsWith(QStringLiteral("mnu")) || name == QStringLiteral("mnuUndo") ||
                name == QStringLiteral("mnuRedo") || a->parent() == w.get<QMenu>("mnuModTrack")) {
                continue;
            }
            const QString text = QString(a->text()).remove('&').toHtmlEscaped();
            QVERIFY2(manual.contains(text), qPrintable(text));
            ++entries;
        }
        QVERIFY(entries > 15);
        const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        for (auto m = image.globalMatch(manual); m.hasNext(); ++pictures) {
            const QString src = m.next().captured(1);
            QVERIFY2(!QImage(QStringLiteral(PELLORIN_SOURCE_DIR "/docs/manual/") + src).isNull(),
                     qPrintable(src));
        }
        QVERIFY(pictures > 0);
    }

    void menusHaveMnemonicsAndTheCommonKeysWork() {
        OpenWindow w;
        const State& s = *w.state;
        QCOMPARE(w.window->menuBar()->actions()[0]->text(), QStringLiteral("&Circuit"));
        for (const char* name : {"mnuCircuit", "mnuEdit", "mnuTrack", "mnuHelp"}) {
            QStringList letters;
            for (const QAction* a : w.get<QMenu>(name)->actions()) {
                const QString t = a->text();
                if (!a->isSeparator() && t.contains('&')) {
                    letters << t.mid(t.indexOf('&') + 1, 1).toLower();
                }
            }
            QVERIFY2(letters.size() == QSet<QString>(letters.begin(), letters.end()).size(), name);
        }
        QCOMPARE(w.action("mnuCircuitReinit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(w.action("mnuManual")->shortcut(), QKeySequence(Qt::Key_F1));

        w.addByButtons({"C160"});
        QTest::keyClick(w.window.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(s.document.last(0), -1);

        const ViewState& v = s.session.view;
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            float width;
        };
        // A key runs its command at once, and one turn of the event loop
        // shows the plan it leaves.
        const auto shownAfterOneTurn = [&] {
            QCoreApplication::processEvents();
            RasterSurface fresh(w.plan()->pictureSize());
            redraw_Track(s, fresh);
            const QImage screen = w.window->screen()->grabWindow(w.window->winId()).toImage();
            const QRect shown(w.plan()->mapTo(w.window.get(), QPoint(0, 0)),
                              w.plan()->size() - QSize(2, 2));
            return screen.copy(shown).convertToFormat(QImage::Format_RGB32) ==
                   fresh.image().convertToFormat(QImage::Format_RGB32).copy(
                       QRect(QPoint(0, 0), shown.size()));
        };
        for (const Key& k : {Key{Qt::Key_Plus, Qt::ControlModifier, 300},
                             Key{Qt::Key_Plus, Qt::ControlModifier, 280},
                             Key{Qt::Key_Minus, Qt::ControlModifier, 300}}) {
            QTest::keyClick(w.window.get(), k.key, k.modifiers);
            QCOMPARE(v.width(), k.width);
            QVERIFY(shownAfterOneTurn());
        }
        // "+" and "-" alone zoom while the plan has the focus.
        w.plan()->setFocus();
        QTest::keyClick(w.plan(), Qt::Key_Plus);
        QCOMPARE(v.width(), 280.0F);
        QTest::keyClick(w.plan(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(v.width(), 300.0F);

        QSignalSpy refresh(w.get<QPushButton>("cmdRefresh"), &QPushButton::clicked);
        QTest::keyClick(w.window.get(), Qt::Key_F5);
        QCOMPARE(refresh.count(), 1);
        QTest::keyClick(w.window.get(), Qt::Key_Insert);
        QVERIFY(s.session.selection.insertMode);
        // The button shows the press for a moment after its command ran.
        QVERIFY(w.get<QPushButton>("cmdInsert")->isDown());
        QTRY_VERIFY(!w.get<QPushButton>("cmdInsert")->isDown());

        for (const auto& [button, key] :
             {std::pair{"cmdZoomIn", "Ctrl++"}, std::pair{"cmdZoomOut", "Ctrl+-"},
              std::pair{"cmdRefresh", "F5"}, std::pair{"cmdInsert", "Ins"},
              std::pair{"cmdDelete", "Del"}}) {
            QVERIFY2(w.get<QWidget>(button)->toolTip().endsWith(QStringLiteral("(%1)").arg(key)),
                     qPrintable(w.get<QWidget>(button)->toolTip()));
        }
        QTest::keyClick(w.window.get(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(w.get<QMenu>("mnuCircuit")->isVisible());
        w.get<QMenu>("mnuCircuit")->close();
    }

    void aboutFromTheMenuIsOneModelessWindow() {
        OpenWindow w;
        w.action("mnuAbout")->trigger();
        auto* about = w.window->findChild<ui::AboutWindow*>();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QVERIFY(about->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isVisible());
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Label5"))->text(),
                 QStringLiteral("version 2.0.1"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Label3"))->text(),
                 QStringLiteral("for Linux"));
        // The OK button stands clear of the artwork: under it there is only the
        // plain background, never the circuit's grey or its yellow lanes.
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(about->rect().contains(ok->geometry()));
        ok->hide();
        const QImage art = about->grab().toImage();
        ok->show();
        const double ratio = art.devicePixelRatio();
        for (int y = ok->y(); y <= ok->geometry().bottom(); ++y) {
            for (int x = ok->x(); x <= ok->geometry().right(); ++x) {
                const QColor c =
                    art.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
                QVERIFY2(c.red() < 40 && c.blue() < 60,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        w.action("mnuAbout")->trigger();
        QCOMPARE(w.window->findChildren<ui::AboutWindow*>().size(), 1);
        QVERIFY(w.state->session.aboutFromMenu);

        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QTRY_VERIFY(w.window->findChildren<ui::AboutWindow*>().isEmpty());
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
