// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuietDialogs.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/widgets/PlanWidget.h"
#include "ui/desktop/WindowPlacement.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace pellorin::bench {

// The plan's side in pixels when the main window first opens on a 1600 x
// 1000 screen: the window's size worked out as it does at its first start,
// then laid out, and the plan widget measured.
inline int openingPlanSide() {
    static const int side = [] {
        QTemporaryDir config;
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QuietDialogs dialogs;
        int planSide = 0;
        {
            ui::MainWindow window(dialogs);
            auto* form = window.findChild<ui::MainForm*>();
            window.resize(ui::firstWindowSize(QSize(1600, 1000), window.sizeHint(),
                                              ui::MainForm::planSide(form->sizeHint())));
            window.show();
            QApplication::processEvents();
            planSide = std::min(form->plan->width(), form->plan->height());
            window.hide();
        }
        qputenv("XDG_CONFIG_HOME", oldConfig);
        return planSide;
    }();
    return side;
}

} // namespace pellorin::bench
