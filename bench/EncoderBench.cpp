// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the plan as a picture file: the full layout in view at 2000 pixels,
// encoded the way render and the guide do.
#include "FullLayout.h"
#include "documents/GifWriter.h"
#include "documents/ImageEncoders.h"
#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"
#include "support/TestState.h"
#include "view/ZoomToFit.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>

namespace pellorin {
namespace {

// A plan-like picture: a fine grid and many antialiased curves, so that the
// colours come in runs as they do in a drawing.
QImage planLike(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1.0));
    for (int k = 0; k < side; k += 8) {
        p.drawLine(k, 0, k, side);
        p.drawLine(0, k, side, k);
    }
    std::uint32_t seed = 12345;
    for (int i = 0; i < 1500; ++i) {
        seed = seed * 1103515245U + 12345U;
        const double x = (seed >> 8) % static_cast<std::uint32_t>(side);
        seed = seed * 1103515245U + 12345U;
        const double y = (seed >> 8) % static_cast<std::uint32_t>(side);
        p.setPen(QPen(i % 3 == 0 ? QColor(0, 0, 200) : QColor(160, 160, 160), 3.3));
        p.drawArc(QRectF(x, y, 60, 60), 0, 45 * 16);
    }
    return image;
}

void encodeGifBench(benchmark::State& bench) {
    const QImage image = planLike(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(encodeGif(image).bytes.size());
    }
}
BENCHMARK(encodeGifBench)->Name("encodeGif")->Arg(2000)->Unit(benchmark::kMillisecond);

void indexGifBench(benchmark::State& bench) {
    const QImage image = planLike(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(indexedPicture(image).indices.data());
    }
}
BENCHMARK(indexGifBench)->Name("indexGif")->Arg(2000)->Unit(benchmark::kMillisecond);

void encodePngBench(benchmark::State& bench) {
    const QImage image = planLike(2000);
    const auto level = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        benchmark::DoNotOptimize(encodePng(image, level).bytes.size());
    }
}
BENCHMARK(encodePngBench)
    ->Name("encodePng/2000/level")
    ->Arg(1)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

// The plan itself: the full layout zoomed to fit, numbers shown, drawn at
// 2000 pixels as render draws it.
QImage fullLayoutPlan() {
    auto state = test::makeState();
    bench::fillBusyLayout(*state);
    fitView(state->session.view, layoutBounds(state->catalogue, state->document));
    RasterSurface surface(QSize(2000, 2000));
    redraw_Track(*state, surface);
    return surface.image();
}

void encodePlanPngBench(benchmark::State& bench) {
    const QImage image = fullLayoutPlan();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(encodePng(image, 1).bytes.size());
    }
}
BENCHMARK(encodePlanPngBench)->Name("encodePng/fullLayout2000")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellorin
