// Start-up memory, as a watch figure: the program started as its main() does,
// on a fresh settings folder, until the main window is shown and has settled;
// then its resident memory and the window's size, for comparing against a
// minimal Qt Widgets window of that size (pellorin_minimal_window).
//
// usage: pellorin_startup_memory      prints: WIDTH HEIGHT RESIDENT_MB
#include "ProcessMemory.h"
#include "ui/Application.h"
#include "ui/widgets/DeferredIconStyle.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/dialogs/QtDialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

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
    std::printf("%d %d %.1f\n", size.width(), size.height(), pellorin::bench::residentMegabytes());
    return 0;
}
