// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace pellorin::ui {

// The icon of a control button, drawn from one of the program's own SVG
// pictures (":/pellorin/icons/NAME.svg"), turned clockwise by `degrees` and
// mirrored left to right where asked, so that it looks the same on every
// machine whatever fonts it has. Each size is drawn when first shown.
QIcon buttonIcon(const QString& name, double degrees = 0.0, bool mirrored = false);

} // namespace pellorin::ui
