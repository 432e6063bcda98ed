/*
 * Draws proposed pieces past a track's end by walking the track for its last pen, then laying each
 * code through a dashing surface and handing the pen from piece to piece.
 */
#include "closure/ClosingPreview.h"

#include "drawing/DashedSurface.h"
#include "drawing/PieceRoutines.h"
#include "drawing/TrackWalk.h"

namespace pellorin {

void drawClosingPreview(const PieceTable& catalogue, const Document& document, const Colors& colors,
                        int track, const std::vector<std::string>& codes, Surface& surface) {
    if (track < 0 || track >= trackCount || codes.empty()) {
        return;
    }
    const TrackGeometry walked = walkTrack(catalogue, document, track);
    Colors dashed = colors;
    dashed.colorRail = colors.colorActive;
    const PieceContext context{catalogue, document, dashed, false, track};
    DashedSurface preview(surface, colors.colorActive);
    PenState pen;
    pen.penX = walked.end.x;
    pen.penY = walked.end.y;
    pen.penAngle = walked.end.angle;
    pen.penColor = colors.colorActive;
    auto index = static_cast<std::int16_t>(walked.elements.size());
    for (const std::string& code : codes) {
        // A code that returns no pen leaves the pen where it was but still uses up an index.
        if (const auto moved = drawPiece(pen, context, preview, code, index++)) {
            pen = *moved;
        }
    }
}

} // namespace pellorin
