// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DrawAreaDialog.h"

#include "numbers/NumberText.h"
#include "project/Project.h"
#include "storage/SettingsFile.h"
#include "ui/widgets/TwipLayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace pellorin::ui {

namespace {

// Shows the view, grid, unit and room settings as text and carries the edits back to the project
// by two routes. Room points go through room_ and reach the project at once with each add or
// delete. All other fields wait for Apply or Save, where applySettings checks them into outcome_
// and applyOutcome then hands that to the project, so applyOutcome must follow a check that
// passed. The unit mode held by room_ tells which unit the texts on screen are in, and a unit
// change converts them from it.
constexpr int clientWidth = 5370;
// Two lines under the room's frame tell how the units apply to it and to
// the grid: the buttons sit that much lower.
constexpr int noteTop = 3300;
constexpr int noteHeight = 450;
// The note ends at 3300 + 450 = 3750 and the buttons start at 3480 + 450 = 3930; they end at 4305,
// which leaves 60 of the client height of 4365 below them.
constexpr int buttonTop = 3480 + noteHeight;
constexpr int clientHeight = 3915 + noteHeight;
constexpr int boxHeight = 285;
constexpr int captionHeight = 255;
constexpr int buttonWidth = 855;
constexpr int buttonHeight = 375;

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The two overloads go opposite ways: this one turns program text into box text, the next reads a
// box back.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

std::string text(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

DrawAreaDialog::DrawAreaDialog(Project& project, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), project_(project), dialogs_(dialogs), room_(project.state().document.room) {
    setObjectName(QStringLiteral("frmDrawArea"));
    setWindowTitle(QStringLiteral("Draw Area Settings"));
    setFont(formFont());
    setStyleSheet(frameStyleSheet());
    TwipLayout layout;
    const auto label = [&](QWidget* in, const QString& caption, int x, int y, int w) {
        auto* l = new QLabel(caption, in);
        layout.place(l, x, y, w, captionHeight);
        return l;
    };
    const auto box = [&](QWidget* in, const char* name, int x, int y, int w) {
        auto* b = named(new QLineEdit(in), QLatin1String(name));
        layout.place(b, x, y, w, boxHeight);
        return b;
    };
    // The number is the slot in lblUnit: 0 for the grid step, 1 to 4 for the draw area, 5 and 6
    // for the room point. All seven must be filled, because showUnitLabels walks the whole array
    // without a null test.
    const auto unit = [&](QWidget* in, std::size_t i, int x, int y) {
        lblUnit[i] =
            named(new QLabel(QStringLiteral("cm"), in), QStringLiteral("lblUnit%1").arg(i));
        layout.place(lblUnit[i], x, y, 255, captionHeight);
    };
    const auto frame = [&](const char* name, const char* caption, int x, int y, int w, int h) {
        auto* f = named(new QGroupBox(QString::fromUtf8(caption), this), QLatin1String(name));
        layout.place(f, x, y, w, h);
        return f;
    };
    const auto button = [&](QWidget* in, const char* name, const char* caption, int x, int y) {
        auto* b = named(new QPushButton(QString::fromUtf8(caption), in), QLatin1String(name));
        // Buttons in a dialog are auto-default unless told otherwise, and Return typed in a field
        // would then press one of them.
        b->setAutoDefault(false);
        layout.place(b, x, y, buttonWidth, buttonHeight);
        return b;
    };

    QGroupBox* area = frame("Frame1", "Draw Area", 120, 120, 2295, 1695);
    label(area, QStringLiteral("Centre X"), 120, 240, 900);
    txtCentreX = box(area, "txtCentreX", 1080, 240, 615);
    unit(area, 1, 1800, 240);
    label(area, QStringLiteral("Centre Y"), 120, 600, 900);
    txtCentreY = box(area, "txtCentreY", 1080, 600, 615);
    unit(area, 2, 1800, 600);
    label(area, QStringLiteral("Window"), 120, 960, 900);
    txtZoomVal = box(area, "txtZoomVal", 1080, 960, 615);
    unit(area, 3, 1800, 960);
    label(area, QStringLiteral("max Width"), 120, 1320, 900);
    txtMaxWidth = box(area, "txtMaxWidth", 1080, 1320, 615);
    unit(area, 4, 1800, 1320);

    QGroupBox* grid = frame("Frame3", "Grid", 2520, 120, 1335, 1695);
    const char* gridCaptions[] = {"None", "Lines", "Dots"};
    auto* gridGroup = new QButtonGroup(this);
    for (std::size_t i = 0; i < optGrid.size(); ++i) {
        optGrid[i] = named(new QRadioButton(QString::fromUtf8(gridCaptions[i]), grid),
                           QStringLiteral("optGrid%1").arg(i));
        gridGroup->addButton(optGrid[i]);
        layout.place(optGrid[i], 120, 240 + 240 * static_cast<int>(i), 1155, captionHeight);
    }
    label(grid, QStringLiteral("Step"), 120, 960, 1155);
    txtStep = box(grid, "txtStep", 240, 1200, 615);
    unit(grid, 0, 960, 1200);

    QGroupBox* units = frame("Frame4", "Units", 3960, 120, 1335, 1695);
    const char* unitCaptions[] = {"Metric", "Imperial"};
    auto* unitGroup = new QButtonGroup(this);
    for (std::size_t i = 0; i < optUnits.size(); ++i) {
        optUnits[i] = named(new QRadioButton(QString::fromUtf8(unitCaptions[i]), units),
                            QStringLiteral("optUnits%1").arg(i));
        unitGroup->addButton(optUnits[i]);
        layout.place(optUnits[i], 120, 240 + 240 * static_cast<int>(i), 1155, captionHeight);
        // The clicked signal comes from the user's click and not from setChecked, so showFields
        // can select a unit without starting a conversion.
        connect(optUnits[i], &QRadioButton::clicked, this,
                [this, i] { optUnits_Click(static_cast<int>(i)); });
    }
    label(units, QStringLiteral("Currency"), 120, 960, 720);
    txtCurrency = box(units, "txtCurrency", 840, 960, 375);

    QGroupBox* roomFrame = frame("Frame2", "Room Definition", 120, 1920, 5175, 1335);
    hscPnt = named(new QScrollBar(Qt::Horizontal, roomFrame), QStringLiteral("hscPnt"));
    // The fields follow when the thumb is let go; while it is dragged only the number does.
    hscPnt->setTracking(false);
    layout.place(hscPnt, 120, 240, 2535, 255);
    label(roomFrame, QStringLiteral("Point:"), 2880, 240, 480);
    lblPNo = named(new QLabel(roomFrame), QStringLiteral("lblPNo"));
    layout.place(lblPNo, 3360, 240, 495, 255);
    cmdAdd = button(roomFrame, "cmdAdd", "Add", 4080, 480);
    cmdDelete = button(roomFrame, "cmdDelete", "Delete", 4080, 840);
    label(roomFrame, QStringLiteral("X"), 120, 600, 240);
    txtX = box(roomFrame, "txtX", 360, 600, 735);
    unit(roomFrame, 5, 1200, 600);
    label(roomFrame, QStringLiteral("Y"), 1680, 600, 240);
    txtY = box(roomFrame, "txtY", 1920, 600, 735);
    unit(roomFrame, 6, 2760, 600);
    chkLine = named(new QCheckBox(QStringLiteral("Line"), roomFrame), QStringLiteral("chkLine"));
    layout.place(chkLine, 3240, 600, 840, captionHeight);
    label(roomFrame, QStringLiteral("Base Angle"), 120, 960, 960);
    txtRoomAngle = box(roomFrame, "txtRoomAngle", 1080, 960, 615);
    label(roomFrame, QStringLiteral("°"), 1800, 960, 255);
    label(roomFrame, QStringLiteral("steps of 22.5°"), 2040, 960, 1920)
        ->setObjectName(QStringLiteral("lblAngleSteps"));

    lblUnitNote = named(new QLabel(this), QStringLiteral("lblUnitNote"));
    lblUnitNote->setWordWrap(true);
    lblUnitNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout.place(lblUnitNote, 120, noteTop, 5175, noteHeight);

    cmdHelp = button(this, "cmdHelp", "Help", 120, buttonTop);
    cmdSave = button(this, "cmdSave", "Save", 2760, buttonTop);
    cmdApply = button(this, "cmdApply", "Apply", 3600, buttonTop);
    cmdCancel = button(this, "cmdCancel", "Cancel", 4440, buttonTop);
    layout.apply(this, clientWidth, clientHeight);

    connect(cmdApply, &QPushButton::clicked, this, &DrawAreaDialog::cmdApply_Click);
    connect(cmdSave, &QPushButton::clicked, this, &DrawAreaDialog::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &DrawAreaDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &DrawAreaDialog::cmdHelp_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &DrawAreaDialog::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &DrawAreaDialog::cmdDelete_Click);
    connect(hscPnt, &QScrollBar::valueChanged, this, &DrawAreaDialog::hscPnt_Change);
    connect(hscPnt, &QScrollBar::sliderMoved, this, &DrawAreaDialog::hscPnt_Scroll);
    // Sent when the box loses the focus or Return is pressed, not on each key, so a half-typed
    // angle is left alone.
    connect(txtRoomAngle, &QLineEdit::editingFinished, this, &DrawAreaDialog::txtRoomAngle_Done);
    // Comes last because it writes to nearly every widget created above.
    Form_Load();
}

// Fills the form from the project. The unit mode is given to room_ before its point is read, so
// that the point's texts come in the same unit as the labels beside them.
void DrawAreaDialog::Form_Load() {
    settingsError_ = false;
    const State& s = project_.state();
    showFields(drawAreaFieldsFrom(s.session.view, s.document.room));
    room_.setUnitMode(s.session.view.unitMode);
    showUnitLabels(room_.unitMode());
    showSelector();
    showPoint(room_.shown());
}

// Collects the widgets as they stand, without any check; applySettings passes the result on to be
// validated. With no grid button checked, gridType keeps its default.
DrawAreaFieldsText DrawAreaDialog::fields() const {
    DrawAreaFieldsText f;
    f.centreX = text(txtCentreX);
    f.centreY = text(txtCentreY);
    f.window = text(txtZoomVal);
    f.maxWidth = text(txtMaxWidth);
    f.step = text(txtStep);
    f.roomAngle = text(txtRoomAngle);
    f.currency = text(txtCurrency);
    for (std::size_t i = 0; i < optGrid.size(); ++i) {
        if (optGrid[i]->isChecked()) {
            f.gridType = static_cast<int>(i);
        }
    }
    f.unitMode = optUnits[1]->isChecked() ? 1 : 0;
    return f;
}

// The grid type and unit mode serve directly as array indexes here, so they must be 0 to 2 and 0
// to 1.
void DrawAreaDialog::showFields(const DrawAreaFieldsText& f) {
    txtCentreX->setText(text(f.centreX));
    txtCentreY->setText(text(f.centreY));
    txtZoomVal->setText(text(f.window));
    txtMaxWidth->setText(text(f.maxWidth));
    txtStep->setText(text(f.step));
    txtRoomAngle->setText(text(f.roomAngle));
    txtCurrency->setText(text(f.currency));
    optGrid[static_cast<std::size_t>(f.gridType)]->setChecked(true);
    optUnits[static_cast<std::size_t>(f.unitMode)]->setChecked(true);
}

// Converts what is on screen when the other unit is clicked. The radio button has already changed
// by now, so room_ is the one place that still knows the old unit; it must not be switched until
// the old texts have been dealt with.
void DrawAreaDialog::optUnits_Click(int index) {
    if (index == room_.unitMode()) {
        return;
    }
    // The lengths move to the new units; the grid step counts display units and stays.
    const State& s = project_.state();
    DrawAreaFieldsText typed = fields();
    // The call to fields read the newly clicked button, yet the texts are still in the old unit;
    // without this the conversion would start from the wrong one.
    typed.unitMode = room_.unitMode();
    showFields(drawAreaFieldsInUnit(typed, index, s.session.view, s.document.room));
    const RoomPointEntry point{text(txtX), text(txtY), chkLine->isChecked()};
    // Asked before room_ changes its unit, because the typed texts are compared while both sides
    // are in the old one.
    const bool untouched = !room_.pending(point);
    const int from = room_.unitMode();
    room_.setUnitMode(index);
    // A stored point nobody has touched is shown afresh from room_, which avoids converting text
    // that was already rounded for display. Typed text, and whatever stands in the new slot,
    // exists only in the boxes and has to be converted there.
    if (untouched && !room_.atNewSlot()) {
        showPoint(room_.shown());
    } else {
        showPoint(
            {lengthInUnit(point.x, from, index), lengthInUnit(point.y, from, index), point.line});
    }
    showUnitLabels(index);
}

void DrawAreaDialog::txtRoomAngle_Done() {
    // The angle the room will take, while the user still sees what they typed
    // it from; an angle as the dialog opened it stays, on a step or not.
    const State& s = project_.state();
    const std::string typed = text(txtRoomAngle);
    // The comparison is by text, so the document's angle written in another form still goes
    // through the snapping.
    if (typed != drawAreaFieldsFrom(s.session.view, s.document.room).roomAngle) {
        txtRoomAngle->setText(text(snappedAngleText(typed)));
    }
}

void DrawAreaDialog::showUnitLabels(int unitMode) {
    for (QLabel* l : lblUnit) {
        l->setText(QString::fromLatin1(unitLabel(unitMode)));
    }
    lblUnitNote->setText(text(unitNoteText(unitMode)));
}

// Brings the scroll bar and the number in line with room_, and leaves the point's fields to the
// caller.
void DrawAreaDialog::showSelector() {
    // Changing the range or value would otherwise send valueChanged, and hscPnt_Change would
    // select a point and overwrite the fields in the middle of the update.
    const QSignalBlocker block(hscPnt);
    hscPnt->setRange(1, room_.maximum());
    hscPnt->setValue(room_.position());
    lblPNo->setText(QString::fromStdString(numberText(room_.position())));
}

void DrawAreaDialog::showPoint(const RoomPointEntry& entry) {
    txtX->setText(text(entry.x));
    txtY->setText(text(entry.y));
    chkLine->setChecked(entry.line);
}

// Moves to another point and replaces the fields with it; text typed for the previous point but
// not added is dropped. The number is read back from room_ so that it shows the position the
// editor really holds.
void DrawAreaDialog::hscPnt_Change(int position) {
    room_.select(position);
    lblPNo->setText(QString::fromStdString(numberText(room_.position())));
    showPoint(room_.shown());
}

// Runs during a drag and only previews the number. The selection in room_ stays put until the
// thumb is released and hscPnt_Change follows.
void DrawAreaDialog::hscPnt_Scroll(int position) {
    lblPNo->setText(QString::fromStdString(numberText(position)));
}

void DrawAreaDialog::cmdAdd_Click() {
    // Has to be read before add, since a successful add can leave the editor on a different slot.
    const bool appending = room_.atNewSlot();
    // The answer is the reason for a refusal, and an empty string means the point was taken. After
    // a refusal the project, the selector and the typed fields all stay as they were.
    const std::string refused = room_.add({text(txtX), text(txtY), chkLine->isChecked()});
    if (!refused.empty()) {
        tell(refused, MessageIcon::Information);
        return;
    }
    project_.setRoom(room_.room());
    showSelector();
    // A replaced point keeps its fields as typed; after a new one the next slot is empty.
    if (appending) {
        showPoint(room_.shown());
    }
}

void DrawAreaDialog::cmdDelete_Click() {
    // With nothing removed, the project is not told of a new room, so no edit is made.
    if (!room_.remove()) {
        return;
    }
    project_.setRoom(room_.room());
    showSelector();
    showPoint(room_.shown());
}

// Lets Apply and Save include a point the user typed without pressing Add. With nothing pending it
// succeeds at once.
bool DrawAreaDialog::addPendingPoint() {
    const RoomPointEntry typed{text(txtX), text(txtY), chkLine->isChecked()};
    if (!room_.pending(typed)) {
        return true;
    }
    cmdAdd_Click();
    // cmdAdd_Click returns no result, so success is worked out by asking again. The boxes are read
    // anew because a successful append has replaced their contents, while a refused entry is still
    // in them and still pending.
    return !room_.pending({text(txtX), text(txtY), chkLine->isChecked()});
}

// Only checks: the project is untouched until applyOutcome. Callers must test settingsError_
// before they use outcome_.
void DrawAreaDialog::applySettings() {
    const State& s = project_.state();
    outcome_ = applyDrawAreaSettings(fields(), s.session.view, s.document.room);
    // Done before the error test, so the boxes show the outcome's version of the fields even when
    // a message follows.
    showFields(outcome_.fields);
    settingsError_ = !outcome_.ok();
    if (settingsError_) {
        tell(outcome_.error, MessageIcon::Exclamation);
    }
}

void DrawAreaDialog::applyOutcome() {
    project_.setView(outcome_.view);
    // An untouched angle is no edit of the document.
    if (outcome_.roomAngle != project_.state().document.room.roomAngle) {
        // The copy starts from the project's current room, so points added while the dialog was
        // open are kept and only the angle changes.
        Room room = project_.state().document.room;
        room.roomAngle = outcome_.roomAngle;
        project_.setRoom(room);
    }
}

// The pending point goes first, and its refusal stops everything else. Once added it stays in the
// project, even if the settings check then fails and the dialog remains open.
void DrawAreaDialog::cmdApply_Click() {
    if (!addPendingPoint()) {
        return;
    }
    applySettings();
    if (settingsError_) {
        return;
    }
    applyOutcome();
    accept();
}

// Same checks as Apply, but the file is written between the check and the change of the project. A
// failed write therefore leaves the view and angle as they were and the dialog open.
void DrawAreaDialog::cmdSave_Click() {
    if (!addPendingPoint()) {
        return;
    }
    applySettings();
    if (settingsError_) {
        return;
    }
    Room room = project_.state().document.room;
    // The project still has the old angle at this point, since applyOutcome runs only after the
    // write, so the new one is put into the copy that is saved.
    room.roomAngle = outcome_.roomAngle;
    const DrawAreaFields saved{outcome_.centreX, outcome_.centreY, outcome_.windowWidth,
                               outcome_.maxWidth};
    // Nothing takes effect when the defaults cannot be written.
    if (const FileResult r =
            saveDrawArea(project_.state().session.paths.settingsPath, saved, outcome_.view, room);
        !r.ok()) {
        tell(r.message + ".", MessageIcon::Exclamation);
        return;
    }
    applyOutcome();
    tell("Settings saved.", MessageIcon::Information);
    accept();
}

void DrawAreaDialog::cmdHelp_Click() {
    tell(drawAreaHelpText(), MessageIcon::Information);
}

void DrawAreaDialog::tell(const std::string& message, MessageIcon icon) {
    dialogs_.message(programName, message, icon, MessageButtons::Ok);
}

} // namespace pellorin::ui
