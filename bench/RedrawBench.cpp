// SPDX-License-Identifier: GPL-3.0-or-later
// Full redraws and picks on a large layout.
#include "FullLayout.h"
#include "OpeningSize.h"
#include "catalogue/PieceTable.h"
#include "drawing/RecordingSurface.h"
#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"
#include "support/TestState.h"
#include "view/Picking.h"
#include "view/ViewControl.h"
#include "view/ZoomToFit.h"

#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace pellorin {
namespace {

// A full, busy layout in the 320 cm window.
std::unique_ptr<State> fullLayout() {
    auto state = test::makeState();
    bench::fillBusyLayout(*state);
    return state;
}

// Redraws on a picture of the benchmark's size. As in the window, which has
// drawn at its size before, what is laid out once per picture size is ready
// (redrawFirstAtSize measures that).
void timeRedraws(benchmark::State& bench, const State& state, int side) {
    RasterSurface surface(QSize(side, side));
    redraw_Track(state, surface);
    for (auto _ : bench) {
        redraw_Track(state, surface);
        benchmark::DoNotOptimize(surface.pixels().constBits());
    }
    bench.counters["side"] = side;
}

void timeRedraws(benchmark::State& bench, const State& state) {
    timeRedraws(bench, state, static_cast<int>(bench.range(0)));
}

void redrawRaster(benchmark::State& bench) {
    timeRedraws(bench, *fullLayout());
}
BENCHMARK(redrawRaster)->Arg(337)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same layout zoomed out until all of it is in view: a 2400 cm window
// around the middle of what the tracks cover, so nothing is culled.
void showWholeLayout(State& state) {
    RecordingSurface extent;
    redraw_Track(state, extent);
    float left = 0.0F, right = 0.0F, bottom = 0.0F, top = 0.0F;
    bool first = true;
    for (const SurfaceOp& op : extent.ops()) {
        if (op.kind != SurfaceOp::Kind::Line) {
            continue;
        }
        for (const auto& [x, y] : {std::pair{op.x1, op.y1}, std::pair{op.x2, op.y2}}) {
            left = first ? x : std::min(left, x);
            right = first ? x : std::max(right, x);
            bottom = first ? y : std::min(bottom, y);
            top = first ? y : std::max(top, y);
            first = false;
        }
    }
    ViewState& view = state.session.view;
    view.setWindowFromCentre((left + right) / 2.0F, (bottom + top) / 2.0F, 2400.0F);
    view.fontSize = 6.0F; // the size a zoom gives windows wider than 400 cm
}

// The full layout all in view over a 10 cm grid.
std::unique_ptr<State> visibleLayout() {
    auto state = fullLayout();
    // The grid on its own first, so that the layout's extent leaves it out.
    state->session.view.gridType = 0;
    showWholeLayout(*state);
    state->session.view.gridType = 1;
    return state;
}

void redrawVisible(benchmark::State& bench) {
    timeRedraws(bench, *visibleLayout());
}
BENCHMARK(redrawVisible)->Arg(337)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// x * a + y * (255 - a) over 255 per channel, as the line painter blends,
// for single pixels and for eight at once.
using Words = std::uint32_t __attribute__((vector_size(8 * sizeof(std::uint32_t))));
template <typename T> [[gnu::always_inline]] inline T mix(T x, T a, T y) {
    const T b = 255U - a;
    T t = (x & 0xff00ffU) * a + (y & 0xff00ffU) * b;
    t = ((t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8) & 0xff00ffU;
    T u = ((x >> 8) & 0xff00ffU) * a + ((y >> 8) & 0xff00ffU) * b;
    u = (u + ((u >> 8) & 0xff00ffU) + 0x800080U) & 0xff00ff00U;
    return u | t;
}

// f(pixel) over a run, eight pixels at a time.
template <typename F> [[gnu::always_inline]] inline void eachPixel(std::uint32_t* row, int n, F f) {
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        Words w;
        std::memcpy(&w, row + x, sizeof w);
        w = f(w);
        std::memcpy(row + x, &w, sizeof w);
    }
    for (; x < n; ++x) {
        row[x] = f(row[x]);
    }
}

// The least work on the runs of pixels: filled or copied in one go, a line's
// share blended in at one alpha, a text's picture as one half-covering colour.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void paintSpans(std::uint32_t* pixels, const std::uint32_t* kept, qsizetype stride,
                const std::vector<PaintedSpan>& spans) {
    for (const PaintedSpan& s : spans) {
        std::uint32_t* row = pixels + s.row * stride + s.first;
        const int n = s.last - s.first + 1;
        switch (s.kind) {
        case PaintedSpan::Kind::Fill:
            std::fill_n(row, n, 0xffffffffU);
            break;
        case PaintedSpan::Kind::Copy:
            std::memcpy(row, kept + s.row * stride + s.first, sizeof(std::uint32_t) * n);
            break;
        case PaintedSpan::Kind::Blend:
            eachPixel(row, n, [](auto p) __attribute__((always_inline)) {
                return mix(p - p + 0xff2040a0U, p - p + 128U, p);
            });
            break;
        case PaintedSpan::Kind::Sprite:
            eachPixel(row, n, [](auto p) __attribute__((always_inline)) {
                return p - p + 0x80101010U + mix(p, p - p + 127U, p - p);
            });
            break;
        }
    }
}

