// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a track-system file: reading never fails, a file read with
// the built-in systems makes a catalogue whose every piece can be laid, and
// what is read, written back, reads as the same pieces.
#include "catalogue/BuiltInSystems.h"
#include "catalogue/SystemFileWriter.h"
#include "catalogue/SystemLibrary.h"
#include "layout/TrackLaying.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace pellorin;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "system file fuzzer: %s\n", what);
        std::abort();
    }
}

// The built-in systems go in first and the tested text last, under the fixed name by which the
// entry point later finds it again. finish() runs once, after the last add, and the library is
// read only after that.
SystemLibrary libraryWith(std::string_view text) {
    SystemLibrary library;
    for (const BuiltInSystem& s : builtInSystems()) {
        library.add(std::string(s.fileName), std::string(s.fileName), SystemOrigin::BuiltIn,
                    s.text);
    }
    library.add("fuzz.toml", "fuzz.toml", SystemOrigin::User, text);
    library.finish();
    return library;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SystemLibrary library = libraryWith(text);
    // Problems are allowed for any input; only their form is checked, one line each.
    for (const SystemProblem& p : library.problems()) {
        require(p.text().find('\n') == std::string::npos, "a problem of more than one line");
    }
    const PieceTable table = library.build({});
    for (int i = 0; i < table.pieceCount; ++i) {
        const PieceRecord& r = table.entry(i);
        // Two rows sharing a code would fail here, since find() gives one row for both.
        require(table.find(r.code) == i, "a code that does not find its own row");
        // Each piece is laid alone from the default pose, so a bad figure shows up as an infinite
        // or NaN end point.
        const LaidElement e = layNext(&r, 0, Pose{}, nullptr);
        require(std::isfinite(e.end.x) && std::isfinite(e.end.y), "a piece laid off the plan");
    }
    const SystemFileEntry* read = nullptr;
    for (const SystemFileEntry& f : library.files()) {
        if (f.label == "fuzz.toml" && f.used && f.definition && f.definition->variantOf.empty()) {
            read = &f;
        }
    }
    // A text that was not used, gave no definition or is a variant of another system ends here,
    // with nothing to write back.
    if (read == nullptr) {
        return 0;
    }
    const SystemLibrary again = libraryWith(systemFileText(*read->definition));
    const PieceTable back = again.build({});
    // Both tables hold the built-in systems as well, so they compare row by row. The counts must
    // agree first, because the loop indexes the second table by the first one's range.
    require(back.pieceCount == table.pieceCount, "a file written back lays other pieces");
    for (int i = 0; i < table.pieceCount; ++i) {
        require(back.entry(i).code == table.entry(i).code, "a file written back renames a piece");
        // The comparison is exact: a length rounded on its way through the text fails.
        require(back.entry(i).laneLength1 == table.entry(i).laneLength1,
                "a file written back changes a figure");
    }
    return 0;
}
