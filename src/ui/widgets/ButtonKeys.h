#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;

namespace pellorin::ui {

// A key that clicks the button while its window is active (a disabled button
// ignores it), named in the tooltip: "Zoom in (Ctrl++)".
void giveKey(QAbstractButton* button, const QString& toolTip, const QKeySequence& key);

} // namespace pellorin::ui
