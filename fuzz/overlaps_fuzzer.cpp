// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings and track file: the overlap check keeps to its limit, names
// only real pairs of the layout in order, never a piece with its neighbour,
// and an extension of any codes can be tried against it.
#include "FuzzState.h"
#include "driving/OverlapCheck.h"

#include <cstdint>
#include <tuple>

using namespace pellorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto state = fuzz::startedState({reinterpret_cast<const char*>(data), size});
    const PieceTable& table = state->catalogue;
    const Document& document = state->document;
    const OverlapReport report = findOverlaps(table, document);
    fuzz::require(report.overlaps.size() <= static_cast<std::size_t>(mostOverlaps), "overlaps",
                  "more pairs than the limit");
    fuzz::require(!report.truncated ||
                      report.overlaps.size() == static_cast<std::size_t>(mostOverlaps),
                  "overlaps", "cut short below the limit");
    const Overlap* previous = nullptr;
    for (const Overlap& o : report.overlaps) {
        fuzz::require(o.track >= 0 && o.track < trackCount && o.otherTrack >= o.track &&
                          o.otherTrack < trackCount,
                      "overlaps", "a track out of range");
        fuzz::require(o.element >= 0 && o.element <= document.last(o.track) &&
                          o.otherElement >= 0 && o.otherElement <= document.last(o.otherTrack),
                      "overlaps", "an element out of range");
        fuzz::require(o.track != o.otherTrack || o.otherElement > o.element + 1, "overlaps",
                      "a piece overlaps itself or its neighbour");
        if (previous != nullptr) {
            fuzz::require(std::tie(previous->track, previous->element) <=
                              std::tie(o.track, o.element),
                          "overlaps", "pairs out of order");
        }
        fuzz::require(report.involves(o.track, o.element), "overlaps", "a pair not involved");
        fuzz::require(!overlapText(o).empty(), "overlaps", "no text");
        previous = &o;
    }
    // Any codes of the catalogue after each track's last piece.
    const OutlineIndex index(table, document);
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < size && codes.size() < 6; i += 7) {
        if (const PieceRecord& r = table.entry(data[i] % table.pieceCount); !r.code.empty()) {
            codes.push_back(r.code);
        }
    }
    for (int track = 0; track < trackCount && !codes.empty(); ++track) {
        (void)extensionOverlaps(table, index, document, track, codes);
    }
    return 0;
}
