// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Application.h"

#include "ui/mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QFont>
#include <QScreen>

namespace pellorin::ui {

Application::Application(Dialogs& dialogs, int splashMilliseconds)
    : dialogs_(dialogs), splashMilliseconds_(splashMilliseconds) {}

Application::~Application() {
    delete splash_.data(); // when the program ends while the splash is still up
}

void Application::start(const QString& file) {
    file_ = file;
    splash_ = new AboutWindow(false, nullptr, splashMilliseconds_);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash_, &AboutWindow::splashElapsed, this, &Application::showMainWindow);
    // The main window takes a while to build: do it while the splash is up,
    // once the splash is on the screen, so that neither comes late.
    connect(splash_, &AboutWindow::firstPainted, this, &Application::buildMainWindow,
            Qt::QueuedConnection);
    if (const QScreen* screen = splash_->screen()) {
        QRect frame = splash_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        splash_->move(frame.topLeft());
    }
    splash_->show();
}

void Application::buildMainWindow() {
    if (!main_) {
        main_ = std::make_unique<MainWindow>(dialogs_);
        connect(main_.get(), &MainWindow::programEnded, this, &Application::end);
    }
}

void Application::showMainWindow() {
    buildMainWindow();
    if (splash_) {
        // The splash's bold and bold italic faces are used nowhere else, but
        // the font cache would keep them, with their glyphs and shaping
        // tables, for the whole run: most of a megabyte. The splash paints no
        // more, so the cache is emptied before the main window first paints
        // and loads the faces it needs.
        QFont::cleanup();
    }
    main_->show();
    if (splash_) {
        splash_->close();
    }
    // The settings' warnings before the questions of the file.
    main_->showStartupMessages();
    if (!file_.isEmpty()) {
        main_->openCircuit(file_.toStdString());
    }
}

void Application::end() {
    if (splash_) {
        splash_->close();
    }
    QCoreApplication::quit();
}

} // namespace pellorin::ui