// The floor of a steady redraw of the visible layout: every run of pixels
// it paints (RasterSurface::recordSpans), given the least work a run takes
// (paintSpans). Working out each pixel's share of a line, laying out the
// plan and the surface's own bookkeeping come on top of it.
void strokeFloor(benchmark::State& bench) {
    const int side = static_cast<int>(bench.range(0));
    auto state = visibleLayout();
    RasterSurface surface(QSize(side, side));
    redraw_Track(*state, surface);
    redraw_Track(*state, surface);
    std::vector<PaintedSpan> spans;
    surface.recordSpans(&spans);
    redraw_Track(*state, surface);
    (void)surface.pixels();
    surface.recordSpans(nullptr);
    const QImage kept = surface.image();
    QImage picture = kept.copy();
    std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(picture.bits());
    const auto* from = reinterpret_cast<const std::uint32_t*>(kept.constBits());
    const qsizetype stride = picture.bytesPerLine() / 4;
    for (auto _ : bench) {
        paintSpans(pixels, from, stride, spans);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
    }
    std::array<double, 4> painted{};
    for (const PaintedSpan& s : spans) {
        painted[static_cast<std::size_t>(s.kind)] += s.last - s.first + 1;
    }
    bench.counters["spans"] = static_cast<double>(spans.size());
    bench.counters["filled"] = painted[0];
    bench.counters["copied"] = painted[1];
    bench.counters["blended"] = painted[2];
    bench.counters["sprites"] = painted[3];
}
BENCHMARK(strokeFloor)->Arg(2000)->Unit(benchmark::kMillisecond);

// The picture's side: the size the window opens with, or the one given.
int sideFor(int side) {
    return side > 0 ? side : bench::openingPlanSide();
}

// At the size the window opens with.
const auto* const redrawVisibleOpening =
    benchmark::RegisterBenchmark("redrawVisible/opening", [](benchmark::State& bench) {
        timeRedraws(bench, *visibleLayout(), sideFor(0));
    })->Unit(benchmark::kMillisecond);

// The full layout zoomed to fit, as the window shows it after Zoom to Fit.
std::unique_ptr<State> fittedLayout() {
    auto state = fullLayout();
    fitView(state->session.view, layoutBounds(state->catalogue, state->document));
    return state;
}


// The first redraw after the plan changed size, as while the window's edge is
// dragged: every iteration is at a size the surface has not drawn at just
// before (eight sizes in turn, ending at the one named).
void redrawFirstAtSize(benchmark::State& bench, int side) {
    auto state = fittedLayout();
    const int last = sideFor(side);
    RasterSurface surface(QSize(last, last));
    redraw_Track(*state, surface);
    int k = 0;
    for (auto _ : bench) {
        k = (k + 1) % 8;
        const int s = last - 7 + k;
        surface.resize(QSize(s, s));
        redraw_Track(*state, surface);
        benchmark::DoNotOptimize(surface.pixels().constBits());
    }
    bench.counters["side"] = last;
}
BENCHMARK_CAPTURE(redrawFirstAtSize, opening, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redrawFirstAtSize, 2000, 2000)->Unit(benchmark::kMillisecond);

