// One undo or redo on a full layout, with the window's refresh it causes.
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

// Three tracks of 501 pieces drawn from the whole catalogue, laid through
// the document's own operations, a line grid every 10 cm and numbers shown.
void fillLayout(State& state) {
    std::uint32_t seed = 12345;
    Selection& s = state.session.selection;
    for (int t = 0; t < trackCount; ++t) {
        selectTrack(s, t);
        for (int i = 0; i < maxElements; ++i) {
            seed = seed * 1103515245U + 12345U;
            const int entry = static_cast<int>((seed >> 16) % 39U);
            addPiece(state.document, s, state.catalogue.entry(entry).code);
        }
        s.trackCursor[static_cast<std::size_t>(t)] = 250;
    }
    selectTrack(s, 0);
    state.session.view.gridType = 1;
    state.session.view.gridStep = 10;
    state.session.numbersShown = true;
}

template <typename Command> void undoRedo(benchmark::State& bench, Command command) {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    State state;
    SilentDialogs dialogs;
    ui::MainWindow window(state, dialogs);
    fillLayout(state);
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
