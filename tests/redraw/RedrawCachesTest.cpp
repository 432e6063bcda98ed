// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/RasterSurface.h"
#include "driving/OverlapCheck.h"
#include "redraw/OverlapMarks.h"
#include "redraw/PlanRedraw.h"
#include "redraw/Redraw.h"
#include "support/GuiApplication.h"
#include "support/TestState.h"
#include "view/ViewControl.h"
#include "view/ZoomToFit.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The font library keeps a few allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name, hence the C linkage, and leaves out leaks
    // whose call stack matches a "leak:" pattern. In a build without it nothing calls the
    // function.
    return "leak:libfontconfig.so\n";
}

namespace pellorin {
namespace {

// What a surface keeps between redraws (the grid, the laid-out numbers, the
// pens) must never show: after a resize, a zoom or a scroll the reused
// surface has to give the picture a new surface of that size draws.
class RedrawCaches : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureGuiApplication(); }
};

// Pieces drawn from the whole catalogue by a fixed sequence, numbers shown.
std::unique_ptr<State> layoutOf(int piecesPerTrack) {
    auto state = test::makeState();
    // The seed is fixed, so two calls with the same count build the same layout and a failure can
    // be repeated. It runs on from track to track, which gives the tracks different pieces. The
    // unsigned product wraps modulo 2^32, which is well defined.
    std::uint32_t seed = 777;
    for (int t = 0; t < trackCount; ++t) {
        selectTrack(state->session.selection, t);
        for (int i = 0; i < piecesPerTrack; ++i) {
            seed = seed * 1103515245U + 12345U;
            // The upper bits are used because the low bits of such a generator repeat after few
            // steps. The remainder is an index from 0 to 38. The first seed becomes 2732865806,
            // shifted 41700, and 41700 % 39 picks entry 9.
            const int entry = static_cast<int>((seed >> 16) % 39U);
            addPiece(state->document, state->session.selection, state->catalogue.entry(entry).code);
        }
    }
    // Adding pieces moved the selection along the tracks, so it is set afterwards. Element 3
    // exists even in the layout of 6 pieces per track, with elements on both sides of it.
    selectTrack(state->session.selection, 1);
    state->session.selection.trackCursor = {3, 3, 3};
    state->session.numbersShown = true;
    // This has to follow the last addPiece, as the bounds are taken from the finished document.
    fitView(state->session.view, layoutBounds(state->catalogue, state->document));
    return state;
}

// Numbers for what the tracks and the room hold, as the project hands them
// out: the same content always gets the same number, and no other does.
class Revisions {
public:
    DocumentRevision of(const Document& d) {
        DocumentRevision r;
        for (int t = 0; t < trackCount; ++t) {
            const auto k = static_cast<std::size_t>(t);
            std::string held = bits(d.startX[k]) + bits(d.startY[k]) + bits(d.startAngle[k]) +
                               bits(d.startHeight[k]);
            for (int i = 0; i <= d.last(t); ++i) {
                const Element e = d.element(t, i);
                held += e.code + ',' + bits(e.height) + std::to_string(e.link) + '\n';
            }
            r.tracks[k] = number(std::to_string(t) + held);
        }
        std::string room;
        for (const auto& point : d.room.roomPoints) {
            for (const std::int16_t v : point) {
                room += std::to_string(v) + ',';
            }
        }
        r.room = number("room" + room + bits(d.room.roomPointCount));
        return r;
    }

private:
    static std::string bits(float v) {
        return std::to_string(std::bit_cast<std::uint32_t>(v)) + ',';
    }
    std::uint64_t number(const std::string& held) {
        return numbers_.try_emplace(held, numbers_.size() + 1).first->second;
    }
    std::map<std::string, std::uint64_t> numbers_;
};

// One grid setting for a run of the steps. The type and step go into the view unchanged, and the
// name appears in failure messages.
struct Grid {
    const char* name;
    std::int16_t type, step;
    bool picture; // a background picture under the plan
};

