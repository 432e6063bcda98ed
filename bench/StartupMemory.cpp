// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up memory, as a watch figure: the program started as its main() does,
// on a fresh settings folder, until the main window is shown and has settled;
// then its resident memory and the window's size, for comparing against a
// minimal Qt Widgets window of that size (pellorin_minimal_window). Then two
// pieces laid and one of them taken back, each step settled: the memory
// with what the plan keeps of the pictures it has shown.
//
// usage: pellorin_startup_memory      prints: WIDTH HEIGHT RESIDENT_MB EDITED_MB
#include "ProcessMemory.h"
#include "project/Project.h"
#include "ui/Application.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/widgets/DeferredIconStyle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    QApplication::setStyle(new pellorin::ui::DeferredIconStyle(QApplication::style()));
    QApplication::setApplicationName(QStringLiteral("pellorin"));
    pellorin::ui::QtDialogs dialogs;
    pellorin::ui::Application pellorin(dialogs);
    pellorin.start();
    QElapsedTimer clock;
    clock.start();
    while (!(pellorin.mainWindow() != nullptr && pellorin.mainWindow()->isVisible()) &&
           clock.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (pellorin.mainWindow() == nullptr) {
        return 1;
    }
    pellorin::bench::settle(500);
    const QSize size = pellorin.mainWindow()->size();
    const double started = pellorin::bench::residentMegabytes();
    pellorin::Project& project = pellorin.mainWindow()->project();
    const std::string code = project.state().catalogue.entry(0).code;
    for (int i = 0; i < 2; ++i) {
        project.addPiece(code);
        pellorin::bench::settle(200);
    }
    project.undo();
    pellorin::bench::settle(200);
    std::printf("%d %d %.1f %.1f\n", size.width(), size.height(), started,
                pellorin::bench::residentMegabytes());
    return 0;
}
