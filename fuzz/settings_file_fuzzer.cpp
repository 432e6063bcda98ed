// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file: the reader never fails, each writer's
// rewrite settles after one pass, and a rewrite of one section leaves every
// line outside it as it was, byte for byte.
#include "catalogue/PieceTable.h"
#include "layout/State.h"
#include "numbers/NumberText.h"
#include "storage/RoomLines.h"
#include "storage/SettingsFile.h"
#include "storage/TextCodec.h"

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

// Rewrites "[Grid]" alone in a file holding that header once: everything up
// to the header stays, the new lines follow, at most two old lines go, and the
// rest of the file follows unchanged, byte for byte.
void checkOneSectionRewrite(std::string_view bytes) {
    const std::string values[] = {"Type=2", "Step=5"};
    const std::string out = rewriteSettingsText(bytes, {{"[Grid]", {values[0], values[1]}}});
    const std::vector<RawLine> lines = splitLinesWithEnds(bytes);
    // New lines take the file's own line end where all agree, else CR LF.
    std::string_view lineEnd;
    bool mixed = false;
    for (const RawLine& line : lines) {
        if (!line.end.empty()) {
            mixed = mixed || (!lineEnd.empty() && line.end != lineEnd);
            lineEnd = line.end;
        }
    }
    if (mixed || lineEnd.empty()) {
        lineEnd = "\r\n";
    }
    std::vector<std::size_t> starts;
    std::vector<std::size_t> headers;
    std::size_t at = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        starts.push_back(at);
        at += lines[i].text.size() + lines[i].end.size();
        std::string_view text = lines[i].text;
        if (i == 0) {
            text.remove_prefix(byteOrderMark(text).size());
        }
        if (decodeLine(text) == "[Grid]") {
            headers.push_back(i);
        }
    }
    starts.push_back(bytes.size());
    if (headers.empty()) {
        require(out == bytes, "a file without the section changed");
        return;
    }
    if (headers.size() > 1) {
        return;
    }
    const std::size_t k = headers.front();
    std::string head(bytes.substr(0, starts[k] + lines[k].text.size()));
    head += lines[k].end.empty() ? lineEnd : lines[k].end;
    for (const std::string& value : values) {
        head.append(value).append(lineEnd);
    }
    bool matched = false;
    for (std::size_t next = k + 1; next <= std::min(k + 3, lines.size()); ++next) {
        matched = matched || out == head + std::string(bytes.substr(starts[next]));
    }
    require(matched, "a line outside the rewritten section changed");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto s = std::make_unique<State>();
    buildPieceTable(s->catalogue);
    applySettingsText(*s, bytes, "fuzz.ini");
    checkOneSectionRewrite(bytes);

    const ViewState& v = s->session.view;
    const std::vector<SectionText> sections = {
        {"[Colors]", colorLines(s->colors)},
        {"[Settings]", {"MidX=" + numberText(v.viewCentreX), "MidY=0", "Zoom=320", "MWid=1000"}},
        {"[Units]", {"Type=0", "Curr=" + v.currencyText}},
        {"[Room]", roomLines(s->document.room)},
        {"[My Loose Track]", looseTrackLines(s->catalogue, s->stock)},
        {"[Best Prices]", priceLines(s->catalogue, s->stock)},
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
