// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/ColorSwatch.h"

namespace pellorin::ui {

// Shows a colour as the button's face through a style sheet rebuilt in setColor, which the
// constructor also uses so that the default colour is painted too.
ColorSwatch::ColorSwatch(QWidget* parent, Rgb color) : QPushButton(parent) {
    // Keeps a dialog from making the swatch the button that Enter presses.
    setAutoDefault(false);
    setColor(color);
}

void ColorSwatch::setColor(Rgb color) {
    color_ = color;
    setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3);"
                                 " border: 1px solid palette(shadow); }"
                                 "QPushButton:focus { border: 2px solid palette(highlight); }")
                      .arg(redOf(color))
                      .arg(greenOf(color))
                      .arg(blueOf(color)));
}

} // namespace pellorin::ui
