// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Rgb.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

namespace pellorin::ui {

class ColorSwatch;

// frmColorSelection: the palette of 48 fixed colours. A click on one picks it
// and closes the palette; "Other..." picks any colour from the desktop's
// colour chooser. Closed any other way, the palette picks nothing.
class ColorSelectionDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for any colour, starting from the given one; nothing when cancelled.
    using OtherChooser = std::function<std::optional<Rgb>(Rgb current, QWidget* parent)>;

    explicit ColorSelectionDialog(Rgb current, QWidget* parent = nullptr);

    // The colour picked, if any.
    std::optional<Rgb> pickedColor() const { return picked_; }
    void setOtherChooser(OtherChooser chooser) { other_ = std::move(chooser); }

    // The palette shown modally over parent: the colour picked, if any.
    static std::optional<Rgb> choose(Rgb current, QWidget* parent);

private:
    void cmdCol_Click(int index);
    void cmdOther_Click();

    Rgb current_;
    std::optional<Rgb> picked_;
    OtherChooser other_;
    std::array<ColorSwatch*, 48> cmdCol{};
};

} // namespace pellorin::ui
