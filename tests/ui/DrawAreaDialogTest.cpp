// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DrawAreaDialog.h"

#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "ui/CaptionFit.h"
#include "ui/ModalDriver.h"
#include "ui/WindowSupport.h"
#include "view/DrawAreaSettings.h"
#include "view/RoomPointEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>
#include <numbers>

using namespace pellorin;
using namespace pellorin::test;

namespace {

// Finds the control by object name and gives null when there is none. The helpers below use the
// result unchecked, so a name passed to them must exist in the dialog.
QLineEdit* box(QWidget& d, const char* name) {
    return d.findChild<QLineEdit*>(QLatin1String(name));
}
// Sets the text directly, without focus or key presses. The box is therefore never left and
// editingFinished does not fire, so any rounding seen afterwards was done by the button that was
// clicked.
void type(QWidget& d, const char* name, const char* text) {
    box(d, name)->setText(QString::fromUtf8(text));
}
QString boxText(QWidget& d, const char* name) {
    return box(d, name)->text();
}
void click(QWidget& d, const char* name) {
    d.findChild<QAbstractButton*>(QLatin1String(name))->click();
}
// Its value is a point number counted from 1. The highest position is the empty slot after the
// last point, so an empty room has the range 1 to 1 and four points give 1 to 5.
QScrollBar* selector(QWidget& d) {
    return d.findChild<QScrollBar*>(QStringLiteral("hscPnt"));
}
// Collects lblUnit0 to lblUnit6 in order, so one comparison covers all seven labels that follow
// the chosen units.
QStringList unitLabels(QWidget& d) {
    QStringList texts;
    for (int i = 0; i < 7; ++i) {
        texts << d.findChild<QLabel*>(QStringLiteral("lblUnit%1").arg(i))->text();
    }
    return texts;
}
// Works on the slot the selector stands on: in the empty last slot the point is appended, in any
// other it replaces the point there. The line flag ends up as the third number of the stored
// point, 1 or 0.
void addPoint(QWidget& d, const char* x, const char* y, bool line = true) {
    type(d, "txtX", x);
    type(d, "txtY", y);
    d.findChild<QCheckBox*>(QStringLiteral("chkLine"))->setChecked(line);
    click(d, "cmdAdd");
}

// An unreadable file gives an empty array instead of failing the test at this place.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings the file holds, read into a state of their own.
State settingsIn(const std::string& path) {
    // Starts from a default State that is given just the path, so the values a test checks were
    // not carried over from the window's own state.
    State s;
    s.session.paths.settingsPath = path;
    readSettings(s);
    return s;
}

// Pixels with a red cast: the room outline, antialiased into the white and the grey.
int reddishPixels(const QImage& image) {
    // A pixel counts when red is more than 40 above both green and blue. A faint (255, 200, 200)
    // at an antialiased edge counts, while white and any grey do not.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() - c.green() > 40 && c.red() - c.blue() > 40 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class DrawAreaDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("pellorin")); }

    void opensWithTheViewAndShowsTheChosenUnits() {
        OpenWindow w;
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        // show() rather than exec(), so the call returns at once and the test can go on working
        // the controls itself.
        d.show();
        QCOMPARE(d.objectName(), QStringLiteral("frmDrawArea"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Draw Area Settings"));
        // The built-in settings: centre 0, window 320, bars -500 .. 500, lines every 10.
        QCOMPARE(boxText(d, "txtCentreX"), QStringLiteral("0"));
        QCOMPARE(boxText(d, "txtCentreY"), QStringLiteral("0"));
        QCOMPARE(boxText(d, "txtZoomVal"), QStringLiteral("320"));
        QCOMPARE(boxText(d, "txtMaxWidth"), QStringLiteral("500"));
        QCOMPARE(boxText(d, "txtStep"), QStringLiteral("10"));
        QCOMPARE(boxText(d, "txtRoomAngle"), QStringLiteral("0"));
        QCOMPARE(boxText(d, "txtCurrency"), QStringLiteral("£"));
        QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optGrid1"))->isChecked());
        QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("optUnits0"))->isChecked());
        // With no points in the room the one position is the empty slot for the first point, and
        // the label beside it reads 1.
        QCOMPARE(selector(d)->minimum(), 1);
        QCOMPARE(selector(d)->maximum(), 1);
        QCOMPARE(d.findChild<QLabel*>(QStringLiteral("lblPNo"))->text(), QStringLiteral("1"));
        QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("chkLine"))->isChecked());

