// Any bytes as a track file: the reader refuses with a message or gives data
// that loads, saves and loads again to the same layout.
#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "layout/TrackEditing.h"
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

std::unique_ptr<State> loaded(const TrackFileData& data) {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    applyTrackFile(*s, data, "/fuzz/circuit.trk");
    return s;
}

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
        require(parse.error.rfind("fuzz.trk, line ", 0) == 0, "refusal without file and line");
        return 0;
    }
    const auto first = loaded(*parse.data);
    const std::string saved = trackFileText(*first);
    const auto second = reloaded(saved);
    for (int t = 0; t < trackCount; ++t) {
        require(elementListRows(*first, t) == elementListRows(*second, t), "codes changed");
    }
    require(first->view.roomPointCount == second->view.roomPointCount, "room count changed");
    require(first->view.roomPoints == second->view.roomPoints, "room points changed");
    require(first->view.hMov.value == second->view.hMov.value, "horizontal value changed");
    require(first->view.vMov.value == second->view.vMov.value, "vertical value changed");
    require(first->view.vMov.minimum == second->view.vMov.minimum, "vertical range changed");
    require(first->view.vMov.maximum == second->view.vMov.maximum, "vertical range changed");
    // After one save the file is settled: saving again writes the same text.
    const std::string again = trackFileText(*second);
    require(trackFileText(*reloaded(again)) == again, "a second save differs");
    return 0;
}
