// SPDX-License-Identifier: GPL-3.0-or-later
// Plans on paper: the SVG of a full layout, the PDF sheet with the full-size
// tiles of a 3 x 3 m layout, and PDFs beside a minimal program's.
#include "FullLayout.h"
#include "MinimalPdf.h"
#include "documents/PlanFiles.h"
#include "support/TestState.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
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

// An oval with a long straight inside a 3 x 3 m room, numbers shown.
std::unique_ptr<State> ovalInARoom() {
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
    return state;
}

// The sheet, the map and the A4 tiles at full size.
void pdfSheetAndTiles(benchmark::State& bench) {
    auto state = ovalInARoom();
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

// Each PDF beside the least a Qt program does for the same pages (MinimalPdf):
// the oval in its room at full size, a map page and the A4 tiles over the
// room that show something; the full
// layout (three tracks of 501 pieces, numbers shown) fitted to one A4 page.
struct PdfCase {
    std::unique_ptr<State> state;
    PaperRequest request;
    Paper paper;
    PagePlan pages;
};

PdfCase fullSizeCase() {
    PdfCase c{ovalInARoom(), {}, {}, {}};
    c.request.fullSize = true;
    // Over the whole room: the most pages.
    c.request.tileRoom = true;
    c.request.title = "3 x 3 m";
    c.pages = planPages(*c.state, c.request, printableArea(c.paper));
    return c;
}

PdfCase onePageCase() {
    PdfCase c{test::makeState(), {}, {}, {}};
    bench::fillTracks(*c.state, 4711);
    c.state->session.numbersShown = true;
    c.request.title = "full layout";
    c.pages = planPages(*c.state, c.request, printableArea(c.paper));
    return c;
}

void timePdf(benchmark::State& bench, const PdfCase& c) {
    qsizetype bytes = 0;
    for (auto _ : bench) {
        const QByteArray pdf = planPdf(*c.state, c.request, c.paper, c.pages);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    bench.counters["pages"] = static_cast<double>(c.pages.pageCount());
    bench.counters["kB"] = static_cast<double>(bytes) / 1000.0;
}

void timeMinimalPdf(benchmark::State& bench, const PdfCase& c) {
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                             QPageLayout::Millimeter);
    bench::MinimalPdf minimal(*c.state, c.request, c.pages);
    qsizetype bytes = 0;
    for (auto _ : bench) {
        const QByteArray pdf = minimal.write(layout, 1200);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    bench.counters["pages"] = static_cast<double>(c.pages.pageCount());
    bench.counters["kB"] = static_cast<double>(bytes) / 1000.0;
}

void fullSizePdf(benchmark::State& bench) {
    timePdf(bench, fullSizeCase());
}
void minimalFullSizePdf(benchmark::State& bench) {
    timeMinimalPdf(bench, fullSizeCase());
}
void onePagePdf(benchmark::State& bench) {
    timePdf(bench, onePageCase());
}
void minimalOnePagePdf(benchmark::State& bench) {
    timeMinimalPdf(bench, onePageCase());
}
BENCHMARK(fullSizePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(minimalFullSizePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(onePagePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(minimalOnePagePdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
