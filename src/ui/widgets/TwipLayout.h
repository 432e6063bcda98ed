// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace pellorin::ui {

// The font and frame style of the program's forms.
QFont formFont();
QString frameStyleSheet();

// Places a dialog's controls at their twip positions (fifteen to a pixel;
// a control in a frame relative to the frame). Where a caption needs more
// room than its place gives it in the form's font, the whole form grows
// evenly, so the form keeps its look and no caption is cut.
class TwipLayout {
public:
    void place(QWidget* widget, int left, int top, int width, int height);
    // Gives every placed control its geometry and the form its fixed size.
    void apply(QWidget* form, int clientWidth, int clientHeight) const;
    // The growth apply() uses: 1 when every caption fits.
    double factor() const;

private:
    struct Item {
        QWidget* widget;
        QRect twips;
    };
    std::vector<Item> items_;
};

} // namespace pellorin::ui
