// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/SidePanel.h"

#include <QKeyEvent>

namespace pellorin::ui {

// Sets up a dock for either side, named so that QMainWindow can save and restore its place, and
// measures its opening width in the current font.
SidePanel::SidePanel(const QString& title, const QString& name, int width, QWidget* parent)
    : QDockWidget(title, parent), width_(width) {
    setObjectName(name);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
}

int SidePanel::openingWidth() const {
    return width_ * fontMetrics().averageCharWidth();
}

void SidePanel::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier held goes to the base class like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

} // namespace pellorin::ui
