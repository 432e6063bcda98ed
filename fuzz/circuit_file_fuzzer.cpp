// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a circuit file: the reader refuses in one line that names the
// file, or gives data that loads, saves and loads again to the same
// document and view, and saving it again writes the same text.
#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "project/CircuitFiles.h"
#include "storage/CircuitFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace pellorin;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "circuit file fuzzer: %s\n", what);
        std::abort();
    }
}

// Each call builds a new State with its own catalogue, so nothing from one load can leak into the
// next and hide a difference between them.
std::unique_ptr<State> loaded(const TrackFileData& data) {
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    applyTrackFile(*s, data, "/fuzz/circuit.pellorin");
    return s;
}

std::unique_ptr<State> reloaded(const std::string& text) {
    const TrackFileParse p = parseCircuitFile(text, "saved.pellorin");
    if (!p.data) {
        // The reader's reason and the whole text are printed first, because require() aborts with
        // only its own short message.
        std::fprintf(stderr, "%s\n--- file ---\n%s\n", p.error.c_str(), text.c_str());
    }
    require(p.data.has_value(), "a saved file was refused");
    return loaded(*p.data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries the size, as the fuzzer's bytes need not end in a NUL and may hold some
    // inside.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TrackFileParse parse = parseCircuitFile(bytes, "fuzz.pellorin");
    if (!parse.data) {
        // rfind with position 0 can match only at the very start, so this asks whether the message
        // begins with the name given to the parser above.
        require(parse.error.rfind("fuzz.pellorin", 0) == 0, "refusal without the file's name");
        require(std::none_of(parse.error.begin(), parse.error.end(),
                             [](char c) { return c == '\n' || c == '\r'; }),
                "a refusal of more than one line");
        return 0;
    }
    const auto first = loaded(*parse.data);
    // The text is made from the loaded state, not from the parsed data, so whatever loading
    // adjusts is already in it before the comparison starts.
    const std::string saved = circuitFileText(first->document, first->session.view);
    const auto second = reloaded(saved);
    require(first->document == second->document, "the document changed");
    const ViewState& v = first->session.view;
    const ViewState& w = second->session.view;
    require(v.hMov == w.hMov && v.vMov == w.vMov, "the scroll bars changed");
    require(v.viewLeft == w.viewLeft && v.viewTop == w.viewTop && v.width() == w.width(),
            "the window changed");
    // Comparing the texts also covers what is written to the file but not looked at by the field
    // checks above, such as view settings other than the scroll bars and the window.
    require(circuitFileText(second->document, second->session.view) == saved,
            "a second save differs");
    return 0;
}
