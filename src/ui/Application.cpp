#include "ui/Application.h"

#include "ui/MainWindow.h"

#include <QCoreApplication>
#include <QScreen>

namespace pellorin::ui {

Application::Application(Dialogs& dialogs, int splashMilliseconds)
    : state_(std::make_unique<State>()), dialogs_(dialogs),
      splashMilliseconds_(splashMilliseconds) {}

Application::~Application() = default;

void Application::start(const QString& file) {
    file_ = file;
    state_->session.aboutFromMenu = false;
    splash_ = new AboutWindow(false, nullptr, splashMilliseconds_);
    splash_->setAttribute(Qt::WA_DeleteOnClose);
    connect(splash_, &AboutWindow::splashElapsed, this, &Application::showMainWindow);
    if (const QScreen* screen = splash_->screen()) {
        QRect frame = splash_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        splash_->move(frame.topLeft());
    }
    splash_->show();
}

void Application::showMainWindow() {
    main_ = std::make_unique<MainWindow>(*state_, dialogs_);
    connect(main_.get(), &MainWindow::programEnded, this, &Application::end);
    main_->show();
    if (splash_) {
        splash_->close();
    }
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