// Two layouts, five grids and twelve steps give 120 states, each drawn twice on the reused
// surface.
TEST_F(RedrawCaches, AReusedSurfaceDrawsWhatANewOneDraws) {
    const Grid grids[] = {{"no grid", 0, 10, false},
                          {"lines", 1, 10, false},
                          {"fine lines", 1, 3, false},
                          {"dots", 2, 25, false},
                          {"lines over a picture", 1, 10, true}};
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(200, 220, 250));
    // The painter is a temporary, so it has finished with the picture by the end of this
    // statement. The rectangle lies off centre, so a flipped or shifted picture would differ.
    QPainter(&picture).fillRect(10, 10, 30, 20, QColor(40, 90, 40));
    // The reference picture: its surface exists for this one call, so nothing from an earlier
    // redraw can be in it.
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
            // A new state and a new surface for each grid keep the zoom, scroll and number changes
            // of one run out of the next.
            auto state = layoutOf(pieces);
            // The steps capture this reference, the state and the surface by reference, so they
            // act on the values current when they run.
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
                     // The position is read when the step runs, after the zoom before it may have
                     // changed the scroll range. The sum is an int by promotion and is cast back
                     // to the type the call takes.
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
                // Taken after the step and with the size the reused surface has now, so resize
                // steps need no expected size of their own.
                const QImage expected = fresh(*state, reused.size(), grid.picture);
                // The first pass draws after a change, the second with nothing changed, when the
                // most can be reused.
                for (int again = 0; again < 2; ++again) {
                    redraw_Track(*state, reused);
                    // Stops at the first difference, since the later steps build on this one and
                    // would fail with it.
                    ASSERT_EQ(reused.image(), expected) << pieces << " pieces, " << grid.name
                                                        << ", " << name << (again ? ", again" : "");
                }
            }
        }
    }
}

// The pixels of two pictures of one size outside a box are the same.
bool sameOutside(const QImage& a, const QImage& b, const QRect& box) {
    // Four bytes per pixel, so both pictures must be in a 32-bit format.
    const auto bytes = [](int pixels) { return static_cast<std::size_t>(pixels) * 4U; };
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        // QRect::bottom() is the last row inside the box. An empty QRect has top 0 and bottom -1,
        // so each row counts as outside and the whole pictures must match.
        if (y < box.top() || y > box.bottom()) {
            if (std::memcmp(p, q, bytes(a.width())) != 0) {
                return false;
            }
            continue;
        }
        // Clamping lets the box reach past the picture's edges. The right bound is one past the
        // last column inside: a box from 10 with width 5 has right() 14, so in a picture 100 wide
        // columns 0 to 9 and 15 to 99 are compared.
        const int left = std::clamp(box.left(), 0, a.width());
        const int right = std::clamp(box.right() + 1, 0, a.width());
        if (std::memcmp(p, q, bytes(left)) != 0 ||
            std::memcmp(p + bytes(right), q + bytes(right), bytes(a.width() - right)) != 0) {
            return false;
        }
    }
    return true;
}

