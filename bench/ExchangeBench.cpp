// SPDX-License-Identifier: GPL-3.0-or-later
// Plans to and from other programs: the XTrackCAD layout and the DXF drawing
// of a full layout with heights, each written to a file as Export writes it, and the
// import of that layout.
#include "FullLayout.h"
#include "documents/ExportFormats.h"
#include "exchange/XtcImport.h"
#include "exchange/XtcLayout.h"
#include "layout/Heights.h"
#include "support/TestState.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace pellorin {
namespace {

// Three tracks of 501 pieces, each climbing to half a metre: every end of
// the layout carries its elevation.
std::unique_ptr<State> fullLayout() {
    auto state = test::makeState();
    bench::fillTracks(*state, 4711);
    for (int t = 0; t < trackCount; ++t) {
        rampHeights(state->catalogue, state->document, t, 0, maxElements - 1, 0.0F, 50.0F);
    }
    return state;
}

// Export > XTrackCAD Layout... and Export > DXF... of three tracks of 501
// pieces, the file replaced each time.
void exportFullLayout(benchmark::State& bench, const char* format) {
    auto state = fullLayout();
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("plan.") + format).toStdString();
    const ExportFormat* f = exportFormatNamed(format);
    for (auto _ : bench) {
        if (const FileResult written = f->write(*state, file, {}); !written.ok()) {
            bench.SkipWithError(written.message.c_str());
            break;
        }
    }
}
void xtcExportFullLayout(benchmark::State& bench) {
    exportFullLayout(bench, "xtc");
}
void dxfExportFullLayout(benchmark::State& bench) {
    exportFullLayout(bench, "dxf");
}
BENCHMARK(xtcExportFullLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(dxfExportFullLayout)->Unit(benchmark::kMillisecond);

// Circuit > Import... of that export, the file read each time.
void xtcImportFullLayout(benchmark::State& bench) {
    auto state = fullLayout();
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("plan.xtc")).toStdString();
    if (const FileResult written = exportFormatNamed("xtc")->write(*state, file, {});
        !written.ok()) {
        bench.SkipWithError(written.message.c_str());
        return;
    }
    for (auto _ : bench) {
        const XtcImportResult read = readXtcFile(file, "plan.xtc", state->catalogue);
        if (!read.layout) {
            bench.SkipWithError(read.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(read.layout->document.trackLast);
    }
}
BENCHMARK(xtcImportFullLayout)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
