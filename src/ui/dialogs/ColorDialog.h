// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Colors.h"
#include "ui/dialogs/Dialogs.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

namespace pellorin {
class Project;
}

namespace pellorin::ui {

class ColorSwatch;
class PlanWidget;

// frmColors: one swatch per drawing colour beside its name, and a preview.
// A swatch's colour comes from the palette; the colours being edited live in
// the swatches alone until Apply makes them the drawing colours or Save
// stores them in the settings file and reads the settings again.
class ColorDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for a new colour for a swatch; nothing leaves the swatch as it is.
    using Chooser = std::function<std::optional<Rgb>(Rgb current, QWidget* parent)>;

    ColorDialog(Project& project, Dialogs& dialogs, QWidget* parent = nullptr);

    // Repaints the preview from the swatches.
    void refreshColors();
    // The colours the swatches hold.
    Colors swatchColors() const;
    // The palette by default.
    void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }

private:
    enum Role { Background, Active, Inactive, Owned, NonOwned, Rail, roleCount };

    void swatch_Click(Role role);
    void cmdApply_Click();
    void cmdSave_Click();

    Project& project_;
    Dialogs& dialogs_;
    Chooser chooser_;
    std::array<ColorSwatch*, roleCount> swatches_{};
    PlanWidget* picExample;
};

} // namespace pellorin::ui
