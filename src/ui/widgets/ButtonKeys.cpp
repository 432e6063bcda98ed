/*
 * Sets a button's shortcut and names the same key, in the platform's own notation, in its tooltip.
 */
#include "ui/widgets/ButtonKeys.h"

#include <QAbstractButton>

namespace pellorin::ui {

void giveKey(QAbstractButton* button, const QString& toolTip, const QKeySequence& key) {
    button->setShortcut(key);
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(toolTip, key.toString(QKeySequence::NativeText)));
}

} // namespace pellorin::ui
