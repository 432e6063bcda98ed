#pragma once

#include "catalogue/PieceRecord.h"
#include "drawing/PenState.h"
#include "drawing/PieceContext.h"
#include "drawing/Surface.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace pellorin {

// Draws element `index` of track context.track, the catalogue piece `code`,
// at the pen and returns the pen at the element's far end, with the label
// anchor (labelX, labelY) on the element. Returns nothing, drawing nothing,
// for a code the catalogue does not know (codes compare exactly).
std::optional<PenState> drawPiece(const PenState& pen, const PieceContext& context,
                                  Surface& surface, std::string_view code, std::int16_t index);

// The same for a row of the catalogue: the routine is chosen by its shape.
PenState drawRow(const PenState& pen, const PieceContext& context, Surface& surface,
                 const PieceRecord& row, std::int16_t index);

// The routines, one per kind of shape. Each draws at the pen (rails in
// colorRail, outline in penColor) and returns the pen moved to the piece's far
// end with the label anchor set; while numbers are shown it writes " <index>"
// there in the surface's text colour.

// A plain straight, and a plain curve (which also turns penAngle); the curved
// chicane extension is a curve whose lanes lie further in.
PenState drawStraight(const PenState& pen, const PieceContext& context, Surface& surface,
                      const PieceShape& shape, std::int16_t index);
PenState drawCurve(const PenState& pen, const PieceContext& context, Surface& surface,
                   const PieceShape& shape, std::int16_t index);

// The figures of the special pieces on a straight footprint.
PenState drawRoughTerrain(const PenState& pen, const PieceContext& context, Surface& surface,
                          const PieceShape& shape, std::int16_t index);
PenState drawHumpBackBridge(const PenState& pen, const PieceContext& context, Surface& surface,
                            const PieceShape& shape, std::int16_t index);
PenState drawSkidChicane(const PenState& pen, const PieceContext& context, Surface& surface,
                         const PieceShape& shape, std::int16_t index);
PenState drawChangeOver(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index);
// The chicane narrows the lanes; laid after a piece that leaves them narrowed
// it is drawn in its closing form, widening them back.
PenState drawChicane(const PenState& pen, const PieceContext& context, Surface& surface,
                     const PieceShape& shape, std::int16_t index);
PenState drawChicaneEnd(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index);
PenState drawChicaneExtension(const PenState& pen, const PieceContext& context, Surface& surface,
                              const PieceShape& shape, std::int16_t index);
PenState drawLapCounter(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index);
PenState drawRevStart(const PenState& pen, const PieceContext& context, Surface& surface,
                      const PieceShape& shape, std::int16_t index);
// The converter from the system it starts in (startWidth) into its own, and
// the closing form back out of it, laid after a piece of its own system.
PenState drawConversion(const PenState& pen, const PieceContext& context, Surface& surface,
                        const PieceShape& shape, std::int16_t index);
PenState drawConversionEnd(const PenState& pen, const PieceContext& context, Surface& surface,
                           const PieceShape& shape, std::int16_t index);

} // namespace pellorin
