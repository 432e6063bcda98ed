#include "closure/ClosingPreview.h"

#include "drawing/DashedSurface.h"
#include "drawing/PieceRoutines.h"
#include "layout/TrackLaying.h"

namespace pellorin {

void drawClosingPreview(const PieceTable& catalogue, const Document& document, const Colors& colors,
                        int track, const std::vector<std::string>& codes, Surface& surface) {
    if (track < 0 || track >= trackCount || codes.empty()) {
        return;
    }
    const LaidTrack walked = layTrack(catalogue, document, track);
    const int last = document.last(track);
    LaidTrack added = layCodes(catalogue, codes, walked.end,
                               last >= 0 ? std::string_view(document.code(track, last)) : "");
    for (LaidElement& e : added.elements) {
        e.index += static_cast<int>(walked.elements.size());
    }
    Colors dashed = colors;
    dashed.colorRail = colors.colorActive;
    const PieceContext context{dashed};
    DashedSurface preview(surface, colors.colorActive);
    drawLaidTrack(added, context, preview, [&](int) { return colors.colorActive; });
}

} // namespace pellorin
