// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as a user sees it: how soon the splash is on the
// screen, and when the main window replaces it (due after 1500 ms).
#include "ui/Application.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/mainwindow/MainWindow.h"
#include "QuietDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <optional>

namespace pellorin {
namespace {

using bench::QuietDialogs;

// Milliseconds from Application::start() until done() holds, checked every
// millisecond.
template <typename Done> double startUntil(ui::Application& app, Done done) {
    QElapsedTimer clock;
    clock.start();
    app.start();
    // start() returns before the window being waited for is up, so events have to be run here for
    // it to appear. The loop has no time limit: done() must become true at some point, or this
    // call never returns.
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    double at = 0.0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done()) {
            // The clock is read in nanoseconds to keep the fraction: 1,234,567 ns becomes 1.234567
            // ms.
            at = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    poll.start(1);
    loop.exec();
    return at;
}

// Notes the moment the splash first gets a paint event.
class SplashPaintWatch : public QObject {
public:
    SplashPaintWatch() {
        clock_.start();
        // A filter on the application object sees the events of every object in the main thread,
        // so the splash is caught without a pointer to it. The application object must exist
        // before the watch is made.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~SplashPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::optional<double> paintedAfter() const { return painted_; }
    void restart() {
        clock_.restart();
        painted_.reset();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first paint counts; later ones find painted_ set and leave it alone until
        // restart().
        if (!painted_ && event->type() == QEvent::Paint &&
            qobject_cast<ui::AboutWindow*>(watched) != nullptr) {
            painted_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        }
        // False lets the event go on to its receiver, so the watch doesn't hold back the painting
        // it times.
        return false;
    }

private:
    QElapsedTimer clock_;
    std::optional<double> painted_;
};

void startUpSplash(benchmark::State& bench) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QuietDialogs dialogs;
    SplashPaintWatch watch;
    for (auto _ : bench) {
        ui::Application app(dialogs);
        // Clears the time of the round before, which would otherwise end the wait at once. Coming
        // after the constructor, it also leaves the making of the Application out of the figure.
        watch.restart();
        app.start();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (watch.paintedAfter()) {
                loop.quit();
            }
        });
        poll.start(1);
        loop.exec();
        // The library wants seconds: a splash painted after 250 ms is handed over as 0.25.
        bench.SetIterationTime(*watch.paintedAfter() / 1000.0);
    }
}
// With manual time, neither the wait for the next poll nor the teardown of the Application enters
// the result.
BENCHMARK(startUpSplash)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void startUpMainWindow(benchmark::State& bench) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QuietDialogs dialogs;
    for (auto _ : bench) {
        ui::Application app(dialogs);
        const double ms = startUntil(
            app, [&] { return app.mainWindow() != nullptr && app.mainWindow()->isVisible(); });
        bench.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(startUpMainWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