// The same where every redraw is also at a new text size: three sizes 48
// pixels apart in turn, each a whole pixel of text from the next, so that
// neither of the two fonts the surface keeps is the one wanted.
void redrawFirstAtFont(benchmark::State& bench, int side) {
    auto state = fittedLayout();
    const int last = sideFor(side);
    RasterSurface surface(QSize(last, last));
    redraw_Track(*state, surface);
    int k = 0;
    for (auto _ : bench) {
        k = (k + 1) % 3;
        const int s = last - 48 * k;
        surface.resize(QSize(s, s));
        redraw_Track(*state, surface);
        benchmark::DoNotOptimize(surface.pixels().constBits());
    }
    bench.counters["side"] = last;
}
BENCHMARK_CAPTURE(redrawFirstAtFont, opening, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redrawFirstAtFont, 2000, 2000)->Unit(benchmark::kMillisecond);

// The same picture redrawn at the size it was drawn at last: what a first
// redraw at a new size is held against.
void redrawFitted(benchmark::State& bench, int side) {
    timeRedraws(bench, *fittedLayout(), sideFor(side));
}
BENCHMARK_CAPTURE(redrawFitted, opening, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redrawFitted, 2000, 2000)->Unit(benchmark::kMillisecond);

// One press of a zoom button on the fitted layout: in and out in turn, each
// redraw at a view the last one did not show.
void zoomStep(benchmark::State& bench, int side) {
    auto state = fittedLayout();
    const int s = sideFor(side);
    RasterSurface surface(QSize(s, s));
    redraw_Track(*state, surface);
    ViewState& view = state->session.view;
    bool in = true;
    for (auto _ : bench) {
        in ? zoomIn(view) : zoomOut(view);
        in = !in;
        redraw_Track(*state, surface);
        benchmark::DoNotOptimize(surface.pixels().constBits());
    }
    bench.counters["side"] = s;
}
BENCHMARK_CAPTURE(zoomStep, opening, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(zoomStep, 2000, 2000)->Unit(benchmark::kMillisecond);

// One arrow step of the horizontal bar on the fitted layout, right and left
// in turn.
void scrollStep(benchmark::State& bench, int side) {
    auto state = fittedLayout();
    const int s = sideFor(side);
    RasterSurface surface(QSize(s, s));
    redraw_Track(*state, surface);
    ViewState& view = state->session.view;
    const std::int16_t home = view.hMov.value;
    bool right = true;
    for (auto _ : bench) {
        horizontalScrolled(view,
                           static_cast<std::int16_t>(right ? home + view.hMov.smallChange : home));
        right = !right;
        redraw_Track(*state, surface);
        benchmark::DoNotOptimize(surface.pixels().constBits());
    }
    bench.counters["side"] = s;
}
BENCHMARK_CAPTURE(scrollStep, opening, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scrollStep, 2000, 2000)->Unit(benchmark::kMillisecond);

void redrawRecording(benchmark::State& bench) {
    auto state = fullLayout();
    RecordingSurface surface;
    for (auto _ : bench) {
        surface.reset();
        redraw_Track(*state, surface);
        benchmark::DoNotOptimize(surface.ops().data());
    }
    bench.counters["ops"] = static_cast<double>(surface.ops().size());
}
BENCHMARK(redrawRecording)->Unit(benchmark::kMillisecond);

PickResult pickIn(const State& state) {
    const Session& session = state.session;
    return pickElement(state.catalogue, state.document, session.selection, 30.0F, 40.0F);
}

void pick(benchmark::State& bench) {
    auto state = fullLayout();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(pickIn(*state));
    }
}
BENCHMARK(pick)->Unit(benchmark::kMicrosecond);

// A click on the window's picture: the pick, then the redraw that shows it.
void pickOnRaster(benchmark::State& bench) {
    auto state = fullLayout();
    RasterSurface surface(QSize(337, 337));
    redraw_Track(*state, surface);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(pickIn(*state));
        redraw_Track(*state, surface);
        benchmark::DoNotOptimize(surface.pixels().constBits());
    }
}
BENCHMARK(pickOnRaster)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellorin
