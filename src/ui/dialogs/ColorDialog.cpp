// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ColorDialog.h"

#include "project/Project.h"
#include "storage/SettingsFile.h"
#include "ui/dialogs/ColorSelectionDialog.h"
#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/PlanWidget.h"
#include "ui/widgets/TwipLayout.h"
#include "view/ColorPalette.h"

#include <QLabel>

namespace pellorin::ui {

namespace {

// Lets the user change six plan colours and see them in a small preview before they take effect.
// The swatches hold the working copy: they are filled from the project at construction, and the
// preview, Apply and Save all read them back through swatchColors. Apply hands the colours to the
// project directly. Save writes them to the settings file and has the project read that file
// again. Cancel leaves the project as it was.
constexpr int clientWidth = 4050;
constexpr int clientHeight = 2130;

struct RoleRow {
    const char* swatch;
    const char* label;
    // A pointer to member lets the same table read a colour from the project's Colors and write it
    // into a new one.
    Rgb Colors::*color;
};

// The rows from top to bottom, in the order of the dialog's roles.
constexpr std::array<RoleRow, 6> rows{{
    {"cmdBackground", "Background", &Colors::colorBackground},
    {"cmdActive", "Selected Track", &Colors::colorActive},
    {"cmdInactive", "Inactive Track", &Colors::colorInactive},
    {"cmdOwned", "Available Active Track", &Colors::colorOwned},
    {"cmdNonOwned", "Not Available Active Track", &Colors::colorNonOwned},
    {"cmdRail", "Rail", &Colors::colorRail},
}};

} // namespace

ColorDialog::ColorDialog(Project& project, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), project_(project), dialogs_(dialogs), chooser_(ColorSelectionDialog::choose),
      picExample(new PlanWidget(this)) {
    setObjectName(QStringLiteral("frmColors"));
    setWindowTitle(QStringLiteral("Color Customization"));
    setFont(formFont());
    picExample->setObjectName(QStringLiteral("picExample"));
    TwipLayout layout;
    layout.place(picExample, 120, 120, 1455, 1455);
    const Colors& current = project_.state().colors;
    // The index serves as table row, swatch position and Role value at once, so the table must
    // keep the order of Role. Rows are 240 apart: index 3 lies at 120 + 720 = 840.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int top = 120 + 240 * static_cast<int>(i);
        swatches_[i] = new ColorSwatch(this, current.*rows[i].color);
        swatches_[i]->setObjectName(QLatin1String(rows[i].swatch));
        layout.place(swatches_[i], 1680, top, 255, 255);
        auto* label = new QLabel(QString::fromUtf8(rows[i].label), this);
        layout.place(label, 2040, top, clientWidth - 2040 - 60, 255);
        const Role role = static_cast<Role>(i);
        connect(swatches_[i], &QPushButton::clicked, this, [this, role] { swatch_Click(role); });
    }
    const struct {
        const char* name;
        const char* caption;
        int left;
        void (ColorDialog::*handler)();
    } buttons[] = {
        {"cmdApply", "Apply", 1800, &ColorDialog::cmdApply_Click},
        {"cmdSave", "Save", 2520, &ColorDialog::cmdSave_Click},
        {"cmdCancel", "Cancel", 3240, &ColorDialog::reject},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QLatin1String(b.name));
        // Push buttons in a dialog are auto-default unless told otherwise; this keeps Enter from
        // pressing one of these three.
        button->setAutoDefault(false);
        layout.place(button, b.left, 1680, 735, 375);
        connect(button, &QPushButton::clicked, this, b.handler);
    }
    layout.apply(this, clientWidth, clientHeight);
    // The preview's surface takes the widget's size; it is drawn again then.
    connect(picExample, &PlanWidget::surfaceResized, this, &ColorDialog::refreshColors);
    refreshColors();
}

// Starts from default Colors and overwrites the six fields in the table. A colour added to Colors
// but not to the table would come back from here with its default value.
Colors ColorDialog::swatchColors() const {
    Colors c;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        c.*rows[i].color = swatches_[i]->color();
    }
    return c;
}

// Drawing changes only the preview's surface; update() then asks for the repaint that shows it.
void ColorDialog::refreshColors() {
    drawColorPreview(swatchColors(), picExample->surface());
    picExample->update();
}

void ColorDialog::swatch_Click(Role role) {
    ColorSwatch* swatch = swatches_[static_cast<std::size_t>(role)];
    // An empty result means no colour was picked, and the swatch keeps its own.
    if (const auto picked = chooser_(swatch->color(), this)) {
        swatch->setColor(*picked);
    }
    refreshColors();
}

void ColorDialog::cmdApply_Click() {
    project_.setColors(swatchColors());
    accept();
}

void ColorDialog::cmdSave_Click() {
    // On failure the dialog stays open with the swatches unchanged, so the user can try again or
    // use Apply. The project has not been touched by then.
    if (const FileResult r =
            saveColors(project_.state().session.paths.settingsPath, swatchColors());
        !r.ok()) {
        dialogs_.message(programName, r.message + ".", MessageIcon::Exclamation,
                         MessageButtons::Ok);
        return;
    }
    dialogs_.message(programName, "Settings saved.", MessageIcon::Information, MessageButtons::Ok);
    // The colours come back from the file, with everything else it holds.
    for (const std::string& message : project_.rereadSettings()) {
        dialogs_.message(programName, message, MessageIcon::Exclamation, MessageButtons::Ok);
    }
    // Messages from the reread are shown but do not hold the dialog open, as the file has already
    // been written.
    accept();
}

} // namespace pellorin::ui
