#include "drawing/raster/RasterSurface.h"
#include "redraw/Redraw.h"
#include "support/TestState.h"
#include "view/ViewControl.h"
#include "view/ZoomToFit.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The font library keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace pellorin {
namespace {

// What a surface keeps between redraws (the grid, the laid-out numbers, the
// pens) must never show: after a resize, a zoom or a scroll the reused
// surface has to give the picture a new surface of that size draws.
class RedrawCaches : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "redraw_tests";
            static char* argv[] = {name, nullptr};
            if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            // Kept for the whole run.
            static QGuiApplication* app = new QGuiApplication(argc, argv);
            (void)app;
        }
    }
};

// Pieces drawn from the whole catalogue by a fixed sequence, numbers shown.
std::unique_ptr<State> layoutOf(int piecesPerTrack) {
    auto state = test::makeState();
    std::uint32_t seed = 777;
    for (int t = 0; t < trackCount; ++t) {
        selectTrack(state->session.selection, t);
        for (int i = 0; i < piecesPerTrack; ++i) {
            seed = seed * 1103515245U + 12345U;
            const int entry = static_cast<int>((seed >> 16) % 39U);
            addPiece(state->document, state->session.selection, state->catalogue.entry(entry).code);
        }
    }
    selectTrack(state->session.selection, 1);
    state->session.selection.trackCursor = {3, 3, 3};
    state->session.numbersShown = true;
    fitView(state->session.view, layoutBounds(state->catalogue, state->document));
    return state;
}

struct Grid {
    const char* name;
    std::int16_t type, step;
    bool picture; // a background picture under the plan
};

TEST_F(RedrawCaches, AReusedSurfaceDrawsWhatANewOneDraws) {
    const Grid grids[] = {{"no grid", 0, 10, false},
                          {"lines", 1, 10, false},
                          {"fine lines", 1, 3, false},
                          {"dots", 2, 25, false},
                          {"lines over a picture", 1, 10, true}};
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(200, 220, 250));
    QPainter(&picture).fillRect(10, 10, 30, 20, QColor(40, 90, 40));
    const auto fresh = [&](const State& state, QSize size, bool withPicture) {
        RasterSurface s(size);
        if (withPicture) {
            s.setBackgroundPicture(picture);
        }
        redraw_Track(state, s);
        return s.image();
    };
    for (const int pieces : {6, 40}) {
        for (const Grid& grid : grids) {
            auto state = layoutOf(pieces);
            ViewState& view = state->session.view;
            view.gridType = grid.type;
            view.gridStep = grid.step;
            RasterSurface reused(QSize(500, 500));
            if (grid.picture) {
                reused.setBackgroundPicture(picture);
            }
            // Each step changes the state or the size; the picture after it
            // is compared, then drawn again unchanged and compared once more.
            const std::pair<const char*, std::function<void()>> steps[] = {
                {"first", [] {}},
                {"resized to 337", [&] { reused.resize(QSize(337, 337)); }},
                {"resized to 730", [&] { reused.resize(QSize(730, 730)); }},
                {"zoomed in", [&] { zoomIn(view); }},
                {"scrolled right",
                 [&] {
                     horizontalScrolled(
                         view, static_cast<std::int16_t>(view.hMov.value + view.hMov.smallChange));
                 }},
                {"scrolled down",
                 [&] {
                     verticalScrolled(
                         view, static_cast<std::int16_t>(view.vMov.value + view.vMov.smallChange));
                 }},
                {"zoomed out", [&] { zoomOut(view); }},
                {"resized to 901", [&] { reused.resize(QSize(901, 901)); }},
                {"numbers hidden", [&] { state->session.numbersShown = false; }},
                {"resized to 731", [&] { reused.resize(QSize(731, 731)); }},
                {"back to 901", [&] { reused.resize(QSize(901, 901)); }},
                {"numbers shown", [&] { state->session.numbersShown = true; }},
            };
            for (const auto& [name, step] : steps) {
                step();
                const QImage expected = fresh(*state, reused.size(), grid.picture);
                for (int again = 0; again < 2; ++again) {
                    redraw_Track(*state, reused);
                    ASSERT_EQ(reused.image(), expected) << pieces << " pieces, " << grid.name
                                                        << ", " << name << (again ? ", again" : "");
                }
            }
        }
    }
}

} // namespace
} // namespace pellorin
