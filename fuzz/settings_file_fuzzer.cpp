// Any bytes as a settings file: the reader never fails, and each writer's
// rewrite settles after one pass.
#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "storage/NumberText.h"
#include "storage/RoomLines.h"
#include "storage/SettingsFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace pellorin;

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "settings file fuzzer: %s\n", what);
        std::abort();
    }
}

bool holdsLineBreak(const std::vector<SectionText>& sections) {
    for (const SectionText& s : sections) {
        for (const std::string& line : s.lines) {
            if (line.find_first_of("\r\n") != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    applySettingsText(*s, bytes, "fuzz.ini");

    const ViewState& v = s->session.view;
    const std::vector<SectionText> sections = {
        {"[Colors]", colorLines(s->colors)},
        {"[Settings]", {"MidX=" + numberText(v.viewCentreX), "MidY=0", "Zoom=320", "MWid=1000"}},
        {"[Units]", {"Type=0", "Curr=" + v.currencyText}},
        {"[Room]", roomLines(s->document.room)},
        {"[My Loose Track]", looseTrackLines(s->catalogue)},
        {"[Best Prices]", priceLines(s->catalogue)},
        {"[Working Directory]", {s->session.paths.workingDir}},
    };
    if (holdsLineBreak(sections)) {
        return 0; // rewriteSection refuses these
    }
    const std::string once = rewriteSettingsText(bytes, sections);
    require(rewriteSettingsText(once, sections) == once, "a second rewrite differs");

    auto reread = std::make_unique<State>();
    buildPieceTable(reread->catalogue);
    applySettingsText(*reread, once, "rewritten.ini");
    return 0;
}
