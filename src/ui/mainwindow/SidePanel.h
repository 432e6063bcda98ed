// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDockWidget>

namespace pellorin::ui {

// A panel docked beside the plan, so that what it shows on the plan stays in
// sight: it can be moved to the other side or floated, and Escape or its
// close button puts it away. It opens `width` average characters wide.
class SidePanel : public QDockWidget {
    Q_OBJECT
public:
    SidePanel(const QString& title, const QString& name, int width, QWidget* parent);

    // The width it opens at, in pixels.
    int openingWidth() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int width_;
};

} // namespace pellorin::ui
