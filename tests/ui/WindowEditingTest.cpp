// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"
#include "layout/TrackLaying.h"
#include "redraw/Redraw.h"
#include "support/TestState.h"
#include "ui/WindowSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <bit>
#include <cmath>
#include <functional>

using namespace pellorin;
using namespace pellorin::test;
using Codes = std::vector<std::string>;

namespace {

// Reads the shown texts in row order, so that a whole list can be compared with the codes in the
// document.
QStringList listRows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        rows << list->item(i)->text();
    }
    return rows;
}

// Pixels of the plan close to a colour (the lines are antialiased).
int pixelsNear(const QImage& image, Rgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Adds up the differences of the three channels: a pixel that is off by 13 in each
            // gives 39 and counts, one that is off by 14 in each gives 42 and does not.
            if (std::abs(c.red() - redOf(colour)) + std::abs(c.green() - greenOf(colour)) +
                    std::abs(c.blue() - blueOf(colour)) <
                40) {
                ++count;
            }
        }
    }
    return count;
}

// The commands the Current box, the list and the plan are compared after,
// each after the ones before it.
const char* const editingCommands[] = {
    "adding",  "Delete",        "choosing a row", "Modify Track",
    "Insert",  "Mirror",        "Invert",         "Delete in the middle",
    "an undo", "a second undo", "a third undo",   "a fourth undo",
    "Redo",
};

} // namespace

