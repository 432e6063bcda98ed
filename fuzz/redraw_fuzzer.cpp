// Any bytes as a settings file and a track file, then one full redraw: no
// input may crash it, make it run for ever or ask for unbounded drawing. The
// input is the settings text, a line "=====", and the track file; without
// that line it is all track file, read with the built-in settings.
#include "catalogue/PieceTable.h"
#include "drawing/NullSurface.h"
#include "layout/Availability.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"
#include "project/CircuitFiles.h"
#include "redraw/Redraw.h"
#include "storage/SettingsFile.h"
#include "storage/SettingsStartup.h"
#include "storage/TrackFile.h"
#include "view/ViewControl.h"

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
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto state = std::make_unique<State>();
    buildPieceTable(state->catalogue);
    applyBuiltInSettings(*state);
    constexpr std::string_view separator = "\n=====\n";
    if (const auto at = bytes.find(separator); at != std::string_view::npos) {
        applySettingsText(*state, bytes.substr(0, at + 1), "fuzz.ini");
        bytes.remove_prefix(at + separator.size());
    }
    setupScrollBars(state->session.view);
    initialiseTracks(state->document, state->session.selection);

    const TrackFileParse parse = parseTrackFile(bytes, "fuzz.trk");
    if (parse.data) {
        applyTrackFile(*state, *parse.data, "/fuzz/circuit.trk");
    }
    storeUsedCounts(state->catalogue,
                    availability(state->catalogue, state->document, state->colors));
    CountingSurface surface;
    redraw_Track(*state, surface);
    return 0;
}
