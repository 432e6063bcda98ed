// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/PieceRoutines.h"

#include "drawing/ShapeRoutines.h"

namespace pellorin {

// Chooses the drawing routine for one laid element and runs it. The element and its colour are
// bundled into a Drawn, whose shape makes the choice: its kind separates curves from the rest, and
// its figure selects among the others. The routine then draws straight onto the surface.
void drawLaid(const LaidElement& element, Rgb color, const PieceContext& context,
              Surface& surface) {
    // Tested before the Drawn is built, because building it already asks for the shape and
    // corners.
    if (!element.laid()) {
        return;
    }
    const pieces::Drawn d(element, color);
    const PieceShape& s = d.shape;
    // Kind comes before figure, so a curved chicane extension goes to drawCurve and not to
    // drawChicaneExtension.
    if (s.kind == ShapeKind::Curve) {
        drawCurve(d, context, surface);
    } else {
        // There is no default, so a figure without a case draws nothing and compilers can warn
        // about it.
        switch (s.figure) {
        case PieceFigure::Plain:
            drawStraight(d, context, surface);
            break;
        case PieceFigure::RoughTerrain:
            drawRoughTerrain(d, context, surface);
            break;
        case PieceFigure::HumpBackBridge:
            drawHumpBackBridge(d, context, surface);
            break;
        case PieceFigure::SkidChicane:
            drawSkidChicane(d, context, surface);
            break;
        case PieceFigure::ChangeOver:
            drawChangeOver(d, context, surface);
            break;
        case PieceFigure::Chicane:
            // The closing form depends on the element's flag, not on its shape.
            if (element.closesChicane) {
                drawChicaneEnd(d, context, surface);
            } else {
                drawChicane(d, context, surface);
            }
            break;
        case PieceFigure::ChicaneExtension:
            drawChicaneExtension(d, context, surface);
            break;
        case PieceFigure::LapCounter:
            drawLapCounter(d, context, surface);
            break;
        case PieceFigure::RevStart:
            drawRevStart(d, context, surface);
            break;
        case PieceFigure::Conversion:
            drawConversion(d, context, surface);
            break;
        case PieceFigure::LaneChanger:
            drawLaneChanger(d, context, surface);
            break;
        case PieceFigure::Crossing:
            drawCrossing(d, context, surface);
            break;
        }
    }
}

} // namespace pellorin
