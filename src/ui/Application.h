// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/Dialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace pellorin::ui {

class MainWindow;

// The running program: shows the splash, then creates and shows the main
// window (whose project owns the state), and ends everything when the Quit
// command has run.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(Dialogs& dialogs,
                         int splashMilliseconds = AboutWindow::splashMilliseconds);
    ~Application() override;

    // With a file, the main window opens it once it is shown, as Circuit >
    // Load would.
    void start(const QString& file = {});

    // Null until it has been built behind the splash; shown when the splash
    // has had its time.
    MainWindow* mainWindow() const { return main_.get(); }
    AboutWindow* splash() const { return splash_; }

private:
    void buildMainWindow();
    void showMainWindow();
    void end();

    Dialogs& dialogs_;
    int splashMilliseconds_;
    QString file_;
    QPointer<AboutWindow> splash_;
    std::unique_ptr<MainWindow> main_;
};

} // namespace pellorin::ui
