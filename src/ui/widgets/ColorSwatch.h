// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Rgb.h"

#include <QPushButton>

namespace pellorin::ui {

// A button without caption whose face shows a colour.
class ColorSwatch : public QPushButton {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget* parent, Rgb color = 0);

    Rgb color() const { return color_; }
    void setColor(Rgb color);

private:
    Rgb color_ = 0;
};

} // namespace pellorin::ui