// The window keeps the layer under the active track and draws only the
// active track over it while the layer's inputs stay, after a click only
// the pixels around the old and the new current element, and shows a kept
// picture again where undos and redos come back to one. Whatever changes,
// the picture must be the one a new surface gets from a full redraw, and
// the pixels outside the box it reports must be those of the picture before.
TEST_F(RedrawCaches, WhatTheWindowKeepsOfThePlanNeverShows) {
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(QColor(250, 230, 200));
    const auto marks = [](const State& state) {
        return [&state](Surface& s) {
            drawOverlapMarks(state, findOverlaps(state.catalogue, state.document), s);
        };
    };
    for (const int side : {480, 730}) {
        for (const Grid& grid : {Grid{"lines", 1, 10, false}, Grid{"dots", 2, 25, false},
                                 Grid{"lines over a picture", 1, 10, true}}) {
            auto state = layoutOf(40);
            ViewState& view = state->session.view;
            view.gridType = grid.type;
            view.gridStep = grid.step;
            Selection& selection = state->session.selection;
            Document& document = state->document;
            QImage shown = grid.picture ? picture : QImage();
            std::optional<PictureOnPlan> placement;
            bool previewShown = false;
            RasterSurface reused(QSize(side, side));
            PlanRedraw redraw;
            Revisions revisions;
            Document undone;
            Selection undoneSelection;
            State moved;
            const auto back = [&](const State& to) {
                state->document = to.document;
                state->session.selection = to.session.selection;
            };
            const std::pair<const char*, std::function<void()>> steps[] = {
                {"first", [] {}},
                {"a click", [&] { selectElement(document, selection, 10); }},
                {"a click further on", [&] { selectElement(document, selection, 33); }},
                {"a click on the first", [&] { selectElement(document, selection, 0); }},
                {"the active track moved", [&] { document.startX[1] += 7.5F; }},
                {"moved back, as an undo does", [&] { document.startX[1] -= 7.5F; }},
                {"a click after moving back", [&] { selectElement(document, selection, 36); }},
                {"moved again, as a redo does", [&] { document.startX[1] += 7.5F; }},
                {"a click after the move",
                 [&] {
                     selectElement(document, selection, 20);
                     moved = *state;
                 }},
                {"moved up", [&] { document.startY[1] += 5.0F; }},
                {"turned", [&] { document.startAngle[1] += 0.2F; }},
                {"back two steps, as undos go", [&] { back(moved); }},
                {"on two steps, as redos go",
                 [&] {
                     document.startY[1] += 5.0F;
                     document.startAngle[1] += 0.2F;
                 }},
                {"back two steps to another element",
                 [&] {
                     back(moved);
                     selectElement(document, selection, 25);
                 }},
                {"an element deleted", [&] { deleteElement(document, selection); }},
                {"a click after the delete", [&] { selectElement(document, selection, 4); }},
                {"the delete undone",
                 [&] {
                     state->document = undone;
                     state->session.selection = undoneSelection;
                 }},
                {"a piece added", [&] { addPiece(document, selection, "C8206"); }},
                {"insert mode", [&] { toggleInsert(selection); }},
                {"the active track raised", [&] { document.setHeight(1, 5, 12.0F); }},
                {"a click on the raised track", [&] { selectElement(document, selection, 6); }},
                {"flat again", [&] { document.setHeight(1, 5, 0.0F); }},
                {"the room changed",
                 [&] {
                     Room& room = document.room;
                     room.roomPoints[1] = {-50, -50, 0};
                     room.roomPoints[2] = {80, -50, 1};
                     room.roomPoints[3] = {80, 90, 1};
                     room.roomPointCount = 3.0F;
                 }},
                {"an inactive track moved", [&] { document.startY[2] -= 4.0F; }},
                {"another track chosen", [&] { selectTrack(selection, 2); }},
                {"a click on it", [&] { selectElement(document, selection, 5); }},
                {"a preview shown", [&] { previewShown = true; }},
                {"a click under the preview", [&] { selectElement(document, selection, 8); }},
                {"the preview gone", [&] { previewShown = false; }},
                {"all tracks", [&] { selectAll(selection); }},
                {"one track again", [&] { selectTrack(selection, 0); }},
                {"new colours", [&] { state->colors.colorInactive = rgb(90, 90, 200); }},
                {"a click in new colours", [&] { selectElement(document, selection, 12); }},
                {"numbers hidden", [&] { state->session.numbersShown = false; }},
                {"a larger font", [&] { view.fontSize = 11.0F; }},
                {"zoomed in", [&] { zoomIn(view); }},
                {"a click zoomed in", [&] { selectElement(document, selection, 30); }},
                {"resized", [&] { reused.resize(QSize(side + 37, side + 37)); }},
                {"a click after the resize", [&] { selectElement(document, selection, 3); }},
                {"a new picture",
                 [&] {
                     shown = picture.mirrored();
                     reused.setBackgroundPicture(shown);
                 }},
                {"the picture placed",
                 [&] {
                     placement = PictureOnPlan{-40.0F, 60.0F, 70.0F};
                     reused.setBackgroundPlacement(placement);
                 }},
                {"a click after all that", [&] { selectElement(document, selection, 2); }},
                {"no element chosen", [&] { selectElement(document, selection, -1); }},
            };
            reused.setBackgroundPicture(shown);
            QImage before;
            for (const auto& [name, step] : steps) {
                if (std::string(name) == "an element deleted") {
                    undone = document;
                    undoneSelection = selection;
                }
                step();
                // A preview is drawn on top as the marks are, but does not
                // follow the document.
                const auto onTop = [&](Surface& s) {
                    marks (*state)(s);
                    if (previewShown) {
                        s.circle(10.0F, 10.0F, 25.0F, rgb(0, 0, 0));
                    }
                };
                RasterSurface fresh(reused.size());
                fresh.setBackgroundPicture(shown);
                fresh.setBackgroundPlacement(placement);
                const Availability expectedColours = redraw_Track(*state, fresh);
                onTop(fresh);
                // Drawn again unchanged, the picture stays as it is.
                for (int again = 0; again < 2; ++again) {
                    const PlanRedraw::Drawn drawn =
                        redraw.draw(*state, revisions.of(document), reused, onTop, !previewShown);
                    const QImage after = reused.image();
                    const std::string where = std::to_string(side) + " pixels, " + grid.name +
                                              ", " + name + ", draw " + std::to_string(again);
                    ASSERT_EQ(after, fresh.image()) << where;
                    if (before.size() == after.size()) {
                        ASSERT_TRUE(sameOutside(before, after, drawn.changed)) << where;
                    }
                    ASSERT_EQ(drawn.availability.trackColor, expectedColours.trackColor) << where;
                    before = after;
                }
            }
        }
    }
}

} // namespace
} // namespace pellorin
