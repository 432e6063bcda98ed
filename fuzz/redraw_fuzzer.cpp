// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file and a track file, then one full redraw: no
// input may crash it, make it run for ever or ask for unbounded drawing. The
// input is the settings text, a line "=====", and the track file; without
// that line it is all track file, read with the built-in settings.
#include "FuzzState.h"
#include "drawing/NullSurface.h"
#include "redraw/Redraw.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace pellorin;

namespace {

// More than any plan of the model's limits draws; the grid's budget and the
// pieces' counts keep a redraw far below it.
constexpr long maxOperations = 1'000'000;

class CountingSurface : public NullSurface {
public:
    using Surface::circle;

    void line(float, float, float, float, Rgb) override { count(); }
    void circle(float, float, float, Rgb, std::optional<ArcAngles>, std::optional<float>) override {
        count();
    }
    void point(float, float) override { count(); }
    void text(const std::string&) override { count(); }

private:
    void count() {
        if (++operations_ > maxOperations) {
            std::fprintf(stderr, "redraw fuzzer: more than %ld drawing operations\n",
                         maxOperations);
            std::abort();
        }
    }
    long operations_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto state = fuzz::startedState(bytes);
    CountingSurface surface;
    redraw_Track(*state, surface);
    return 0;
}
