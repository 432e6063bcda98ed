// SPDX-License-Identifier: GPL-3.0-or-later
// The circuit search over boxes of pieces, on one core.
#include "design/DesignSearch.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace pellorin {
namespace {

DesignRequest boxRequest(const PieceTable& table, int curves, int straights, int halves,
                         int maxPieces) {
    DesignRequest r;
    r.system = systemOfCode(table, "C160");
    r.counts.assign(static_cast<std::size_t>(table.pieceCount), 0);
    r.counts[static_cast<std::size_t>(table.find("C151L"))] = curves;
    r.counts[static_cast<std::size_t>(table.find("C160"))] = straights;
    r.counts[static_cast<std::size_t>(table.find("C159"))] = halves;
    r.maxPieces = maxPieces;
    r.space.width = 1000.0;
    r.space.depth = 1000.0;
    return r;
}

void report(benchmark::State& bench, const DesignResult& r) {
    bench.counters["designs"] = static_cast<double>(r.found);
    bench.counters["searched"] = static_cast<double>(r.searched);
    bench.counters["complete"] = r.complete ? 1.0 : 0.0;
    bench.counters["completeUpTo"] = r.completeUpTo;
}

// The whole search for 12 curves, 6 straights and 2 half straights.
void fullSearch(benchmark::State& bench) {
    PieceTable table;
    buildPieceTable(table);
    const DesignRequest request = boxRequest(table, 12, 6, 2, 20);
    DesignResult r;
    // The result lives outside the loop so that the last search can still be reported after it.
    for (auto _ : bench) {
        r = searchDesigns(table, request);
        benchmark::DoNotOptimize(r.designs.data());
    }
    report(bench, r);
}
// One iteration is fixed here, otherwise the library would choose how often to repeat the whole
// search.
BENCHMARK(fullSearch)->Name("design/12c6s2h")->Unit(benchmark::kMillisecond)->Iterations(1);

// A starter box in a small room, where most circuits fit only turned and the
// space cuts the search short.
void smallRoom(benchmark::State& bench) {
    PieceTable table;
    buildPieceTable(table);
    DesignRequest request = boxRequest(table, 8, 6, 2, 20);
    request.space.width = 150.0;
    request.space.depth = 120.0;
    DesignResult r;
    for (auto _ : bench) {
        r = searchDesigns(table, request);
        benchmark::DoNotOptimize(r.designs.data());
    }
    report(bench, r);
}
BENCHMARK(smallRoom)->Name("design/8c6s2h-150x120")->Unit(benchmark::kMillisecond);

// How far ten seconds get with 16 curves, 8 straights and 4 half straights.
void tenSeconds(benchmark::State& bench) {
    PieceTable table;
    buildPieceTable(table);
    DesignRequest request = boxRequest(table, 16, 8, 4, 28);
    // With the time capped, the counters tell more than the duration does.
    request.timeLimit = 10.0;
    DesignResult r;
    for (auto _ : bench) {
        r = searchDesigns(table, request);
        benchmark::DoNotOptimize(r.designs.data());
    }
    report(bench, r);
}
BENCHMARK(tenSeconds)->Name("design/16c8s4h-10s")->Unit(benchmark::kMillisecond)->Iterations(1);

// The time until the first design is told, for the larger box.
void firstDesign(benchmark::State& bench) {
    PieceTable table;
    buildPieceTable(table);
    DesignRequest request = boxRequest(table, 16, 8, 4, 28);
    std::atomic<bool> stop{false};
    request.cancel = &stop;
    for (auto _ : bench) {
        // Without this reset, the stop left by the previous iteration would still be set when the
        // next search begins.
        stop = false;
        const auto began = std::chrono::steady_clock::now();
        double first = 0.0;
        // Set anew in each iteration, because it captures that iteration's began and first by
        // reference.
        request.found = [&](const Design&) {
            // Designs told after the stop leave the first time untouched.
            if (!stop) {
                first =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
                stop = true;
            }
        };
        searchDesigns(table, request);
        // Leaves out what the search spends on stopping; it stays 0 if no design was told.
        bench.SetIterationTime(first);
    }
}
BENCHMARK(firstDesign)
    ->Name("design/first-of-16c8s4h")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
} // namespace pellorin
