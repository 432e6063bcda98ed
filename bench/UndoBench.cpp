// SPDX-License-Identifier: GPL-3.0-or-later
// One undo or redo on a full layout, with the window's refresh it causes.
#include "FullLayout.h"
#include "layout/Placement.h"
#include "project/Project.h"
#include "storage/TrackFile.h"
#include "ui/dialogs/Dialogs.h"
#include "ui/mainwindow/MainWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace pellorin {
namespace {

class SilentDialogs : public ui::Dialogs {
public:
    ui::Answer message(const std::string&, const std::string&, ui::MessageIcon,
                       ui::MessageButtons) override {
        return ui::Answer::Ok;
    }
    std::optional<std::string> chooseFile(const ui::FileRequest&) override { return {}; }
};

// The busy layout of the redraw benchmarks, given to the window's project
// as a user would give it: a loaded file, then the selection and the view.
void openBusyLayout(Project& project, const QTemporaryDir& folder) {
    State busy = project.state();
    bench::fillBusyLayout(busy);
    const std::string path = folder.filePath(QStringLiteral("busy.trk")).toStdString();
    writeTrackFile(path, busy.document, busy.session.view);
    project.load(path);
    for (int t = trackCount - 1; t >= 0; --t) {
        project.selectTrack(t);
        project.selectElement(busy.session.selection.cursor(t));
    }
    ViewState view = project.state().session.view;
    view.gridType = busy.session.view.gridType;
    view.gridStep = busy.session.view.gridStep;
    project.setView(view);
    project.setNumbersShown(true);
}

template <typename Command> void undoRedo(benchmark::State& bench, Command command) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    SilentDialogs dialogs;
    ui::MainWindow window(dialogs);
    Project& project = window.project();
    openBusyLayout(project, config);
    command(project);
    bool undo = true;
    for (auto _ : bench) {
        undo ? project.undo() : project.redo();
        // The plan is drawn at the next turn of the event loop.
        QCoreApplication::sendPostedEvents();
        undo = !undo;
    }
}

void undoRedoMove(benchmark::State& bench) {
    undoRedo(bench, [](Project& p) { p.moveTrack(Move::Left); });
}
BENCHMARK(undoRedoMove)->Unit(benchmark::kMillisecond);

// Deleting from the middle of a full track: half its rows of the list change.
void undoRedoDelete(benchmark::State& bench) {
    undoRedo(bench, [](Project& p) { p.deleteElement(); });
}
BENCHMARK(undoRedoDelete)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
