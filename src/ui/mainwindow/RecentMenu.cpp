// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/RecentMenu.h"

#include "project/RecentCircuits.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace pellorin::ui {

// Keeps a menu in step with the recent list by removing its actions and adding them afresh.
// Choosing a file emits chosen with its full path. The two list commands change the list and then
// queue a rebuild, because clearing the menu deletes the very action whose handler is running. The
// menu is this object's parent, while the list is held by reference and must outlive it.
RecentMenu::RecentMenu(QMenu* menu, RecentCircuits& recent)
    : QObject(menu), menu_(menu), recent_(recent) {
    menu_->setToolTipsVisible(true);
    connect(menu_, &QMenu::aboutToShow, this, &RecentMenu::rebuild);
    rebuild();
}

// Not while one of the menu's own actions is still running.
void RecentMenu::later() {
    QMetaObject::invokeMethod(this, &RecentMenu::rebuild, Qt::QueuedConnection);
}

void RecentMenu::rebuild() {
    menu_->clear();
    int n = 0;
    bool missing = false;
    for (const std::string& file : recent_.files()) {
        const QString path = QString::fromStdString(file);
        QString name = QFileInfo(path).fileName();
        // A single ampersand would mark a keyboard letter, so "A&B" is passed as "A&&B" to be
        // shown as written.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* a = menu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(name));
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(n));
        a->setToolTip(path);
        a->setData(path);
        const bool present = RecentCircuits::exists(file);
        missing = missing || !present;
        a->setEnabled(present);
        // The path is captured by value, as the loop's own copy is gone when the action fires.
        connect(a, &QAction::triggered, this, [this, path] { emit chosen(path); });
    }
    if (n == 0) {
        menu_->addAction(QStringLiteral("No recent circuits"))->setEnabled(false);
    }
    menu_->addSeparator();
    QAction* removeMissing = menu_->addAction(QStringLiteral("Remove Missing Files"));
    removeMissing->setObjectName(QStringLiteral("mnuRecentRemoveMissing"));
    removeMissing->setEnabled(missing);
    connect(removeMissing, &QAction::triggered, this, [this] {
        recent_.removeMissing();
        later();
    });
    QAction* clear = menu_->addAction(QStringLiteral("Clear List"));
    clear->setObjectName(QStringLiteral("mnuRecentClear"));
    clear->setEnabled(n > 0);
    connect(clear, &QAction::triggered, this, [this] {
        recent_.clear();
        later();
    });
}

} // namespace pellorin::ui
