// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/DrivingDialog.h"

#include "project/Project.h"
#include "storage/SettingsFile.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pellorin::ui {
namespace {

// Shows the session's car as four text fields and gives it back to the project once all of them
// are accepted. Apply and Save both start with checked, which yields either a complete car or a
// message and nothing. One index ties the parts together: fieldInfo, fields_ and DrivingFieldsText
// must keep the same order, or a value would appear under another field's label.
struct FieldInfo {
    const char* name;
    const char* label;
};

constexpr std::array<FieldInfo, 4> fieldInfo{{
    {"txtTopSpeed", "Top speed (m/s)"},
    {"txtAcceleration", "Acceleration (m/s\u00B2)"},
    {"txtBraking", "Braking (m/s\u00B2)"},
    {"txtGrip", "Grip (m/s\u00B2)"},
}};

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

DrivingDialog::DrivingDialog(Project& project, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), project_(project), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmDriving"));
    setWindowTitle(QStringLiteral("Driving"));
    auto* form = new QFormLayout;
    const DrivingFieldsText text = drivingFieldsText(project_.state().session.car);
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        fields_[k] = new QLineEdit(QString::fromStdString(text[k]), this);
        fields_[k]->setObjectName(QLatin1String(fieldInfo[k].name));
        form->addRow(QString::fromUtf8(fieldInfo[k].label), fields_[k]);
    }
    auto* cmdHelp = button(this, "cmdHelp", "Help");
    auto* cmdSave = button(this, "cmdSave", "Save");
    auto* cmdApply = button(this, "cmdApply", "Apply");
    auto* cmdCancel = button(this, "cmdCancel", "Cancel");
    // Return in any field presses Apply.
    cmdApply->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdApply, cmdCancel}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(cmdApply, &QPushButton::clicked, this, &DrivingDialog::cmdApply_Click);
    connect(cmdSave, &QPushButton::clicked, this, &DrivingDialog::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &DrivingDialog::cmdHelp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads every box and lets readDrivingFields judge them together. The session's car goes along as
// the base for the result, and the message is shown here so that callers need only stop on an
// empty answer.
std::optional<CarSettings> DrivingDialog::checked() {
    DrivingFieldsText text;
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        text[k] = fields_[k]->text().toStdString();
    }
    const DrivingFieldsOutcome outcome = readDrivingFields(text, project_.state().session.car);
    if (!outcome.ok()) {
        tell(outcome.error, MessageIcon::Exclamation);
        return std::nullopt;
    }
    return outcome.car;
}

void DrivingDialog::cmdApply_Click() {
    // After a refusal the dialog stays open with the typed text, ready to be corrected.
    if (const auto car = checked()) {
        project_.setCar(*car);
        accept();
    }
}

void DrivingDialog::cmdSave_Click() {
    // The car is read once and kept, so the file and the project receive the same values.
    const auto car = checked();
    if (!car) {
        return;
    }
    // Nothing takes effect when the defaults cannot be written.
    if (const FileResult r = saveDriving(project_.state().session.paths.settingsPath, *car);
        !r.ok()) {
        tell(r.message + ".", MessageIcon::Exclamation);
        return;
    }
    // Reached only after a successful write, so the session and the stored defaults change
    // together or not at all.
    project_.setCar(*car);
    tell("Settings saved.", MessageIcon::Information);
    accept();
}

void DrivingDialog::cmdHelp_Click() {
    tell(drivingHelpText(), MessageIcon::Information);
}

void DrivingDialog::tell(const std::string& message, MessageIcon icon) {
    dialogs_.message(programName, message, icon, MessageButtons::Ok);
}

} // namespace pellorin::ui
