// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a track file: the reader refuses with a message or gives data
// that loads, saves and loads again to the same layout.
#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"
#include "project/CircuitFiles.h"
#include "storage/TrackFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace pellorin;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "track file fuzzer: %s\n", what);
        std::abort();
    }
}

// Builds a fresh state for each load, so nothing carries over between the layouts compared. The
// piece table is filled before the track file is applied to the state.
std::unique_ptr<State> loaded(const TrackFileData& data) {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    applyTrackFile(*s, data, "/fuzz/circuit.trk");
    return s;
}

// Reads text the program itself has written, so a refusal here is a failure, unlike one of the
// input. The message and the whole file are printed first, because require() prints only its fixed
// text and then aborts; past it, p.data surely holds a value.
std::unique_ptr<State> reloaded(const std::string& text) {
    const TrackFileParse p = parseTrackFile(text, "saved.trk");
    if (!p.data) {
        std::fprintf(stderr, "%s\n--- file ---\n%s\n", p.error.c_str(), text.c_str());
    }
    require(p.data.has_value(), "a saved file was refused");
    return loaded(*p.data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TrackFileParse parse = parseTrackFile(bytes, "fuzz.trk");
    if (!parse.data) {
        // rfind with position 0 tries the start of the string only, so this asks whether the
        // message begins with the file name and line.
        require(parse.error.rfind("fuzz.trk, line ", 0) == 0, "refusal without file and line");
        return 0;
    }
    const auto first = loaded(*parse.data);
    // The reference is the first loaded state, not the input bytes: loading may settle odd input,
    // but what it settled on must survive the save.
    const std::string saved = trackFileText(first->document, first->session.view);
    const auto second = reloaded(saved);
    for (int t = 0; t < trackCount; ++t) {
        require(elementListRows(first->document, t) == elementListRows(second->document, t),
                "codes changed");
    }
    const Room& room = first->document.room;
    require(room.roomPointCount == second->document.room.roomPointCount, "room count changed");
    require(room.roomPoints == second->document.room.roomPoints, "room points changed");
    const ViewState& v = first->session.view;
    const ViewState& w = second->session.view;
    // The horizontal bar is compared by value alone, the vertical one by value and both ends of
    // its range.
    require(v.hMov.value == w.hMov.value, "horizontal value changed");
    require(v.vMov.value == w.vMov.value, "vertical value changed");
    require(v.vMov.minimum == w.vMov.minimum, "vertical range changed");
    require(v.vMov.maximum == w.vMov.maximum, "vertical range changed");
    // After one save the file is settled: saving again writes the same text.
    const std::string again = trackFileText(second->document, second->session.view);
    // The two texts compared come from the second and third states; the first save is judged above
    // by the layout it gives.
    const auto third = reloaded(again);
    require(trackFileText(third->document, third->session.view) == again, "a second save differs");
    return 0;
}
