// Plans on paper: the SVG of a full layout, and the PDF sheet with the
// full-size tiles of a 3 x 3 m layout.
#include "FullLayout.h"
#include "documents/PlanFiles.h"
#include "support/TestState.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace pellorin {
namespace {

void svgOfFullLayout(benchmark::State& bench) {
    auto state = test::makeState();
    bench::fillTracks(*state, 4711);
    state->session.numbersShown = true;
    for (auto _ : bench) {
        const std::string svg = planSvg(*state, {}, 1);
        benchmark::DoNotOptimize(svg.data());
    }
}
BENCHMARK(svgOfFullLayout)->Unit(benchmark::kMillisecond);

// An oval with a long straight inside a 3 x 3 m room, numbers shown: the sheet,
// the map and the A4 tiles at full size.
void pdfSheetAndTiles(benchmark::State& bench) {
    auto state = test::makeState();
    test::addPieces(*state, {"C160", "C160", "C160", "C160", "C151R", "C151R", "C151R", "C151R",
                             "C160", "C160", "C160", "C160", "C151R", "C151R", "C151R", "C151R"});
    state->session.numbersShown = true;
    Room& room = state->document.room;
    room.roomPointCount = 4;
    room.roomPoints[1] = {-150, -150, 1};
    room.roomPoints[2] = {150, -150, 1};
    room.roomPoints[3] = {150, 150, 1};
    room.roomPoints[4] = {-150, 150, 1};
    PaperRequest request;
    request.sheet = true;
    request.fullSize = true;
    request.title = "3 x 3 m";
    const Paper paper;
    const PagePlan pages = planPages(*state, request, printableArea(paper));
    for (auto _ : bench) {
        const QByteArray pdf = planPdf(*state, request, paper, pages);
        benchmark::DoNotOptimize(pdf.constData());
    }
    bench.counters["pages"] = static_cast<double>(pages.pageCount());
}
BENCHMARK(pdfSheetAndTiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
