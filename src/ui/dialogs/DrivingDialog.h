// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/DrivingFields.h"

#include <QDialog>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace pellorin {
class Project;
}

namespace pellorin::ui {

// frmDriving: the car of the lap times. Apply puts the fields into effect;
// Save also makes them the defaults in the settings file. A field that is
// refused keeps the dialog open and changes nothing.
class DrivingDialog : public QDialog {
    Q_OBJECT
public:
    DrivingDialog(Project& project, Dialogs& dialogs, QWidget* parent = nullptr);

private:
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdHelp_Click();
    // The fields read, or nothing after the message that refuses them.
    std::optional<CarSettings> checked();
    void tell(const std::string& text, MessageIcon icon);

    Project& project_;
    Dialogs& dialogs_;
    std::array<QLineEdit*, 4> fields_{}; // txtTopSpeed, txtAcceleration, txtBraking, txtGrip
};

} // namespace pellorin::ui