// Editing a track in the window: the piece buttons, the element list, the Current box, the track
// options, undo and the closure status.
class WindowEditingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    // Follows one button through its whole cycle: held down it shows how many pieces are free,
    // released it adds the piece and gets its caption back. The loop repeats this at three stock
    // levels.
    void pieceButtonShowsFreeStockWhileHeldThenAddsThePiece() {
        OpenWindow w;
        const State& s = *w.state;
        Stock stock = s.stock;
        // The stock is given to C164 only, yet the C160 button is expected to count down from 4.
        stock.setOwned("C164", 4); // same size as C160
        w.window->project().setStock(stock);
        w.click("cmdRefresh");
        // Colours are read from the application palette, so the checks do not depend on the style
        // the test runs under.
        const QColor face = QApplication::palette().color(QPalette::Button);
        QCOMPARE(w.piece(13)->palette().color(QPalette::Button), face);
        QCOMPARE(w.piece(0)->palette().color(QPalette::Button),
                 QApplication::palette().color(QPalette::Dark));

        // Taken before any piece is laid, as the picture to compare the first drawn piece with.
        const QImage empty = w.window->surface().image();
        QImage firstDrawn;
        struct Step {
            int placedBefore;
            const char* caption;
        };
        // Four owned: 4, 3, ... free, below 0 once more are placed, as the
        // see-remaining button shows it.
        auto* corner = w.get<QPushButton>("cmdSeeRemaining");
        // Each pass ends by adding one piece itself. From 0 placed the caption is 4 and one is
        // added; two more make 3 placed and show 1; after that release there are 4, one more makes
        // 5 and shows 4 - 5 = -1. The last release leaves six.
        for (const Step& step : {Step{0, "4"}, Step{3, "1"}, Step{5, "-1"}}) {
            // The last index plus one is the number of pieces placed, and 0 for an empty track.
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
            // Only the first pass stores the picture, while the single piece laid is also the
            // current one.
            if (firstDrawn.isNull()) {
                firstDrawn = w.window->surface().image();
            }
        }
        QCOMPARE(codesOf(s, 0).size(), std::size_t{6});
        // Cursor, list row and the label all count from 0, so the sixth piece is 5.
        QCOMPARE(s.session.selection.cursor(0), 5);
        QVERIFY(w.window->project().dataChanged());
        QVERIFY(w.get<QPushButton>("cmdDelete")->isEnabled());
        QCOMPARE(w.get<QListWidget>("lstTrack")->count(), 6);
        QCOMPARE(w.get<QListWidget>("lstTrack")->currentRow(), 5);
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("C160"));
        QCOMPARE(w.get<QLabel>("lblselected")->text(), QStringLiteral("5"));

        // Any mouse button adds; the tag, not the caption, picks the piece.
        w.press(1, Qt::RightButton);
        // The button is captioned C151 without a direction, but adds C151R.
        QCOMPARE(s.document.code(0, 6), "C151R");
        QCOMPARE(w.piece(1)->text(), QStringLiteral("C151"));

        // The first piece is drawn, as the current one in the active colour.
        QVERIFY(firstDrawn != empty);
        QVERIFY(pixelsNear(firstDrawn, s.colors.colorActive) > 20);
        // Without this the colour check above could pass on something that is drawn on an empty
        // plan too.
        QCOMPARE(pixelsNear(empty, s.colors.colorActive), 0);
    }

    // Covers the button without a mouse: reached by Tab, held and released with Space. It then
    // checks that a press ending outside the button is dropped and that mouse clicks leave the
    // focus alone.
    void pieceButtonsTakeTabAndSpaceAndAReleaseAwayAddsNothing() {
        OpenWindow w;
        const State& s = *w.state;
        ui::PieceButton* reached = nullptr;
        // The limit ends the loop when no piece button accepts the focus, so the test fails with a
        // message instead of hanging.
        for (int k = 0; k < 200 && reached == nullptr; ++k) {
            // If no widget has the focus yet, the key goes to the window itself, which starts the
            // Tab chain.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : static_cast<QWidget*>(w.window.get()),
                            Qt::Key_Tab);
            reached = qobject_cast<ui::PieceButton*>(QApplication::focusWidget());
        }
        QVERIFY2(reached != nullptr, "Tab never reaches a piece button");
        QVERIFY(!reached->toolTip().isEmpty());
        // Keyboard users get the tip as soon as the button is reached, without hovering, and the
        // accessible description has the same text.
        QCOMPARE(QToolTip::text(), reached->toolTip());
        QCOMPARE(reached->accessibleDescription(), reached->toolTip());

        // Space held shows the free pieces, as a mouse press does; let go, it adds.
        const QString caption = reached->text();
        QTest::keyPress(reached, Qt::Key_Space);
        // None are free here, as this test sets no stock. The piece is added all the same: the
        // number informs and does not block.
        QCOMPARE(reached->text(), QStringLiteral("0"));
        QTest::keyRelease(reached, Qt::Key_Space);
        QCOMPARE(reached->text(), caption);
        QCOMPARE(s.document.last(0), 0);
        QCOMPARE(QString::fromStdString(s.document.code(0, 0)), reached->tag());

        // Pressed, then let go away from it: nothing, and the caption is back.
        ui::PieceButton* c160 = w.piece(13);
        QTest::mousePress(c160, Qt::LeftButton);
        QTest::mouseMove(c160, QPoint(-30, -30));
        // A Qt button pops up again once the pointer leaves it with the mouse button down, and a
        // release outside is no click. The caption must come back on that path too.
        QVERIFY(!c160->isDown());
        QTest::mouseRelease(c160, Qt::LeftButton, {}, QPoint(-30, -30));
        QCOMPARE(c160->text(), QStringLiteral("C160"));
        QCOMPARE(s.document.last(0), 0);
        // A click keeps the keyboard where it was.
        QCOMPARE(QApplication::focusWidget(), reached);
        w.press(13);
        QCOMPARE(s.document.last(0), 1);
        QCOMPARE(QApplication::focusWidget(), reached);
    }

    void aFullTrackRefusesThePiece() {
        OpenWindow w;
        const State& s = *w.state;
        // Fills the track in one call, up to the limit, so that the next button press is the first
        // one too many.
        w.window->project().addPieces(std::vector<std::string>(maxElements, "C160"));
        w.press(10);
        // A full track has 501 pieces at indexes 0 to 500. Index 500 is still C160, so the refused
        // C157 was neither appended nor put in place of the last piece.
        QCOMPARE(s.document.last(0), 500);
        QCOMPARE(s.document.code(0, 500), "C160");
        QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
        QCOMPARE(w.dialogs.messages[0].text, "Track is full: 501 pieces.");
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
        // The caption returns to the piece name even though the add was refused.
        QCOMPARE(w.piece(10)->text(), QStringLiteral("C157"));
    }

    // N10110 joins the two systems. Laid after a Ninco piece it brings the Scalextric buttons
    // back, but as the first element it must leave the button set alone.
    void conversionPieceLeadsBackToScalextricAfterANincoPiece() {
        OpenWindow w;
        QGroupBox* scalextric = w.get<QGroupBox>("fraStraights");
        w.action("mnuScalextricNinco")->trigger();
        // The menu entry names the set it would switch to, not the one being shown.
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
        // Item views receive mouse events in their viewport, so the click is sent there, at the
        // centre of the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(s.session.selection.cursor(0), 1);
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("C159"));

        w.click("cmdInsert");
        // In insert mode the button offers the way back, so its caption names the other mode.
        QCOMPARE(w.get<QPushButton>("cmdInsert")->text(), QStringLiteral("Build"));
        w.addByButtons({"C157", "C151L"});
        // New pieces go in before the current element. With C159 current at 1, C157 takes index 1
        // and C151L index 2, while C159 moves to 3 and stays current.
        QCOMPARE(codesOf(s, 0), (Codes{"C160", "C157", "C151L", "C159", "C158"}));
        QCOMPARE(s.session.selection.cursor(0), 3);
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(w.get<QLabel>("lblselected")->text(), QStringLiteral("3"));

        // The Delete key works like the button.
        QTest::keyClick(w.window.get(), Qt::Key_Delete);
        // Deleting C159 at index 3 leaves the cursor at 3, now on C158, which moved up.
        QCOMPARE(codesOf(s, 0), (Codes{"C160", "C157", "C151L", "C158"}));
        QCOMPARE(s.session.selection.cursor(0), 3);
        w.click("cmdDelete");
        // This time the last element goes, so the cursor has nothing to stay on and steps back to
        // 2.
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
        // An empty track has cursor -1, and Delete is disabled because there is nothing left to
        // remove.
        QCOMPARE(s.session.selection.cursor(0), -1);
        QVERIFY(!w.get<QPushButton>("cmdDelete")->isEnabled());
        QCOMPARE(list->count(), 0);
    }

    void currentBoxListAndPlanAgreeAfterEveryCommand_data() {
        QTest::addColumn<int>("last");
        for (std::size_t i = 0; i < std::size(editingCommands); ++i) {
            QTest::newRow(editingCommands[i]) << static_cast<int>(i);
        }
    }

    // The Current box, the list's selection and the plan's highlight all show
    // the selection's cursor, and the plan is the state drawn afresh. Each
    // row gives the commands up to its own.
    void currentBoxListAndPlanAgreeAfterEveryCommand() {
        // Each row opens a new window and repeats all commands up to this index, so a failing row
        // names the first command that breaks the agreement.
        QFETCH(int, last);
        OpenWindow w;
        const State& s = *w.state;
        auto* list = w.get<QListWidget>("lstTrack");
        const auto undo = [&] { w.action("mnuUndo")->trigger(); };
        // In the order of editingCommands.
        const std::function<void()> commands[] = {
            [&] {
                w.addByButtons({"C160", "C151L", "C160", "C159"});
            },
            [&] { w.click("cmdDelete"); },
            [&] {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(0)).center());
            },
            [&] { w.action("mnuC248")->trigger(); },
            [&] {
                // Switches to insert mode, so C157 goes in before the chosen row instead of at the
                // end.
                w.click("cmdInsert");
                w.addByButtons({"C157"});
            },
            [&] {
                w.click("cmdInsert");
                w.action("mnuMirror")->trigger();
            },
            [&] { w.action("mnuInvert")->trigger(); },
            [&] { w.click("cmdDelete"); },
            undo,
            undo,
            undo,
            undo,
            [&] { w.action("mnuRedo")->trigger(); },
        };
        // Names and commands are paired by index. A command added to one array alone stops the
        // build; a changed order is not noticed, so keep both in step.
        static_assert(std::size(commands) == std::size(editingCommands));
        for (int k = 0; k <= last; ++k) {
            commands[k]();
        }
        const int k = s.session.selection.cursor(0);
        QStringList rows;
        for (const std::string& c : codesOf(s, 0)) {
            rows << QString::fromStdString(c);
        }
        QCOMPARE(listRows(list), rows);
        QCOMPARE(list->currentRow(), k);
        // For an empty track the cursor is -1: the label then shows 0, and the type label below it
        // is empty.
        QCOMPARE(w.get<QLabel>("lblselected")->text(),
                 QString::fromStdString(std::to_string(std::max(k, 0))));
        QCOMPARE(w.get<QLabel>("lblElType")->text(), k >= 0 ? rows[k] : QString());
        // Drawn from the state alone, at the same size, so the two images can be equal. A
        // difference means that an edit left something stale on the window's own plan.
        RasterSurface fresh(w.window->surface().size());
        redraw_Track(s, fresh);
        QVERIFY(fresh.image() == w.window->surface().image());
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
        // Selects the middle element, so there are rows on both sides of the edit that must
        // survive it.
        p.selectElement(20);
        auto* list = w.get<QListWidget>("lstTrack");
        // Holds the item pointers to tell a kept row from a rebuilt one with the same text. They
        // are compared as addresses and never dereferenced.
        QList<QListWidgetItem*> items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->item(i);
        }
        p.deleteElement();
        QCOMPARE(list->count(), 39);
        for (int i = 0; i < 39; ++i) {
            // Rows before the deleted one keep their index and later ones move up by one: row 19
            // is still items[19], row 20 is now items[21] and row 38 is items[39].
            QCOMPARE(list->item(i), items[i < 20 ? i : i + 1]);
        }
        p.undo();
        QCOMPARE(listRows(list), rows);
        // The neighbours on both sides are still the same items after undo. Row 20 itself is
        // checked by text alone, as it had to be put back.
        QCOMPARE(list->item(19), items[19]);
        QCOMPARE(list->item(21), items[21]);
        QCOMPARE(list->currentRow(), 20);
    }

    // Edit > Height starts from the current element as it is, sets it or
    // ramps a run in one undo step, refuses what no height can be, and the
    // plan shows the heights as a fresh redraw does.
    void editHeightSetsOrRampsInOneStep() {
        OpenWindow w;
        const State& s = *w.state;
        w.addByButtons({"C160", "C160", "C159", "C160"});
        QVERIFY(w.action("mnuHeight")->isEnabled());
        // The four fields are first element, last element, height at the start and height at the
        // end. Equal first and last elements set the height of that one element.
        w.dialogs.values = {std::vector<std::string>{"3", "3", "0", "4.5"}};
        w.action("mnuHeight")->trigger();
        const ui::ValuesRequest& asked = w.dialogs.valuesRequests.at(0);
        QCOMPARE(asked.title, "Height");
        // The dialog opens with the current element, 3, as both ends of the run and with its
        // heights as they are, which is 0 so far.
        QCOMPARE(asked.values, (Codes{"3", "3", "0", "0"}));
        QCOMPARE(s.document.height(0, 3), 4.5F);
        QCOMPARE(w.window->project().undoText(), QStringLiteral("Height of Track 1 Element 3"));

        w.dialogs.values = {std::vector<std::string>{"0", "2", "1", "8"}};
        w.action("mnuHeight")->trigger();
        // A run from element 0 also sets the start of the track, which is stored at index -1. The
        // ramp goes from 1 there to 8 at element 2, and element 3 keeps its earlier 4.5.
        QCOMPARE(s.document.height(0, -1), 1.0F);
        QCOMPARE(s.document.height(0, 2), 8.0F);
        QCOMPARE(s.document.height(0, 3), 4.5F);
        RasterSurface fresh(w.window->surface().size());
        redraw_Track(s, fresh);
        QVERIFY(fresh.image() == w.window->surface().image());

        const Document before = s.document;
        // In order: a negative height, one above 1000, a last element beyond the track, and a
        // first element after the last.
        for (const Codes& wrong : {Codes{"0", "2", "-1", "8"}, Codes{"0", "2", "1", "1001"},
                                   Codes{"0", "9", "1", "8"}, Codes{"2", "1", "1", "8"}}) {
            // Cleared on every pass so that each refusal must give its own single message; the one
            // from the last pass is left for the text check below.
            w.dialogs.messages.clear();
            w.dialogs.values = {wrong};
            w.action("mnuHeight")->trigger();
            QCOMPARE(w.dialogs.messages.size(), std::size_t{1});
            QVERIFY(s.document == before);
        }
        QCOMPARE(w.dialogs.messages.at(0).text,
                 "The elements must be numbers from 0 to 3, the first not after the last.");
        w.dialogs.messages.clear();
        w.dialogs.values = {Codes{"0", "2", "x", "8"}};
        w.action("mnuHeight")->trigger();
        QCOMPARE(w.dialogs.messages.at(0).text, "A height must be a number from 0 to 1000 cm.");

        // The refused entries must not have left undo steps, so this takes back the whole ramp at
        // once and leaves the 4.5 from the first edit.
        w.action("mnuUndo")->trigger();
        QCOMPARE(s.document.height(0, -1), 0.0F);
        QCOMPARE(s.document.height(0, 3), 4.5F);
        w.action("mnuUndo")->trigger();
        QVERIFY(!s.document.hasHeights());
    }

    void allDisablesEditingMirrorInvertAndModifyTrack() {
        OpenWindow w;
        const State& s = *w.state;
        w.addByButtons({"C151L", "C160"});
        // With C160 current, Modify Track offers C248 but not C151.
        QVERIFY(w.action("mnuC248")->isEnabled());
        QVERIFY(!w.action("mnuC151")->isEnabled());

        w.get<QRadioButton>("optAll")->click();
        QCOMPARE(s.session.selection.activeTrack, allTracksIndex);
        QVERIFY(!w.get<QPushButton>("cmdDelete")->isEnabled());
        QVERIFY(!w.get<QPushButton>("cmdInsert")->isEnabled());
        // Covers all piece buttons of the window, those in the hidden set included.
        for (const ui::PieceButton* b : w.window->findChildren<ui::PieceButton*>()) {
            QVERIFY(!b->isEnabled());
        }
        // No one track for them to change.
        QVERIFY(!w.action("mnuMirror")->isEnabled());
        QVERIFY(!w.action("mnuInvert")->isEnabled());
        QVERIFY(!w.action("mnuHeight")->isEnabled());
        // A submenu is disabled through the action that stands for it in its parent menu.
        QVERIFY(!w.get<QMenu>("mnuModTrack")->menuAction()->isEnabled());
        auto* list = w.get<QListWidget>("lstTrack");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(codesOf(s, 0), (Codes{"C151L", "C160"}));
        // The click on row 0 is expected to have no effect: the cursor stays on the second
        // element, and the list goes back to it.
        QCOMPARE(s.session.selection.cursor(0), 1);
        QCOMPARE(list->currentRow(), 1);

        w.get<QRadioButton>("optTrack0")->click();
        QVERIFY(w.get<QPushButton>("cmdDelete")->isEnabled());
        QVERIFY(w.piece(13)->isEnabled());
        QVERIFY(w.get<QMenu>("mnuModTrack")->menuAction()->isEnabled());
        QVERIFY(w.action("mnuMirror")->isEnabled());
        w.action("mnuC248")->trigger();
        // The current element is replaced in place, so the track keeps its length and order.
        QCOMPARE(codesOf(s, 0), (Codes{"C151L", "C248"}));
        QCOMPARE(list->item(1)->text(), QStringLiteral("C248"));
    }

    // Clicks on the drawn plan and checks that the button set follows the system of the picked
    // element, in both directions.
    void pickingSwitchesTheButtonSetToThePickedPiece() {
        OpenWindow w;
        const State& s = *w.state;
        w.addByButtons({"C160", "N10110", "N10102"});
        QVERIFY(test::nincoShown(s));
        // Switches to the Scalextric set by hand, so that the later pick of N10102 has to change
        // it.
        w.action("mnuScalextricNinco")->trigger();
        // One layout serves all picks, because picking moves the cursor and leaves the document as
        // it is.
        const LaidTrack walk = layTrack(s.catalogue, s.document, 0);
        auto pick = [&](int element) {
            const auto& e = walk.elements[static_cast<std::size_t>(element)];
            // The surface counts device pixels but mouse events use the widget's own units. At a
            // ratio of 2, pixel 300 is position 150.
            const QPointF at =
                w.window->surface().toPixel(e.labelX, e.labelY) / w.plan()->devicePixelRatioF();
            QTest::mouseClick(w.plan(), Qt::LeftButton, {}, at.toPoint());
            // A failing QCOMPARE returns from the lambda only, so the failure is recorded but the
            // code after the pick still runs.
            QCOMPARE(s.session.selection.cursor(0), element);
        };
        pick(1); // N10110 entered from a Scalextric piece counts as Scalextric
        QVERIFY(!test::nincoShown(s));
        QCOMPARE(w.get<QLabel>("lblElType")->text(), QStringLiteral("N10110"));
        pick(2);
        QVERIFY(test::nincoShown(s));
        QVERIFY(!w.get<QGroupBox>("fraNincoStraights")->isHidden());
        pick(1);
        QVERIFY(!test::nincoShown(s));
        QCOMPARE(w.get<QListWidget>("lstTrack")->currentRow(), 1);
    }

    void statusBarTellsWhetherTheTrackCloses() {
        OpenWindow w;
        const State& s = *w.state;
        auto* status = w.get<QLabel>("lblClosure");
        QCOMPARE(status->text(), QStringLiteral("Track 1: empty"));
        w.addByButtons({"C160", "C160"});
        // Two C160 in a line leave 70.0 cm between the ends, 35.0 cm for each piece.
        QCOMPARE(status->text(), QStringLiteral("Track 1: open, gap 70.0 cm, heading off by 0.0°"));
        ViewState inches = s.session.view;
        inches.unitMode = 1;
        // Giving the bit pattern fixes the factor to one exact float, with no rounding of a
        // decimal literal.
        inches.unitFactor = std::bit_cast<float>(0x40228F4AU);
        w.window->project().setView(inches);
        QCOMPARE(status->text(), QStringLiteral("Track 1: open, gap 27.6 in, heading off by 0.0°"));
        // The tips on the buttons must follow the unit as well: 27.6 in for two pieces is 13.8 in
        // for one.
        QVERIFY(w.piece(13)->toolTip().contains(QStringLiteral("13.8 in")));
        ViewState centimetres = s.session.view;
        centimetres.unitMode = 0;
        centimetres.unitFactor = 1.0F;
        w.window->project().setView(centimetres);

        w.get<QRadioButton>("optTrack1")->click();
        // Each C151R turns 45 degrees, so two groups of four make the full 360, and the two pairs
        // of straights cancel each other out.
        w.addByButtons({"C160", "C160", "C151R", "C151R", "C151R", "C151R", "C160", "C160", "C151R",
                        "C151R", "C151R", "C151R"});
        QCOMPARE(status->text(), QStringLiteral("Track 2: closed"));
        w.get<QRadioButton>("optTrack2")->click();
        w.addByButtons({"C160", "C151L"});
        w.get<QRadioButton>("optAll")->click();
        // With all tracks chosen the parts are joined in track order, in a shorter form without
        // the words "heading off by".
        QCOMPARE(status->text(),
                 QStringLiteral("Track 1: open, gap 70.0 cm, 0.0° · Track 2: closed · "
                                "Track 3: open, gap 50.8 cm, 45.0°"));
        w.action("mnuCircuitReinit")->trigger();
        // Reinitialize goes back to the first track, so All has to be chosen again to see the
        // three of them.
        w.get<QRadioButton>("optAll")->click();
        QCOMPARE(status->text(),
                 QStringLiteral("Track 1: empty · Track 2: empty · Track 3: empty"));
    }

    void undoAndRedoFromTheEditMenuAndTheKeyboard() {
        OpenWindow w;
        QAction* undo = w.action("mnuUndo");
        QAction* redo = w.action("mnuRedo");
        const QStringList edit = entryTexts(w.get<QMenu>("mnuEdit"));
        // The "-" is the separator below the two entries.
        QCOMPARE(edit.mid(0, 3), (QStringList{"Undo", "Redo", "-"}));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));

        w.addByButtons({"C160", "C151L"});
        w.get<QRadioButton>("optTrack1")->click();
        w.click("cmdRotLeft");
        // Kept to check later that redo restores exactly this angle.
        const float turned = w.state->document.startAngle[1];
        QVERIFY(turned > 0.0F);
        // Texts number the tracks from 1, so index 1 is Track 2. Choosing the track was not
        // recorded as a step; the rotation is the newest one.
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
        // Exact equality is meant: redo brings back the same float. The redo also makes track 2
        // active again and uses up the last redo step.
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
        // Two unsaved elements in one track make Reinitialize ask, so the Ok has to be queued
        // before the trigger.
        w.dialogs.answers = {ui::Answer::Ok};
        w.action("mnuCircuitReinit")->trigger();
        // The old steps must go with the old layout, so neither direction has anything to offer.
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
    }
};

// Supplies main with the application object the widgets need; the moc output follows because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(WindowEditingTest)
#include "WindowEditingTest.moc"
