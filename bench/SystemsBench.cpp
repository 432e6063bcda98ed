// SPDX-License-Identifier: GPL-3.0-or-later
// Reading every shipped track-system file and building the catalogue, as the
// program does once at its start.
#include "storage/SystemFiles.h"

#include <benchmark/benchmark.h>

namespace pellorin {
namespace {

void readShippedSystems(benchmark::State& bench) {
    const std::vector<SystemFolder> folders{{PELLORIN_SOURCE_DIR "/systems",
                                             SystemOrigin::Installed}};
    for (auto _ : bench) {
        const auto library = loadSystemLibrary(folders);
        PieceTable table = library->build({});
        benchmark::DoNotOptimize(table.pieceCount);
    }
}
BENCHMARK(readShippedSystems)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
