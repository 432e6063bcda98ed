// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QMenu;

namespace pellorin {
class RecentCircuits;
}

namespace pellorin::ui {

// Circuit > Recent Circuits: one entry per recent file, newest first,
// numbered for the keyboard; a file that is gone is shown disabled. Below
// them "Remove Missing Files" and "Clear List". Built afresh whenever the
// menu is about to open, so it always shows the list as it is.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(QMenu* menu, RecentCircuits& recent);

    // Fills the menu from the list (the menu does this itself on opening).
    void rebuild();

signals:
    void chosen(const QString& path);

private:
    void later();

    QMenu* menu_;
    RecentCircuits& recent_;
};

} // namespace pellorin::ui
