// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/Dialogs.h"
#include "view/DrawAreaSettings.h"
#include "view/RoomPointEditor.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace pellorin {
class Project;
}

namespace pellorin::ui {

// frmDrawArea: the window's centre, width and scroll range, the grid, the
// units with the currency, and the room outline. Apply puts the fields into
// effect; Save also makes them the defaults in the settings file. Room points
// take effect as soon as they are added or deleted, Cancel or not; one typed
// but not added is added by Apply and Save. Lengths are shown and typed in
// the chosen units and kept in centimetres.
class DrawAreaDialog : public QDialog {
    Q_OBJECT
public:
    DrawAreaDialog(Project& project, Dialogs& dialogs, QWidget* parent = nullptr);

    // True after a check of the last Apply or Save failed.
    bool settingsError() const { return settingsError_; }

private:
    void Form_Load();
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdHelp_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void hscPnt_Change(int position);
    void hscPnt_Scroll(int position);
    void optUnits_Click(int index);
    // The typed base angle snapped to its step in the box.
    void txtRoomAngle_Done();

    // A room point typed but not added is added now; false, with the
    // refusal shown, when it cannot be.
    bool addPendingPoint();
    // Checks and normalises the fields; the outcome is left in outcome_ and
    // settingsError_.
    void applySettings();
    // Puts the outcome into effect: the view, and the room's angle.
    void applyOutcome();

    DrawAreaFieldsText fields() const;
    void showFields(const DrawAreaFieldsText& f);
    void showPoint(const RoomPointEntry& entry);
    void showUnitLabels(int unitMode);
    // The selector after a change of the room.
    void showSelector();
    void tell(const std::string& text, MessageIcon icon);

    Project& project_;
    Dialogs& dialogs_;
    RoomPointEditor room_;
    DrawAreaOutcome outcome_;
    bool settingsError_ = false;

    QLineEdit* txtCentreX;
    QLineEdit* txtCentreY;
    QLineEdit* txtZoomVal;
    QLineEdit* txtMaxWidth;
    QLineEdit* txtStep;
    QLineEdit* txtCurrency;
    QLineEdit* txtX;
    QLineEdit* txtY;
    QLineEdit* txtRoomAngle;
    std::array<QLabel*, 7> lblUnit{};
    QLabel* lblUnitNote;
    std::array<QRadioButton*, 3> optGrid{};
    std::array<QRadioButton*, 2> optUnits{};
    QScrollBar* hscPnt;
    QLabel* lblPNo;
    QCheckBox* chkLine;
    QPushButton* cmdAdd;
    QPushButton* cmdDelete;
    QPushButton* cmdHelp;
    QPushButton* cmdSave;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;
};

} // namespace pellorin::ui
