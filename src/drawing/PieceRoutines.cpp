/*
 * Chooses the drawing routine for a track element. drawPiece looks the code up in the catalogue
 * and passes the row to drawRow, which selects by shape kind and then by figure. Chicanes and
 * converters also depend on the element before them, read from the document, so the same code can
 * be drawn in an opening or a closing form.
 */
#include "drawing/PieceRoutines.h"

#include "drawing/TrackSystem.h"

namespace pellorin {

namespace {

// The element before `index` in the context's track, or "" for the first element.
std::string_view previousCode(const PieceContext& context, std::int16_t index) {
    const int track = context.track;
    // An index equal to maxElements is allowed because the element read is index - 1; anything
    // outside the ranges gives an empty view.
    if (index <= 0 || index > maxElements || track < 0 || track >= trackCount) {
        return {};
    }
    return context.document.code(track, index - 1);
}

// A predecessor without a catalogue row counts as not narrowed, so the chicane then takes its
// opening form.
bool closesChicane(const PieceContext& context, std::int16_t index) {
    const PieceRecord* before = context.catalogue.row(previousCode(context, index));
    return before != nullptr && before->leavesLanesNarrowed;
}

} // namespace

std::optional<PenState> drawPiece(const PenState& pen, const PieceContext& context,
                                  Surface& surface, std::string_view code, std::int16_t index) {
    const PieceRecord* row = context.catalogue.row(code);
    if (row == nullptr) {
        return std::nullopt;
    }
    return drawRow(pen, context, surface, *row, index);
}

PenState drawRow(const PenState& pen, const PieceContext& context, Surface& surface,
                 const PieceRecord& row, std::int16_t index) {
    const PieceShape& s = row.shape;
    // Tested before the figure, so a curve goes to drawCurve whatever its figure says, a curved
    // chicane extension included.
    if (s.kind == ShapeKind::Curve) {
        return drawCurve(pen, context, surface, s, index);
    }
    switch (s.figure) {
    case PieceFigure::Plain:
        return drawStraight(pen, context, surface, s, index);
    case PieceFigure::RoughTerrain:
        return drawRoughTerrain(pen, context, surface, s, index);
    case PieceFigure::HumpBackBridge:
        return drawHumpBackBridge(pen, context, surface, s, index);
    case PieceFigure::SkidChicane:
        return drawSkidChicane(pen, context, surface, s, index);
    case PieceFigure::ChangeOver:
        return drawChangeOver(pen, context, surface, s, index);
    case PieceFigure::Chicane:
        if (closesChicane(context, index)) {
            return drawChicaneEnd(pen, context, surface, s, index);
        }
        return drawChicane(pen, context, surface, s, index);
    case PieceFigure::ChicaneExtension:
        return drawChicaneExtension(pen, context, surface, s, index);
    case PieceFigure::LapCounter:
        return drawLapCounter(pen, context, surface, s, index);
    case PieceFigure::RevStart:
        return drawRevStart(pen, context, surface, s, index);
    case PieceFigure::Conversion:
        // The row's own code and the one before it together decide the direction.
        if (converterLeadsBack(context.catalogue, row.code, previousCode(context, index))) {
            return drawConversionEnd(pen, context, surface, s, index);
        }
        return drawConversion(pen, context, surface, s, index);
    }
    // The switch has no default label, which lets a compiler warn about an enumerator left out; a
    // value outside the cases is drawn as a plain straight.
    return drawStraight(pen, context, surface, s, index);
}

} // namespace pellorin
