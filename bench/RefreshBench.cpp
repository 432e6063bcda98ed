// SPDX-License-Identifier: GPL-3.0-or-later
// What a user waits for in a shown main window on a full layout (3 tracks of
// 501 pieces, numbers shown, zoomed to fit) at the size the window opens with
// on a 1600 x 1000 screen: the event, the window's refresh and the paint.
#include "QuietDialogs.h"
#include "layout/TrackLaying.h"
#include "project/Project.h"
#include "ui/desktop/WindowPlacement.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/widgets/PlanWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>

namespace pellorin {
namespace {

using bench::QuietDialogs;

struct ShownWindow {
    QTemporaryDir config;
    QuietDialogs dialogs;
    std::unique_ptr<ui::MainWindow> window;
    ui::PlanWidget* plan = nullptr;

    ShownWindow() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        window = std::make_unique<ui::MainWindow>(dialogs);
        auto* form = window->findChild<ui::MainForm*>();
        plan = form->plan;
        window->resize(ui::firstWindowSize(QSize(1600, 1000), window->sizeHint(),
                                           ui::MainForm::planSide(form->sizeHint())));
        window->show();
        Project& project = window->project();
        project.load(PELLORIN_TEST_DATA "/cli/full-layout.trk");
        project.setNumbersShown(true);
        window->findChild<QAction*>(QStringLiteral("mnuZoomToFit"))->trigger();
        settle();
    }

    // Everything the last step left for the event loop: queued calls, the paint.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // A left click on the plan at the label of an element of track 1.
    void clickElement(const LaidTrack& walk, int element) const {
        const LaidElement& e = walk.elements[static_cast<std::size_t>(element)];
        const QPointF at =
            window->surface().toPixel(e.labelX, e.labelY) / plan->devicePixelRatioF();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, plan->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(plan, &event);
        }
    }
};

// Seconds for a step and what it leaves for the event loop; handled adds
// up the step alone, before the plan is drawn and painted.
double timed(const auto& step, double& handled) {
    QElapsedTimer clock;
    clock.start();
    step();
    handled += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    ShownWindow::settle();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void reportHandled(benchmark::State& bench, double handled) {
    bench.counters["handledMs"] = benchmark::Counter(handled, benchmark::Counter::kAvgIterations);
}

// Picking a piece on the plan, turn about between two far apart.
void clickRefresh(benchmark::State& bench) {
    ShownWindow w;
    const State& state = w.window->project().state();
    const LaidTrack walk = layTrack(state.catalogue, state.document, 0);
    std::array<int, 2> elements{100, 400};
    int next = 0;
    double handled = 0.0;
    for (auto _ : bench) {
        bench.SetIterationTime(timed([&] { w.clickElement(walk, elements[next]); }, handled));
        next = 1 - next;
    }
    bench.counters["planPixels"] = w.plan->width();
    reportHandled(bench, handled);
}
BENCHMARK(clickRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

// An undo, or a redo, of a move or of a delete from the middle of track 1;
// the other half of each pair is not timed.
template <bool Undo> void undoRedoRefresh(benchmark::State& bench, bool remove) {
    ShownWindow w;
    Project& project = w.window->project();
    project.selectElement(250);
    remove ? void(project.deleteElement()) : project.moveTrack(Move::Left);
    ShownWindow::settle();
    Project& stack = project;
    double handled = 0.0;
    for (auto _ : bench) {
        if (Undo) {
            bench.SetIterationTime(timed([&] { stack.undo(); }, handled));
            stack.redo();
        } else {
            stack.undo();
            ShownWindow::settle();
            bench.SetIterationTime(timed([&] { stack.redo(); }, handled));
        }
        ShownWindow::settle();
    }
    reportHandled(bench, handled);
}
void undoRefresh(benchmark::State& bench) {
    undoRedoRefresh<true>(bench, bench.range(0) != 0);
}
void redoRefresh(benchmark::State& bench) {
    undoRedoRefresh<false>(bench, bench.range(0) != 0);
}
BENCHMARK(undoRefresh)
    ->ArgName("delete")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(redoRefresh)
    ->ArgName("delete")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An undo, or a redo, that goes beyond the picture shown before: after
// `steps` moves of track 1, the last of as many undos in a row, or the last
// of the redos back. The steps in between are not timed. Two steps (deep)
// find what the window keeps of the last few pictures; eight (far) go back
// to one it no longer has.
template <bool Undo> void deepRefresh(benchmark::State& bench, int steps) {
    ShownWindow w;
    Project& project = w.window->project();
    for (int i = 0; i < steps; ++i) {
        // Moves in turn to the left and up: each is a step of its own.
        project.moveTrack(i % 2 == 0 ? Move::Left : Move::Up);
        ShownWindow::settle();
    }
    double handled = 0.0;
    const auto step = [&](bool undo, bool time) {
        const auto once = [&] { undo ? project.undo() : project.redo(); };
        if (time) {
            bench.SetIterationTime(timed(once, handled));
        } else {
            once();
            ShownWindow::settle();
        }
    };
    for (auto _ : bench) {
        for (int i = 1; i <= steps; ++i) {
            step(true, Undo && i == steps);
        }
        for (int i = 1; i <= steps; ++i) {
            step(false, !Undo && i == steps);
        }
        ShownWindow::settle();
    }
    reportHandled(bench, handled);
}
void deepUndoRefresh(benchmark::State& bench) {
    deepRefresh<true>(bench, 2);
}
void deepRedoRefresh(benchmark::State& bench) {
    deepRefresh<false>(bench, 2);
}
void farUndoRefresh(benchmark::State& bench) {
    deepRefresh<true>(bench, 8);
}
void farRedoRefresh(benchmark::State& bench) {
    deepRefresh<false>(bench, 8);
}
BENCHMARK(deepUndoRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(deepRedoRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(farUndoRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(farRedoRefresh)->UseManualTime()->Unit(benchmark::kMillisecond);

// One zoom step on the fitted layout, in and out in turn, by Ctrl++ and Ctrl+-
// (key) or by the zoom buttons (button): from the key or the click until the
// zoomed plan is painted.
void zoomStepInWindow(benchmark::State& bench, bool byKey) {
    ShownWindow w;
    const ViewState& view = w.window->project().state().session.view;
    auto* zoomIn = w.window->findChild<QPushButton*>(QStringLiteral("cmdZoomIn"));
    auto* zoomOut = w.window->findChild<QPushButton*>(QStringLiteral("cmdZoomOut"));
    bool in = true;
    double handled = 0.0;
    for (auto _ : bench) {
        const float before = view.width();
        bench.SetIterationTime(timed(
            [&] {
                if (byKey) {
                    QTest::keyClick(w.window.get(), in ? Qt::Key_Plus : Qt::Key_Minus,
                                    Qt::ControlModifier);
                } else {
                    (in ? zoomIn : zoomOut)->click();
                }
                // Whatever the key waits for before its command runs counts.
                QElapsedTimer waited;
                waited.start();
                while (view.width() == before && waited.elapsed() < 1000) {
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                }
            },
            handled));
        if (view.width() == before) {
            bench.SkipWithError("the zoom did not happen");
            break;
        }
        in = !in;
    }
    bench.counters["planPixels"] = w.plan->width();
    reportHandled(bench, handled);
}
void keyZoomStep(benchmark::State& bench) {
    zoomStepInWindow(bench, true);
}
void buttonZoomStep(benchmark::State& bench) {
    zoomStepInWindow(bench, false);
}
BENCHMARK(keyZoomStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(buttonZoomStep)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
