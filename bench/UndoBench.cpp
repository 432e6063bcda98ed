// One undo or redo on a full layout, with the window's refresh it causes.
#include "FullLayout.h"
#include "layout/Placement.h"
#include "project/Project.h"
#include "ui/Dialogs.h"
#include "ui/MainWindow.h"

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

template <typename Command> void undoRedo(benchmark::State& bench, Command command) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    State state;
    SilentDialogs dialogs;
    ui::MainWindow window(state, dialogs);
    bench::fillBusyLayout(state);
    Project& project = window.project();
    project.started();
    command(project);
    bool undo = true;
    for (auto _ : bench) {
        undo ? project.undoStack().undo() : project.undoStack().redo();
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
