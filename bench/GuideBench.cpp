// SPDX-License-Identifier: GPL-3.0-or-later
// The building guide of a large layout, and its piece pictures alone.
#include "FullLayout.h"
#include "catalogue/PieceTable.h"
#include "documents/BuildingGuide.h"
#include "documents/PiecePictureCache.h"
#include "documents/PiecePictures.h"
#include "drawing/raster/RasterSurface.h"
#include "project/CircuitFiles.h"
#include "redraw/Redraw.h"
#include "support/TestState.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace pellorin {
namespace {

std::unique_ptr<State> fullLayout() {
    auto state = test::makeState();
    bench::fillTracks(*state, 4711);
    return state;
}

// Everything Create Instructions does after the plan is drawn: 39 piece
// pictures, track.gif and guide.html into a temporary folder.
void wholeGuide(benchmark::State& bench) {
    auto state = fullLayout();
    QTemporaryDir dir;
    state->session.paths.workingDir = dir.path().toStdString() + "/";
    RasterSurface plan(QSize(337, 337));
    redraw_Track(*state, plan);
    for (auto _ : bench) {
        const DocumentResult written = writeBuildingGuide(*state, QImage(), plan.pixels());
        if (!written.ok()) {
            bench.SkipWithError(written.error.c_str());
            break;
        }
    }
}
BENCHMARK(wholeGuide)->Unit(benchmark::kMillisecond);

// What the guide subcommand (cached:0) and a repeated Create Instructions in
// the window (cached:1, the piece pictures kept) do with the full layout test
// file once it is loaded: the plan drawn at the window's size, the guide
// written. Wall time counts, since part of the run waits for the disk.
void guideFullLayout(benchmark::State& bench) {
    auto state = test::makeState();
    const std::string file = PELLORIN_SOURCE_DIR "/tests/data/cli/full-layout.trk";
    if (const FileResult loaded = loadCircuit(*state, file, LoadMessages::CommandLine);
        !loaded.ok()) {
        bench.SkipWithError(loaded.message.c_str());
        return;
    }
    QTemporaryDir dir;
    state->session.paths.workingDir = dir.path().toStdString() + "/";
    PiecePictureCache cache;
    PiecePictureCache* kept = bench.range(0) != 0 ? &cache : nullptr;
    for (auto _ : bench) {
        RasterSurface plan(QSize(337, 337));
        redraw_Track(*state, plan);
        const DocumentResult written = writeBuildingGuide(*state, QImage(), plan.pixels(), kept);
        if (!written.ok()) {
            bench.SkipWithError(written.error.c_str());
            break;
        }
    }
}
BENCHMARK(guideFullLayout)
    ->ArgName("cached")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void piecePictures(benchmark::State& bench) {
    PieceTable catalogue;
    buildPieceTable(catalogue);
    PiecePictures pictures(catalogue, 0.0F, 0.0F, QImage());
    for (auto _ : bench) {
        for (int j = 0; j < catalogue.pieceCount; ++j) {
            const QImage image = pictures.draw(catalogue.entry(j).code);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}
BENCHMARK(piecePictures)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
