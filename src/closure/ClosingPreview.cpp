// SPDX-License-Identifier: GPL-3.0-or-later
#include "closure/ClosingPreview.h"

#include "drawing/DashedSurface.h"
#include "drawing/PieceRoutines.h"
#include "layout/TrackLaying.h"

namespace pellorin {
namespace {

// Draws laid track as a dashed preview over what a surface already shows. Both public functions
// end in drawDashed: one first lays the codes onward from the end of a walked track, the other
// takes a track that is already laid. Rails and elements alike get the active colour.
void drawDashed(const LaidTrack& laid, const Colors& colors, Surface& surface) {
    Colors dashed = colors;
    dashed.colorRail = colors.colorActive;
    const PieceContext context{dashed};
    DashedSurface preview(surface, colors.colorActive);
    drawLaidTrack(laid, context, preview, [&](int) { return colors.colorActive; });
}

} // namespace

void drawClosingPreview(const PieceTable& catalogue, const Document& document, const Colors& colors,
                        int track, const std::vector<std::string>& codes, Surface& surface) {
    if (track < 0 || track >= trackCount || codes.empty()) {
        return;
    }
    const LaidTrack walked = layTrack(catalogue, document, track);
    const int last = document.last(track);
    LaidTrack added = layCodes(catalogue, codes, walked.end,
                               last >= 0 ? std::string_view(document.code(track, last)) : "");
    // Moves the new elements' indices past those of the walked track: after 5 laid elements, index
    // 0 becomes 5.
    for (LaidElement& e : added.elements) {
        e.index += static_cast<int>(walked.elements.size());
    }
    drawDashed(added, colors, surface);
}

void drawCircuitPreview(const LaidTrack& laid, const Colors& colors, Surface& surface) {
    drawDashed(laid, colors, surface);
}

} // namespace pellorin
