// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace pellorin::ui {

// The application's style, with the icon of the button that a menu bar too
// narrow for its menus shows made only when that button is first drawn. Every
// menu bar asks for it when it is built, and reading it loads the image
// readers and decodes its pictures: about half a megabyte that a window wide
// enough for its menus never needs.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes style over, as QProxyStyle does.
    explicit DeferredIconStyle(QStyle* style);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace pellorin::ui
