// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an XTrackCAD layout: the import refuses with its file and
// line, or gives tracks of catalogue pieces at finite places, which export
// and import again to the same codes.
#include "catalogue/PieceTable.h"
#include "exchange/XtcImport.h"
#include "exchange/XtcLayout.h"
#include "layout/State.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace pellorin;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "xtc import fuzzer: %s\n", what);
        std::abort();
    }
}

// Built at the first call and shared by all later inputs, which saves rebuilding the table each
// time. Callers get a const reference, so one input cannot change the catalogue for the next.
const PieceTable& catalogue() {
    static const PieceTable table = [] {
        PieceTable t;
        buildPieceTable(t);
        return t;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const XtcImportResult first = importXtc(bytes, "fuzz.xtc", catalogue());
    if (!first.layout) {
        // A refusal must begin with the name passed to importXtc and stay on one line.
        require(first.error.rfind("fuzz.xtc", 0) == 0, "refusal without the file's name");
        require(first.error.find('\n') == std::string::npos, "refusal of more than one line");
        return 0;
    }
    // The export takes a whole State, so the imported document is put into one together with the
    // same catalogue it was read with.
    State state;
    state.catalogue = catalogue();
    state.document = first.layout->document;
    for (int t = 0; t < trackCount; ++t) {
        const auto ti = static_cast<std::size_t>(t);
        // last() is an index, not a count, so its highest allowed value is maxElements - 1. This
        // is checked before the loop below reads codes up to it.
        require(state.document.last(t) < maxElements, "a track beyond its last place");
        // Tested for empty tracks too; isfinite turns down NaN as well as both infinities.
        require(std::isfinite(state.document.startX[ti]) && std::isfinite(state.document.startY[ti]) &&
                    std::isfinite(state.document.startAngle[ti]),
                "a start point that is no number");
        for (int k = 0; k <= state.document.last(t); ++k) {
            require(catalogue().row(state.document.code(t, k)) != nullptr, "a code of no piece");
        }
    }
    const XtcImportResult second = importXtc(xtcLayout(state), "again.xtc", catalogue());
    require(second.layout.has_value(), "its own export was refused");
    for (int t = 0; t < trackCount; ++t) {
        // Only the codes must come back equal; start points are not compared, so a shift in them
        // passes.
        require(second.layout->document.trackCode[static_cast<std::size_t>(t)] ==
                    state.document.trackCode[static_cast<std::size_t>(t)],
                "export and import changed the codes");
    }
    return 0;
}