        QCOMPARE(unitLabels(d), QStringList(7, QStringLiteral("cm")));
        // Switching units relabels the dialog at once, while the session keeps its unit mode until
        // Apply or Save.
        click(d, "optUnits1");
        QCOMPARE(unitLabels(d), QStringList(7, QStringLiteral("in")));
        QCOMPARE(w.state->session.view.unitMode, 0); // nothing applied yet
        click(d, "optUnits0");
        QCOMPARE(unitLabels(d), QStringList(7, QStringLiteral("cm")));

        click(d, "cmdHelp");
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(w.dialogs.messages[0].text, drawAreaHelpText());
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Information);
        // Help is a message on top of the dialog and must not close it.
        QVERIFY(d.isVisible());
    }

    // The box shows the step an angle snaps to as soon as it is left, beside
    // the note of the steps, and Apply takes that step.
    void baseAngleSnapsToItsStepInTheBox() {
        // Angles go down to the next multiple of 22.5, not to the nearest. 68 / 22.5 is 3.02, so 3
        // steps give 67.5; -10 / 22.5 is -0.44, which goes down to -1 step and gives -22.5. Text
        // that is no number stays as typed.
        const std::pair<const char*, const char*> cases[] = {
            {"22.5", "22.5"}, {"10", "0"},      {"45", "45"},       {"67.5", "67.5"},
            {"68", "67.5"},   {"-10", "-22.5"}, {"337.5", "337.5"}, {"north", "north"},
        };
        for (const auto& [typed, shown] : cases) {
            OpenWindow w;
            ui::DrawAreaDialog d(w.window->project(), w.dialogs);
            d.show();
            // Key presses and focus changes need an active window, and the snapping under test
            // happens when the box loses the focus.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            const QLabel* steps = d.findChild<QLabel*>(QStringLiteral("lblAngleSteps"));
            QVERIFY(steps && steps->isVisible());
            QCOMPARE(steps->text(), QStringLiteral("steps of 22.5°"));
            QLineEdit* angle = box(d, "txtRoomAngle");
            angle->setFocus();
            // Selects the old text so that the typed keys replace it instead of being added to the
            // 0 already there.
            angle->selectAll();
            QTest::keyClicks(angle, QString::fromLatin1(typed));
            // Tab moves the focus on, which is the moment the box rewrites its text.
            QTest::keyClick(angle, Qt::Key_Tab);
            QVERIFY2(boxText(d, "txtRoomAngle") == QString::fromLatin1(shown), typed);
            click(d, "cmdApply");
            // Compared as a std::string because typed is a pointer to characters. The box leaves
            // this text alone, and it is Apply that refuses it with a single message.
            if (std::string(typed) == "north") {
                QCOMPARE(w.dialogs.messages.size(), 1U);
                continue;
            }
            QCOMPARE(d.result(), int(QDialog::Accepted));
            // The room keeps the angle in radians as a float, while the box shows degrees: 45 is
            // stored as about 0.785. The expected value is rounded to float in the same way, so an
            // exact comparison works.
            QCOMPARE(w.state->document.room.roomAngle,
                     static_cast<float>(std::stod(shown) * std::numbers::pi / 180.0));
        }
    }

    void captionsFitTheirControls() {
        OpenWindow w;
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        // The search goes through nested widgets as well, so each position is mapped to the dialog
        // before testing that the control lies wholly inside it.
        for (const QWidget* c : d.findChildren<QWidget*>()) {
            if (qobject_cast<const QLabel*>(c) || qobject_cast<const QAbstractButton*>(c)) {
                QVERIFY2(captionFits(*c), qPrintable(c->objectName()));
                QVERIFY2(d.rect().contains(QRect(c->mapTo(&d, QPoint()), c->size())),
                         qPrintable(c->objectName()));
            }
        }
    }

    void applyFromTheMenuMovesTheViewAndRedraws() {
        OpenWindow w;
        const QByteArray settingsBefore = fileBytes(w.user.settingsFile());
        // The menu action runs the dialog modally and returns after it closes, so the typing has
        // to be handed over beforehand.
        WhenModal<ui::DrawAreaDialog> driver([](ui::DrawAreaDialog& d) {
            type(d, "txtCentreX", "50");
            type(d, "txtCentreY", "30");
            type(d, "txtMaxWidth", "200");
            type(d, "txtZoomVal", "100");
            type(d, "txtStep", "2");
            type(d, "txtCurrency", "EUR");
            click(d, "optGrid2");
            click(d, "cmdApply");
        });
        w.action("mnuDrawArea")->trigger();
        // Without this a menu entry that opened nothing would show up just as wrong numbers below.
        // The next check makes sure that no dialog is left open.
        QVERIFY(driver.ran());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(w.dialogs.messages.size(), 0U);
        const ViewState& v = w.state->session.view;
        QCOMPARE(v.viewCentreX, 50.0F);
        QCOMPARE(v.viewCentreY, 30.0F);
        // The view is 100 wide around the centre, so its left edge is 50 - 100 / 2 = 0. Height is
        // measured upwards, which puts the top at 30 + 50 = 80.
        QCOMPARE(v.viewLeft, 0.0F);
        QCOMPARE(v.viewTop, 80.0F);
        QCOMPARE(v.gridType, 2);
        QCOMPARE(v.gridStep, 2);
        QCOMPARE(v.currencyText, std::string("EUR"));
        auto* hMov = w.get<QScrollBar>("hMov");
        auto* vMov = w.get<QScrollBar>("vMov");
        // The bars reach the maximum width of 200 to either side of the centre: 50 - 200 = -150
        // and 50 + 200 = 250. The vertical bar runs downwards, so it uses the negated centre: -30
        // - 200 = -230 and -30 + 200 = 170.
        QCOMPARE(hMov->minimum(), -150);
        QCOMPARE(hMov->maximum(), 250);
        QCOMPARE(hMov->value(), 50);
        QCOMPARE(vMov->minimum(), -230);
        QCOMPARE(vMov->maximum(), 170);
        QCOMPARE(vMov->value(), -30);
        // Apply keeps the defaults as they were.
        QCOMPARE(fileBytes(w.user.settingsFile()), settingsBefore);
    }

    void illegalFieldsKeepTheDialogOpenAndChangeNothing() {
        struct Case {
            const char* field;
            const char* typed;
            const char* shown;
            const char* message;
        };
        // The third column is what the box holds after Apply. Numbers are rounded down even when
        // they are refused, so -500.5 becomes -501 and 0.9 becomes 0, while 400 degrees snaps to
        // 17 steps, 382.5. Text that is no number, or too large for a double like 1e400, stays as
        // typed.
        const Case cases[] = {
            {"txtCentreX", "501", "501", illegalCentreXMessage},
            {"txtCentreY", "-500.5", "-501", illegalCentreYMessage},
            {"txtMaxWidth", "0.9", "0", illegalMaxWidthMessage},
            {"txtMaxWidth", "40000", "40000", illegalMaxWidthMessage},
            {"txtZoomVal", "0.4", "0", illegalWindowMessage},
            {"txtZoomVal", "1e400", "1e400", illegalWindowMessage},
            {"txtStep", "ten", "ten", illegalGridStepMessage},
            {"txtRoomAngle", "", "", illegalBaseAngleMessage},
            {"txtStep", "-5", "-5", illegalGridStepMessage},
            {"txtZoomVal", "9", "9", illegalWindowMessage},
            {"txtRoomAngle", "400", "382.5", illegalBaseAngleMessage},
            {"txtCurrency", "Pounds", "Pounds", illegalCurrencyMessage},
        };
        OpenWindow w;
        // One window serves all the cases, so a change let through by any refused Apply would show
        // against this copy.
        const ViewState before = w.state->session.view;
        for (const Case& c : cases) {
            w.dialogs.messages.clear();
            ui::DrawAreaDialog d(w.window->project(), w.dialogs);
            d.show();
            type(d, c.field, c.typed);
            // A second, valid field that is never the one under test. Its 12.7 turns into 12 in
            // the box, which shows that the good fields are rounded as well, although nothing is
            // applied.
            const char* other = std::string(c.field) == "txtCentreX" ? "txtCentreY" : "txtCentreX";
            type(d, other, "12.7");
            click(d, "cmdApply");
            QVERIFY2(d.isVisible(), c.typed);
            QVERIFY(d.settingsError());
            QCOMPARE(w.dialogs.messages.size(), 1U);
            // The message starts with the reason for this field and a line break. What follows is
            // the same concern in every case and is not checked here.
            QVERIFY2(w.dialogs.messages[0].text.starts_with(std::string(c.message) + "\n"),
                     w.dialogs.messages[0].text.c_str());
            QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
            QCOMPARE(boxText(d, c.field), QString::fromUtf8(c.shown));
            QCOMPARE(boxText(d, other), QStringLiteral("12"));
            QCOMPARE(w.state->session.view.viewLeft, before.viewLeft);
            QCOMPARE(w.state->session.view.hMov.maximum, before.hMov.maximum);
        }
        // The counterpart to the refusals: the same 12.7 on its own is accepted, and the view
        // takes the rounded 12.
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        type(d, "txtCentreX", "12.7");
        click(d, "cmdApply");
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(w.state->session.view.viewCentreX, 12.0F);
    }

    void imperialLengthsAreTypedInInchesAndKeptInCentimetres() {
        OpenWindow w;
        {
            // In a scope of its own, so this dialog is gone before the project is saved and loaded
            // again below.
            ui::DrawAreaDialog d(w.window->project(), w.dialogs);
            d.show();
            click(d, "optUnits1");
            // The built-in 320 cm window and -500 .. 500 bars, now in inches.
            QCOMPARE(boxText(d, "txtZoomVal"), QStringLiteral("125.98"));
            // 320 / 2.54 is 125.98 and 500 / 2.54 is 196.85; the boxes show two decimals.
            QCOMPARE(boxText(d, "txtMaxWidth"), QStringLiteral("196.85"));
            type(d, "txtZoomVal", "100");
            addPoint(d, "-59", "40");
            click(d, "cmdApply");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // Centimetres to the inch, as the program itself defines it. Using the same factor gives
        // the same float for the width, so no tolerance is needed.
        const float inch = unitFactorFor(1);
        QCOMPARE(w.state->session.view.unitMode, 1);
        QCOMPARE(w.state->session.view.width(), 100.0F * inch);
        // Points are rounded to the nearest whole centimetre: -59 in is -149.86 cm and becomes
        // -150, 40 in is 101.6 cm and becomes 102. Index 1 holds the first point.
        QCOMPARE(w.state->document.room.roomPoints[1], (std::array<std::int16_t, 3>{-150, 102, 1}));

        const std::string path = w.user.files() + "inches.trk";
        QVERIFY(w.window->project().save(path).ok());
        // The file has to hold centimetres although inches are chosen, so that the room does not
        // depend on the units in force when it is loaded.
        QVERIFY(fileBytes(QString::fromStdString(path)).contains("-150"));
        // Empties the project first, so that the -150 found afterwards must have come from the
        // file.
        w.window->project().reset();
        QVERIFY(w.window->project().load(path).ok());
        QCOMPARE(w.state->document.room.roomPoints[1][0], -150);

        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        QCOMPARE(unitLabels(d), QStringList(7, QStringLiteral("in")));
        QCOMPARE(boxText(d, "txtZoomVal"), QStringLiteral("100"));
        // Moving from the empty slot to point 1 loads its coordinates into the boxes.
        selector(d)->setValue(1);
        // Converted back from the whole centimetres and not from the typed text: -150 / 2.54 is
        // -59.06, where -59 had been entered.
        QCOMPARE(boxText(d, "txtX"), QStringLiteral("-59.06"));
        QCOMPARE(boxText(d, "txtY"), QStringLiteral("40.16"));
        // Back to metric, the boxes show centimetres again.
        click(d, "optUnits0");
        QCOMPARE(boxText(d, "txtX"), QStringLiteral("-150"));
        // The window typed as 100 in is now shown as 254 cm.
        QCOMPARE(boxText(d, "txtZoomVal"), QStringLiteral("254"));
        QCOMPARE(w.dialogs.messages.size(), 0U);
    }

    // The dialog says how the units apply where they might surprise: room
    // points are kept in whole centimetres, the grid step counts display units.
    void theUnitNoteSaysWhatTheUnitsApplyTo() {
        OpenWindow w;
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        const auto* note = d.findChild<QLabel*>(QStringLiteral("lblUnitNote"));
        QVERIFY(note && note->isVisible());
        QCOMPARE(note->text(), QStringLiteral("Room points are kept in whole centimetres. The "
                                              "grid step is in centimetres."));
        click(d, "optUnits1");
        QCOMPARE(note->text(),
                 QStringLiteral("Room points are kept in whole centimetres, so a typed 10 in "
                                "shows as 9.84 in. The grid step is in inches."));
        // With wrapped text a label can be wide enough and still cut off its last line, so the
        // height needed at this width is checked. The longer inch text is the one showing here.
        QVERIFY(note->heightForWidth(note->width()) <= note->height());
        // As the note says.
        addPoint(d, "10", "10");
        // Adding the point moved the selector on to the empty slot; going back to 1 reads the
        // stored point. 10 in is 25.4 cm, kept as 25, and 25 / 2.54 is 9.84.
        selector(d)->setValue(1);
        QCOMPARE(boxText(d, "txtX"), QStringLiteral("9.84"));
        click(d, "optUnits0");
        QCOMPARE(note->text(), QStringLiteral("Room points are kept in whole centimetres. The "
                                              "grid step is in centimetres."));
    }

    void applyKeepsTheRoomAngleAndTheScrolledViewItDidNotChange() {
        OpenWindow w;
        Room room = w.state->document.room;
        // A quarter of the 22.5 degree step. It is set through the project because an angle typed
        // in the dialog would be snapped.
        room.roomAngle = static_cast<float>(5.625 * std::numbers::pi / 180.0);
        w.window->project().setRoom(room);
        // Scrolls the view away from where the centre fields alone would place it, so an Apply
        // that recomputed the view would be noticed.
        w.get<QScrollBar>("hMov")->setValue(40);
        const ViewState before = w.state->session.view;
        // Counted after setRoom, so that step is not mistaken for one added by the dialog.
        const int edits = w.window->project().historySize();
        {
            ui::DrawAreaDialog d(w.window->project(), w.dialogs);
            d.show();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            // Passing through the box leaves an angle off the steps as it is.
            box(d, "txtRoomAngle")->setFocus();
            // Leaves the box without an edit. Snapping is meant for a changed text; rounding here
            // would turn 5.625 into 0 just by tabbing through.
            QTest::keyClick(box(d, "txtRoomAngle"), Qt::Key_Tab);
            QCOMPARE(boxText(d, "txtRoomAngle"), QStringLiteral("5.625"));
            type(d, "txtStep", "5");
            click(d, "cmdApply");
        }
        // Compared exactly: the stored value must be left alone, since going through degrees and
        // back could alter its last digits.
        QCOMPARE(w.state->document.room.roomAngle, room.roomAngle);
        QCOMPARE(w.state->session.view.viewLeft, before.viewLeft);
        QCOMPARE(w.state->session.view.hMov.value, before.hMov.value);
        QCOMPARE(w.state->session.view.gridStep, 5);
        QCOMPARE(w.window->project().historySize(), edits); // the document is untouched
        // A second dialog, built from the state after Apply, still has the odd angle to show.
        ui::DrawAreaDialog again(w.window->project(), w.dialogs);
        QCOMPARE(boxText(again, "txtRoomAngle"), QStringLiteral("5.625"));
    }

    void aRoomPointTypedButNotAddedIsAddedByApply() {
        OpenWindow w;
        {
            ui::DrawAreaDialog d(w.window->project(), w.dialogs);
            d.show();
            // X is filled in and cmdAdd is never clicked, which leaves an unfinished point in the
            // boxes when Apply runs.
            type(d, "txtX", "30");
            click(d, "cmdApply");
            // Half a point cannot be added: the dialog says so and stays.
            QVERIFY(d.isVisible());
            QCOMPARE(w.dialogs.messages.size(), 1U);
            QCOMPARE(w.dialogs.messages[0].text, std::string(roomCoordinatesMessage));
            type(d, "txtY", "-20");
            click(d, "cmdApply");
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const Room& room = w.state->document.room;
        // The count is a float, and the array is counted from 1. The line flag of 1 comes from the
        // checkbox, which is ticked when the dialog opens.
        QCOMPARE(room.roomPointCount, 1.0F);
        QCOMPARE(room.roomPoints[1], (std::array<std::int16_t, 3>{30, -20, 1}));
        // Still the one message from the first attempt, so the completed point went in without
        // another.
        QCOMPARE(w.dialogs.messages.size(), 1U);
    }

    void saveWritesTheDefaultsAndTheRoom() {
        OpenWindow w;
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        // Added before saving, so the room in the settings file has a point to show.
        addPoint(d, "10", "20");
        // Each field tests one rule when saved: -12.7 is rounded down to -13, the width of -300
        // loses its sign, and 23 degrees drops to 22.5. The angle box is never left here, so Save
        // itself has to do the snapping.
        type(d, "txtCentreX", "-12.7");
        type(d, "txtMaxWidth", "-300");
        type(d, "txtZoomVal", "200");
        type(d, "txtRoomAngle", "23");
        type(d, "txtStep", "5");
        type(d, "txtCurrency", "EUR");
        click(d, "optGrid2");
        click(d, "cmdSave");
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(w.dialogs.messages[0].text, std::string("Settings saved."));
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Information);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(w.state->session.view.viewCentreX, -13.0F);
        QCOMPARE(w.state->document.room.roomAngle, float(22.5 * std::numbers::pi / 180.0));

        // Read back from disk, because the session's own values would look right even if nothing
        // had been written.
        const State saved = settingsIn(w.state->session.paths.settingsPath);
        const ViewState& v = saved.session.view;
        QCOMPARE(v.viewCentreX, -13.0F);
        QCOMPARE(v.viewMaxWidth, 300.0F);
        QCOMPARE(v.width(), 200.0F);
        QCOMPARE(v.gridType, 2);
        QCOMPARE(v.gridStep, 5);
        QCOMPARE(v.currencyText, std::string("EUR"));
        QCOMPARE(saved.document.room.roomPointCount, 1.0F);
        QCOMPARE(saved.document.room.roomPoints[1][1], 20);
        // The angle has been through the file, so a small tolerance is allowed; the value in
        // memory is compared exactly above.
        QVERIFY(std::abs(saved.document.room.roomAngle - 22.5 * std::numbers::pi / 180.0) < 1e-6);
    }

    void saveAddsASectionTheFileLacks() {
        std::string settings = builtInSettingsText("/tmp/");
        // Cuts out everything from the [Grid] heading up to the [Room] heading. The check below
        // guards the erase, which needs a valid starting position.
        const auto grid = settings.find("[Grid]\r\n");
        QVERIFY(grid != std::string::npos);
        settings.erase(grid, settings.find("[Room]") - grid);
        OpenWindow w(settings);
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        type(d, "txtStep", "7");
        click(d, "cmdSave");
        QCOMPARE(w.dialogs.messages.back().text, std::string("Settings saved."));
        // The saved step can be read back only if Save added the missing section, not merely
        // replaced values already there.
        QCOMPARE(settingsIn(w.state->session.paths.settingsPath).session.view.gridStep, 7);
    }

    void anUnwritableSettingsFileKeepsTheDialogOpen() {
        OpenWindow w;
        const std::string missing = w.user.files() + "gone/pellorin.ini";
        // Set after the window has opened with a valid file, so it is the save that meets the
        // missing folder.
        w.setSettingsPath(missing);
        const ViewState before = w.state->session.view;
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        type(d, "txtCentreX", "40");
        click(d, "cmdSave");
        QVERIFY(d.isVisible());
        QCOMPARE(w.dialogs.messages.size(), 1U);
        const std::string& text = w.dialogs.messages[0].text;
        QVERIFY2(text.starts_with("Could not save " + missing + ": ") && text.ends_with("."),
                 text.c_str());
        // A failed save must not apply the fields either: the centre keeps its old value instead
        // of the typed 40.
        QCOMPARE(w.state->session.view.viewCentreX, before.viewCentreX);
    }

    void roomPointsTakeEffectAtOnceAndSurviveCancel() {
        OpenWindow w;
        WhenModal<ui::DrawAreaDialog> driver([](ui::DrawAreaDialog& d) {
            addPoint(d, "-105", "-105");
            addPoint(d, "105", "-105");
            addPoint(d, "105", "105");
            addPoint(d, "-105", "105");
            // Four points and the empty slot make 5, and the selector waits on that slot with
            // empty boxes, ready for the next point.
            QCOMPARE(selector(d)->maximum(), 5);
            QCOMPARE(selector(d)->value(), 5);
            QCOMPARE(boxText(d, "txtX"), QString());
            selector(d)->setValue(2);
            QCOMPARE(boxText(d, "txtX"), QStringLiteral("105"));
            QCOMPARE(boxText(d, "txtY"), QStringLiteral("-105"));
            // Removes point 2, so the later points move down by one. The selector stays at 2 and
            // now shows the former point 3, (105, 105).
            click(d, "cmdDelete");
            QCOMPARE(selector(d)->maximum(), 4);
            QCOMPARE(selector(d)->value(), 2);
            QCOMPARE(boxText(d, "txtY"), QStringLiteral("105")); // point 3 moved up
            // Replacing a point keeps what was typed in the boxes.
            addPoint(d, "90.4", "105", false);
            // The box keeps 90.4 while the room stores 90, as the check after the dialog shows.
            QCOMPARE(boxText(d, "txtX"), QStringLiteral("90.4"));
            // The empty slot after three points. The attempt there has no X, so it is refused and
            // adds nothing.
            selector(d)->setValue(4);
            addPoint(d, "", "5");
            type(d, "txtCentreX", "40");
            // Cancel drops the typed centre, but the points were handed to the project as they
            // were added and remain.
            click(d, "cmdCancel");
        });
        w.action("mnuDrawArea")->trigger();
        QVERIFY(driver.ran());
        QCOMPARE(w.state->session.view.viewCentreX, 0.0F); // the fields are dropped
        const Room& room = w.state->document.room;
        // Four added and one deleted leaves three; the replacement does not change the count.
        QCOMPARE(room.roomPointCount, 3.0F);
        QCOMPARE(room.roomPoints[2], (std::array<std::int16_t, 3>{90, 105, 0}));
        QCOMPARE(room.roomPoints[3], (std::array<std::int16_t, 3>{-105, 105, 1}));
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(w.dialogs.messages[0].text, std::string(roomCoordinatesMessage));
        QCOMPARE(w.dialogs.messages[0].icon, ui::MessageIcon::Information);
        const Project& project = w.window->project();
        // Four additions, one deletion and one replacement are six separate undo steps. The
        // refused point and the cancelled fields add none.
        QCOMPARE(project.historySize(), 6);
        QCOMPARE(project.undoText(), QStringLiteral("Edit Room"));
        QVERIFY(w.window->project().dataChanged());
        // The plan behind the dialog must have been redrawn with the room outline, which is wide
        // enough to give several hundred reddish pixels.
        QVERIFY(reddishPixels(w.plan()->surface().pixels()) > 300);
    }

    void aTwentyFirstPointIsRefused() {
        OpenWindow w;
        ui::DrawAreaDialog d(w.window->project(), w.dialogs);
        d.show();
        // Fills all 20 places with different points. The temporary byte array lives until the end
        // of the call, so its pointer stays valid inside addPoint.
        for (int i = 1; i <= 20; ++i) {
            addPoint(d, QByteArray::number(i).constData(), "0");
        }
        QCOMPARE(w.dialogs.messages.size(), 0U);
        // The selector still offers position 21 when the room is full, which is why the refusal
        // has to happen when the point is added.
        QCOMPARE(selector(d)->maximum(), 21);
        addPoint(d, "21", "0");
        QCOMPARE(w.dialogs.messages.size(), 1U);
        QCOMPARE(w.dialogs.messages[0].text, std::string(roomFullMessage));
        QCOMPARE(w.state->document.room.roomPointCount, 20.0F);
    }
};

QTEST_MAIN(DrawAreaDialogTest)
#include "DrawAreaDialogTest.moc"
