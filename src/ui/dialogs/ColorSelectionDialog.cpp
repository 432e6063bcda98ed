// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/ColorSelectionDialog.h"

#include "ui/widgets/ColorSwatch.h"
#include "ui/widgets/TwipLayout.h"
#include "view/ColorPalette.h"

#include <QColorDialog>

namespace pellorin::ui {

namespace {

// Runs a modal palette: a grid of fixed swatches plus a button that leads to the desktop's
// chooser. Both click handlers set picked_ before they accept, and nothing else writes it, so an
// empty picked_ means the dialog was closed without a choice. The static choose builds the dialog,
// runs it and reads that member back.
constexpr int swatchSide = 255;
constexpr int swatchPitch = 240; // neighbours overlap by a line
constexpr int paletteWidth = 1950;
constexpr int paletteHeight = 1470;

std::optional<Rgb> desktopChooser(Rgb current, QWidget* parent) {
    const QColor picked =
        QColorDialog::getColor(QColor(redOf(current), greenOf(current), blueOf(current)), parent,
                               QStringLiteral("Select New Color"));
    // Cancelling the Qt dialog gives an invalid colour; without this test it would be taken for
    // black.
    if (!picked.isValid()) {
        return std::nullopt;
    }
    return rgb(picked.red(), picked.green(), picked.blue());
}

} // namespace

ColorSelectionDialog::ColorSelectionDialog(Rgb current, QWidget* parent)
    : QDialog(parent), current_(current), other_(desktopChooser) {
    setObjectName(QStringLiteral("frmColorSelection"));
    setWindowTitle(QStringLiteral("Select New Color"));
    setFont(formFont());
    TwipLayout layout;
    for (std::size_t i = 0; i < cmdCol.size(); ++i) {
        const int index = static_cast<int>(i);
        cmdCol[i] = new ColorSwatch(this, paletteColors[i]);
        cmdCol[i]->setObjectName(QStringLiteral("cmdCol%1").arg(index));
        const PaletteCell cell = paletteCell(index);
        layout.place(cmdCol[i], swatchPitch * cell.column, swatchPitch * cell.row, swatchSide,
                     swatchSide);
        // The index is captured by value because the click comes long after the loop variable is
        // gone.
        connect(cmdCol[i], &QPushButton::clicked, this, [this, index] { cmdCol_Click(index); });
    }
    auto* cmdOther = new QPushButton(QStringLiteral("Other..."), this);
    cmdOther->setObjectName(QStringLiteral("cmdOther"));
    cmdOther->setAutoDefault(false);
    layout.place(cmdOther, 480, paletteHeight + 60, 990, 375);
    connect(cmdOther, &QPushButton::clicked, this, &ColorSelectionDialog::cmdOther_Click);
    layout.apply(this, paletteWidth, paletteHeight + 60 + 375 + 60);
}

void ColorSelectionDialog::cmdCol_Click(int index) {
    picked_ = paletteColors[static_cast<std::size_t>(index)];
    accept();
}

void ColorSelectionDialog::cmdOther_Click() {
    // When the chooser returns nothing, the palette stays open for another try.
    if (const auto picked = other_(current_, this)) {
        picked_ = *picked;
        accept();
    }
}

std::optional<Rgb> ColorSelectionDialog::choose(Rgb current, QWidget* parent) {
    ColorSelectionDialog palette(current, parent);
    // The result of exec is not needed, since picked_ alone tells whether a colour was chosen.
    palette.exec();
    return palette.pickedColor();
}

} // namespace pellorin::ui
