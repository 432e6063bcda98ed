// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/DeferredIconStyle.h"

#include "ui/widgets/DeferredIconEngine.h"

#include <QPointer>
#include <QWidget>

namespace pellorin::ui {

// Passes icon requests through to the wrapped style, except those for the two toolbar extension
// buttons made without an option, which get an icon that asks the base style on first use.
DeferredIconStyle::DeferredIconStyle(QStyle* style) : QProxyStyle(style) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
    const bool extension = standardIcon == SP_ToolBarHorizontalExtensionButton ||
                           standardIcon == SP_ToolBarVerticalExtensionButton;
    // An option would not outlive the call.
    if (!extension || option != nullptr) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // Asks the base style, as this one would only defer again. The icon may outlive both pointers,
    // so they are guarded.
    return QIcon(new DeferredIconEngine([style = QPointer<QStyle>(baseStyle()), standardIcon,
                                         widget = QPointer<const QWidget>(widget)] {
        return style ? style->standardIcon(standardIcon, nullptr, widget.data()) : QIcon();
    }));
}

} // namespace pellorin::ui
