// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/ButtonKeys.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

namespace pellorin::ui {

namespace {

// How long a button shows the press of its key, as the style's own click animation.
constexpr int shownPressMs = 100;

} // namespace

void giveKey(QAbstractButton* button, const QString& toolTip, const QKeySequence& key) {
    // Parented to the button, the shortcut is live only while the button is
    // visible and enabled, as the button's own was.
    auto* shortcut = new QShortcut(key, button);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        QPointer<QAbstractButton> guard(button);
        button->click();
        // The command may have closed or disabled the button.
        if (guard && button->isEnabled() && !button->isDown()) {
            button->setDown(true);
            QTimer::singleShot(shownPressMs, button, [button] {
                // A mouse that took the button since owns its press.
                const bool held = button->underMouse() &&
                                  QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
                if (!held) {
                    button->setDown(false);
                }
            });
        }
    });
    button->setToolTip(
        QStringLiteral("%1 (%2)").arg(toolTip, key.toString(QKeySequence::NativeText)));
}

} // namespace pellorin::ui
