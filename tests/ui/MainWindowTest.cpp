// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"
#include "ui/CaptionFit.h"
#include "ui/WindowSupport.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/StatsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

namespace {

// Stands in for the real window where a test asks for the manual: the override notes the path and
// answers the callback at once, so no browser starts and the outcome is settled before trigger()
// returns.
class ManualWindow : public ui::MainWindow {
public:
    using MainWindow::MainWindow;
    // Paths in the order they were asked for, so last() is the latest request.
    QStringList opened;
    // The answer handed to the callback; setting it to false sends the window down its failure
    // path, where it has to show a message.
    bool browserWorks = true;

protected:
    void openManual(const QString& file, std::function<void(bool)> outcome) override {
        opened << file;
        outcome(browserWorks);
    }
};

// QWidget::geometry() counts from the direct parent, which for a button is its frame. Mapping the
// widget's own origin up to the container gives one common system to compare in. mapTo needs the
// container to be an ancestor of the widget.
QRect geometryIn(const QWidget* w, const QWidget* container) {
    return QRect(w->mapTo(container, QPoint(0, 0)), w->size());
}

} // namespace

// The window itself: what it shows at the start, where its controls sit, its menus, keys, manual
// and About window.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the name is set before a window opens.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void startUpState() {
        OpenWindow w;
        const State& s = *w.state;
        QCOMPARE(shownTitle(*w.window), QStringLiteral("Pellorin - new project"));
        // The expected path is built from the environment of the running test, so XDG_CONFIG_HOME
        // has to be set for the test to compare against a real folder.
        QCOMPARE(QString::fromStdString(s.session.paths.settingsPath),
                 qEnvironmentVariable("XDG_CONFIG_HOME") + "/pellorin/pellorin.ini");
        // last() and cursor() are zero-based indexes, so an empty track reports -1; 0 would
        // already mean one element.
        for (int t = 0; t < trackCount; ++t) {
            QCOMPARE(s.document.last(t), -1);
            QCOMPARE(s.session.selection.cursor(t), -1);
            QCOMPARE(s.document.startY[static_cast<std::size_t>(t)], 0.0F);
            QCOMPARE(s.document.startAngle[static_cast<std::size_t>(t)], 0.0F);
        }
        // The extra parentheses are needed: braces do not shield commas from the preprocessor,
        // which would otherwise split the array into several macro arguments. std::array compares
        // exactly, without the tolerance QCOMPARE gives to single floats.
        QCOMPARE(s.document.startX, (std::array<float, 3>{0.0F, 15.5F, -15.5F}));
        QCOMPARE(s.session.selection.activeTrack, 0);
        QVERIFY(!s.session.selection.insertMode);
        QVERIFY(!w.window->project().dataChanged());
        QVERIFY(w.get<QRadioButton>("optTrack0")->isChecked());

        // The frame's name doubles as the failure message, since a bare QVERIFY in a loop would
        // not tell which round failed.
        for (const char* f :
             {"fraStraights", "fraBankedCurves", "fraRightCurves", "fraLeftCurves"}) {
            QVERIFY2(w.get<QGroupBox>(f)->isVisible(), f);
        }
        for (const char* f : {"fraNincoStraights", "fraNincoRightCurves", "fraNincoLeftCurves"}) {
            QVERIFY2(!w.get<QGroupBox>(f)->isVisible(), f);
        }
        // The entry names the system it would switch to, so it offers Ninco while the Ninco frames
        // are hidden.
        QCOMPARE(w.action("mnuScalextricNinco")->text(), QStringLiteral("Use Ninco Track"));
        QVERIFY(!w.get<QCheckBox>("chkNumbers")->isChecked());
        QCOMPARE(w.get<QPushButton>("cmdInsert")->text(), QStringLiteral("Insert"));
        QVERIFY(!w.get<QPushButton>("cmdDelete")->isEnabled());
        QVERIFY(w.get<QPushButton>("cmdZoomIn")->isEnabled());
        QVERIFY(w.get<QPushButton>("cmdSeeRemaining")->isEnabled());
        // The first element also shows as "0", so it is the empty type label that tells an empty
        // track from a selected element 0.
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
        // findChildren goes through all levels and ignores visibility, so the buttons in the
        // hidden Ninco frames are checked too.
        for (const ui::PieceButton* b : w.window->findChildren<ui::PieceButton*>()) {
            QCOMPARE(b->palette().color(QPalette::Button), shadow);
        }

        // Joining the texts into one string checks wording, order and separators in a single
        // comparison; a separator shows up as "-". An entry added anywhere in the menu makes it
        // fail.
        QCOMPARE(
            entryTexts(w.get<QMenu>("mnuCircuit")).join('|'),
            QStringLiteral(
                "Load|Save|Save As...|Recent Circuits|Import...|Export bitmap|Export|Print...|-|"
                "Create Instructions|"
                "Statistics|Elevation...|Suggest Circuits...|-|Reinitialize|Quit"));
        QCOMPARE(entryTexts(w.get<QMenu>("mnuExport")).join('|'),
                 QStringLiteral("Bitmap...|PDF...|SVG...|XTrackCAD Layout...|DXF..."));
        // The classic entries first, as they have always been; then the
        // other systems'.
        QVERIFY(entryTexts(w.get<QMenu>("mnuModTrack"))
                    .join('|')
                    .startsWith(QStringLiteral(
                        "C160 - standard straight|C164 - rough terrain|"
                        "C248 - hump back bridge|C8005 - skid chicane|"
                        "C8006 - change over section|C8007 - standard chicane|"
                        "C8009 - straight chicane extension|-|C159 - half straight|"
                        "C277 - lap counter|C367 - rev start section|-|"
                        "C151 - standard curve 45°|C8010 - curved chicane extension|-|"
                        "10102 - standard straight|10111 - change-over section")));
        // Separators are let through, as they carry no command; the real entries have to be
        // disabled while there is no element to modify.
        for (const QAction* a : w.get<QMenu>("mnuModTrack")->actions()) {
            QVERIFY2(a->isSeparator() || !a->isEnabled(), qPrintable(a->text()));
        }
        // These commands have to work on an empty plan as well, so nothing is added before the
        // check.
        for (const char* now : {"mnuCircuitLoad", "mnuCircuitSave", "mnuWMF", "mnuReport",
                                "mnuStats", "mnuCircuitReinit", "mnuQuit", "mnuMirror", "mnuInvert",
                                "mnuBackgroundSelect", "mnuBackgroundClear", "mnuTrackStock",
                                "mnuDrawArea", "mnuColors", "mnuManual", "mnuAbout"}) {
            QVERIFY2(w.action(now)->isEnabled(), now);
        }
    }

    // Qt Test runs this first and then calls the test of the same name once for each row.
    void defaultSizePlacesControlsAtTheirTwips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // The name is both the label of the row in the test report and the object name the test
        // looks up.
        const auto row = [](const char* name, QRect twips) {
            QTest::newRow(name) << name << twips;
        };
        row("picCircuit", {120, 0, 5055, 5055});
        row("hMov", {120, 5040, 5055, 255});
        row("vMov", {5160, 0, 255, 5055});
        row("cmdSeeRemaining", {5160, 5040, 255, 255});
        row("fraStraights", {5520, 0, 3135, 975});
        row("fraLeftCurves", {8040, 1080, 2415, 1335});
        row("lstTrack", {7080, 2520, 1695, 2400});
        row("Frame2", {8880, 4800, 1575, 615});
        // Controls inside a frame are written as frame position plus offset within the frame. Here
        // x is 5520 + 2280 = 7800 twips, which is pixel 520 of the client area; the frame's own y
        // is 0, so 480 stands alone.
        row("cmdElement13", {5520 + 2280, 480, 735, 375});
        row("cmdElement23", {8040 + 1560, 1080 + 840, 615, 375});
        row("cmdMvDnRight", {5520 + 840, 2520 + 720, 375, 255});
        row("optAll", {8880 + 240, 3360 + 1080, 1215, 255});
    }

    void defaultSizePlacesControlsAtTheirTwips() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        OpenWindow w;
        const QWidget* client = w.window->centralWidget();
        QCOMPARE(client->size(), QSize(701, 366));
        const QRect t = twips;
        // A twip is 1/1440 inch, so at 96 pixels an inch 15 twips make a pixel. The plan's row
        // {120, 0, 5055, 5055} becomes {8, 0, 337, 337}. The numbers in the rows are multiples of
        // 15, so the integer division loses nothing; a new row should keep to that.
        const QRect expected(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15);
        QCOMPARE(geometryIn(w.get<QWidget>(name.toLatin1().constData()), client), expected);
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
                // The rectangle covers the words as measured by the font, not the label widget,
                // whose box may be larger than its text and would then report overlaps that nobody
                // sees.
                const QRect text(label->pos(),
                                 label->fontMetrics().boundingRect(label->text()).size());
                QVERIFY2(frame->rect().contains(text), qPrintable(label->text()));
                int under = 0;
                for (const ui::PieceButton* b : buttons) {
                    QVERIFY2(!text.intersects(b->geometry()), qPrintable(label->text()));
                    // Two spans overlap when each starts before the other ends. A button that
                    // shares some width with the heading has to lie below it and counts as one of
                    // its column.
                    if (text.left() < b->geometry().right() && b->x() < text.right()) {
                        QVERIFY2(b->y() >= text.bottom(), qPrintable(label->text()));
                        ++under;
                    }
                }
                // A heading with no button below it would name an empty column, so it fails here.
                QVERIFY2(under > 0, qPrintable(QStringLiteral("%1 %2").arg(name, label->text())));
            }
        }
        // Outer to inner from the outside of the turn.
        auto column = [&](int index) { return w.piece(index)->x(); };
        // x() counts from the left edge of the button's frame, so a chain makes sense only among
        // buttons of one frame. Equal values mean two buttons stacked in one column. The second
        // chain runs the other way because the left-hand turns are laid out as a mirror image.
        QVERIFY(column(26) == column(24) && column(24) < column(20) && column(20) < column(22));
        QVERIFY(column(21) < column(19) && column(19) < column(25) && column(25) == column(23));
    }

    // The row counts from 0 at the top of the frame. C151R and C154R share the column "std", with
    // C151R in row 0 and C154R below it in row 1.
    void everyClassicButtonSitsUnderItsOwnColumn_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("row");
        const auto row = [](const char* code, const char* frame, const char* column, int r) {
            QTest::newRow(code) << code << frame << column << r;
        };
        row("C157", "fraStraights", "short", 0);
        row("C158", "fraStraights", "quarter", 0);
        row("C159", "fraStraights", "half", 0);
        row("C160", "fraStraights", "std", 0);
        row("C187R", "fraBankedCurves", "right", 0);
        row("C187L", "fraBankedCurves", "left", 0);
        row("C153R", "fraRightCurves", "outer", 0);
        row("C151R", "fraRightCurves", "std", 0);
        row("C154R", "fraRightCurves", "std", 1);
        row("C156R", "fraRightCurves", "inner", 0);
        row("C152R", "fraRightCurves", "inner", 1);
        row("C156L", "fraLeftCurves", "inner", 0);
        row("C152L", "fraLeftCurves", "inner", 1);
        row("C151L", "fraLeftCurves", "std", 0);
        row("C154L", "fraLeftCurves", "std", 1);
        row("C153L", "fraLeftCurves", "outer", 0);
        row("N10104", "fraNincoStraights", "quarter", 0);
        row("N10103", "fraNincoStraights", "half", 0);
        row("N10102", "fraNincoStraights", "std", 0);
        row("N10110", "fraNincoStraights", "Ninco-Scalextric Conv", 0);
        row("N10108R", "fraNincoRightCurves", "outer", 0);
        row("N10107R", "fraNincoRightCurves", "outer", 1);
        row("N10105R", "fraNincoRightCurves", "std", 0);
        row("N10106R", "fraNincoRightCurves", "inner", 0);
        row("N10106L", "fraNincoLeftCurves", "inner", 0);
        row("N10105L", "fraNincoLeftCurves", "std", 0);
        row("N10108L", "fraNincoLeftCurves", "outer", 0);
        row("N10107L", "fraNincoLeftCurves", "outer", 1);
    }

    // Each button of the classic systems stands in its frame, under the name
    // of its column and in its row, with its piece's caption on its face.
    void everyClassicButtonSitsUnderItsOwnColumn() {
        QFETCH(QString, code);
        QFETCH(QString, frame);
        QFETCH(QString, column);
        QFETCH(int, row);
        OpenWindow w;
        const PieceTable& table = w.state->catalogue;
        // The index found in the catalogue is also the number of the button, which is what ties
        // the code in the row to a widget.
        const int index = table.find(code.toStdString());
        QVERIFY(index >= 0);
        const ui::PieceButton* button = w.piece(index);
        // QVERIFY returns from the test on failure, so the lines below never reach through a null
        // pointer.
        QVERIFY(button);
        QCOMPARE(button->tag(), code);
        QCOMPARE(button->text(), QString::fromStdString(table.entry(index).captions.button));
        const auto* box = qobject_cast<const QGroupBox*>(button->parentWidget());
        QVERIFY(box);
        QCOMPARE(box->objectName(), frame);
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        // The search runs within the button's own frame because names such as "std" occur in
        // several frames.
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](const QLabel* l) { return l->text() == column; });
        QVERIFY(label != labels.end());
        // The left edge of the button decides: it has to fall within the width of the heading. The
        // button may reach further right than the heading does.
        QVERIFY((*label)->x() <= button->x() && button->x() < (*label)->geometry().right());
        // The set keeps the distinct heights in ascending order, so the position of a button's y
        // in it is its row: the smallest y gives 0, the next one 1. Buttons of the whole frame go
        // in, so a column with a single button is still measured against the others.
        std::set<int> rows;
        for (const ui::PieceButton* b : box->findChildren<ui::PieceButton*>()) {
            rows.insert(b->y());
        }
        QCOMPARE(static_cast<int>(std::distance(rows.begin(), rows.find(button->y()))), row);
    }

    void disabledPieceCaptionsStayReadable() {
        OpenWindow w;
        const State& s = *w.state;
        // The state is read-only here, so the test changes a copy of the stock and hands it back
        // through the project.
        Stock stock = s.stock;
        stock.setOwned("C160", 2);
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
            // The lighter colour goes on top, so the ratio is at least 1 whether the caption is
            // lighter or darker than the button. White on black gives 1.05 / 0.05 = 21; two equal
            // colours give 1.
            const double contrast = (std::max(a, f) + 0.05) / (std::min(a, f) + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }
    }

    // Every code of the catalogue, and the last element's number, show whole
    // in the Current box, inside its frame.
    void theCurrentBoxShowsWholeCodesAndNumbers() {
        OpenWindow w;
        const State& s = *w.state;
        Codes codes;
        // Records without a code are passed over, as there is nothing to add or show for them.
        for (const PieceRecord& r : s.catalogue.pieceTable) {
            if (!r.code.empty()) {
                codes.push_back(r.code);
            }
        }
        // Taken before the padding below, this marks where the catalogue's codes end and the
        // filler begins.
        const std::size_t known = codes.size();
        // Filling up to the limit makes the last index the largest number the box has to show.
        // This relies on the catalogue having no more codes than maxElements, since resize would
        // otherwise cut the list.
        codes.resize(maxElements, "C160");
        QCOMPARE(w.window->project().addPieces(codes), AddResult::Added);
        auto* number = w.get<QLabel>("lblselected");
        auto* code = w.get<QLabel>("lblElType");
        // contentsRect() is in the frame's own coordinates, the same system as the geometry of
        // labels placed in it. One pixel is taken off at the left and the right, so text touching
        // the border fails.
        const QRect inside = w.get<QWidget>("Frame2")->contentsRect().adjusted(1, 0, -1, 0);
        // A failing QVERIFY or QCOMPARE in here returns from the lambda alone. The test is marked
        // as failed, yet the loop below goes on to the remaining rows.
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
        // The filler rows repeat one code, so it is enough to try the catalogue's codes and then
        // the last row with its longest number.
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
        // Each half is 110 straights and four 45° curves, a turn of 180°, so both halves close the
        // oval with 228 elements on a track.
        for (int side = 0; side < 2; ++side) {
            oval.insert(oval.end(), 110, "C160");
            oval.insert(oval.end(), 4, "C151R");
        }
        // Pieces go to the active track, so each track is selected before it gets its oval.
        for (int t = 0; t < trackCount; ++t) {
            w.window->project().selectTrack(t);
            QCOMPARE(w.window->project().addPieces(oval), AddResult::Added);
        }
        // A car too fast for the straights: the line also says what limits the lap.
        CarSettings car = w.state->session.car;
        car.topSpeed = 40.0F;
        w.window->project().setCar(car);
        // Built last, after the tracks and the car are set, so that its lines describe them.
        const ui::StatsWindow stats(*w.state, w.dialogs);
        // The parts of the window are numbered by suffix, such as lblLanes0. A missing one comes
        // back as null.
        auto child = [&](const char* name, int f) {
            return stats.findChild<QWidget*>(QLatin1String(name) + QString::number(f));
        };
        for (int f = 0; f < trackCount; ++f) {
            auto* lanes = qobject_cast<QLabel*>(child("lblLanes", f));
            auto* laps = qobject_cast<QLabel*>(child("lblLaps", f));
            QVERIFY(lanes->text().contains(QStringLiteral("change-over")));
            QVERIFY(laps->text().contains(QStringLiteral("corners")));
            QVERIFY(laps->text().contains(QStringLiteral("For even times")));
            for (const QLabel* l : {lanes, laps}) {
                // heightForWidth gives the height the wrapped text needs at the label's present
                // width. If that were more than the label has, the last line would be cut off.
                QVERIFY2(l->heightForWidth(l->width()) <= l->height(), qPrintable(l->text()));
            }
            // From top to bottom the order is frame, lane line, lap line, with no shared pixel
            // row.
            QVERIFY(child("Frame1_", f)->geometry().bottom() < lanes->geometry().top());
            QVERIFY(lanes->geometry().bottom() < laps->geometry().top());
            // In one column or in two, no other frame lies over them.
            for (int g = 0; g < statisticsFrameCount; ++g) {
                for (const QLabel* l : {lanes, laps}) {
                    QVERIFY(!l->geometry().intersects(child("Frame1_", g)->geometry()));
                }
            }
        }
    }

    // One size for each limit: in the wide window the height sets the side of the plan, in the
    // tall one the width does.
    void resizingKeepsThePlanSquare_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(1200, 800);
        QTest::newRow("tall") << QSize(820, 1000);
    }

    void resizingKeepsThePlanSquare() {
        QFETCH(QSize, size);
        OpenWindow w;
        const QWidget* client = w.window->centralWidget();
        w.window->resize(size);
        // The window system may apply the new size later, so this keeps the event loop turning
        // until the size has arrived; the layout is measured after that.
        QTRY_VERIFY(w.window->size() == size);
        const QRect plan = w.plan()->geometry();
        // The fixed parts are 8 pixels left of the plan, 23 between plan and panel, 333 for the
        // panel and 29 below the plan. At the default client size of 701 by 366 both terms give
        // 337. At a client width of 820 the width allows 820 - 364 = 456.
        const int side = std::min(client->width() - 8 - 23 - 333, client->height() - 29);
        QCOMPARE(plan, QRect(8, 0, side, side));
        // Larger than the default side, which shows that the plan really grew.
        QVERIFY(side > 337);
        // QRect::right() is the last column inside, x + width - 1, so the bars overlap the plan by
        // one pixel. The default layout does the same: the plan starts at 8, is 337 wide, and the
        // bar starts at 344.
        QCOMPARE(w.get<QScrollBar>("vMov")->geometry(), QRect(plan.right(), 0, 17, side));
        QCOMPARE(w.get<QScrollBar>("hMov")->geometry(), QRect(8, plan.bottom(), side, 17));
        // The panel moves as a block with the plan's right edge. Its left side is right() + 1 +
        // 23, and the list keeps its offset of 472 - 368 = 104 pixels from there. By default that
        // is 344 + 24 + 104 = 472.
        QCOMPARE(geometryIn(w.get<QWidget>("lstTrack"), client).left(),
                 plan.right() + 1 + 23 + 7080 / 15 - 5520 / 15);
        // Widget sizes are logical while the drawing surface counts device pixels, so at a ratio
        // of 2 the surface is twice the side each way.
        const double ratio = w.plan()->devicePixelRatioF();
        QCOMPARE(w.window->surface().size(), QSize(side, side) * ratio);
    }

    void theManualIsLookedForInTheWorkingFolderThenBesideTheProgram() {
        OpenWindow<ManualWindow> w;
        QTemporaryDir dir;
        // The temporary folder is still empty, so the first request finds no manual there and has
        // to fall back to the second place.
        w.setWorkingDir(dir.path().toStdString() + "/");
        w.action("mnuManual")->trigger();
        QVERIFY(w.dialogs.messages.empty());
        // The manual of the tree the program was built from.
        QCOMPARE(w.window->opened,
                 QStringList{QStringLiteral(PELLORIN_SOURCE_DIR "/docs/manual/help.html")});

        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("manual")));
        const QString own = dir.filePath(QStringLiteral("manual/help.html"));
        // An empty file will do, since the window only has to find it and the override above never
        // reads it.
        QFile page(own);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        // The window is the same one as before, so finding the new file shows that the search is
        // made anew at each request and not remembered from the first.
        QTest::keyClick(w.window.get(), Qt::Key_F1);
        QCOMPARE(w.window->opened.last(), own);

        w.window->browserWorks = false;
        w.action("mnuManual")->trigger();
        // Exactly one message in total also shows that the F1 request before it raised none.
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
            // The manual is searched as HTML source, so the text needs the same escapes. The
            // mnemonic marks have to go first; afterwards the removal would also eat the
            // ampersands of the escapes.
            const QString text = QString(a->text()).remove('&').toHtmlEscaped();
            QVERIFY2(manual.contains(text), qPrintable(text));
            ++entries;
        }
        // Guards against a test that checks nothing: if the object names lost their prefix, the
        // loop would skip them all and still pass.
        QVERIFY(entries > 15);
        const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        // The addresses in the page are relative to its own folder, hence the prefix below. QImage
        // is null when a file is missing as well as when it cannot be decoded, so both cases fail.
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
            // Within one menu a letter may serve one entry only. The letters are lowered because
            // the keys ignore case, and a repeat makes the set smaller than the list.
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

        // One piece on the track gives Ctrl+N something to clear; on an empty track the check
        // after it would prove nothing.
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
            // The last two columns and rows are left out, as the scroll bars lie over the edge of
            // the plan. Both pictures are brought to one format first, because QImage counts
            // different formats as unequal.
            const QRect shown(w.plan()->mapTo(w.window.get(), QPoint(0, 0)),
                              w.plan()->size() - QSize(2, 2));
            return screen.copy(shown).convertToFormat(QImage::Format_RGB32) ==
                   fresh.image()
                       .convertToFormat(QImage::Format_RGB32)
                       .copy(QRect(QPoint(0, 0), shown.size()));
        };
        // The steps build on each other: 300, then 280, then back to 300, so a step is 20 and a
        // smaller width means a closer view. The keys tried below go on from the 300 reached here.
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
        // The keypad's minus arrives with its own modifier and has to zoom like the one on the
        // main keys.
        QTest::keyClick(w.plan(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(v.width(), 300.0F);

        // Watching the button's clicked signal shows that F5 goes through the button and presses
        // it once.
        QSignalSpy refresh(w.get<QPushButton>("cmdRefresh"), &QPushButton::clicked);
        QTest::keyClick(w.window.get(), Qt::Key_F5);
        QCOMPARE(refresh.count(), 1);
        QTest::keyClick(w.window.get(), Qt::Key_Insert);
        QVERIFY(s.session.selection.insertMode);
        // The button shows the press for a moment after its command ran.
        QVERIFY(w.get<QPushButton>("cmdInsert")->isDown());
        // The release comes later from the event loop, so the pressed state is checked before this
        // wait and not after it.
        QTRY_VERIFY(!w.get<QPushButton>("cmdInsert")->isDown());

        for (const auto& [button, key] :
             {std::pair{"cmdZoomIn", "Ctrl++"}, std::pair{"cmdZoomOut", "Ctrl+-"},
              std::pair{"cmdRefresh", "F5"}, std::pair{"cmdInsert", "Ins"},
              std::pair{"cmdDelete", "Del"}}) {
            QVERIFY2(w.get<QWidget>(button)->toolTip().endsWith(QStringLiteral("(%1)").arg(key)),
                     qPrintable(w.get<QWidget>(button)->toolTip()));
        }
        // Alt+C works through the mark in "&Circuit". The menu is closed again afterwards, because
        // an open popup keeps taking the keyboard and mouse.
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
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblLicence"))->text(),
                 QStringLiteral("Free software under the GNU General Public License, version 3 or "
                                "later"));
        // The OK button stands clear of the artwork: under it there is only the
        // plain background, never the circuit's grey or its yellow lanes.
        auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(about->rect().contains(ok->geometry()));
        // grab() also draws child widgets, so the button is hidden to uncover the artwork under it
        // and shown again for the click further down.
        ok->hide();
        const QImage art = about->grab().toImage();
        ok->show();
        const double ratio = art.devicePixelRatio();
        for (int y = ok->y(); y <= ok->geometry().bottom(); ++y) {
            for (int x = ok->x(); x <= ok->geometry().right(); ++x) {
                // The button's position is in logical pixels and the picture in device pixels; at
                // a ratio of 2, point 10 is read at 20.
                const QColor c =
                    art.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
                // Grey or yellow would bring a high red value, so a low limit on red rules out
                // both unless they are very dark.
                QVERIFY2(c.red() < 40 && c.blue() < 60,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        // A second request has to reuse the open window, so the count stays at 1.
        w.action("mnuAbout")->trigger();
        QCOMPARE(w.window->findChildren<ui::AboutWindow*>().size(), 1);
        QVERIFY(w.state->session.aboutFromMenu);

        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        // A window that was merely hidden would still be found, so this waits until it is
        // destroyed. The pointer "about" must not be used after the click.
        QTRY_VERIFY(w.window->findChildren<ui::AboutWindow*>().isEmpty());
    }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The .moc include has to follow, since the class with Q_OBJECT is defined in a source file and
// not in a header.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
