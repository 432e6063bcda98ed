#pragma once

#include "drawing/PenState.h"
#include "drawing/PieceContext.h"
#include "drawing/Surface.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace pellorin {

// Draws element `index` of track context.track with the routine of `code` at
// the pen and returns the pen at the element's far end, with the label anchor
// (labelX, labelY) on the element. Returns nothing, drawing nothing, when no
// routine has that code (codes compare exactly).
std::optional<PenState> drawPiece(const PenState& pen, const PieceContext& context,
                                  Surface& surface, std::string_view code, std::int16_t index);
// Whether drawPiece draws `code`.
bool hasPieceRoutine(std::string_view code);

// One routine per piece. Each draws at the pen (rails in colorRail, outline in
// penColor), and returns the pen moved to the piece's far end with the label
// anchor set; while numbers are shown it writes " <index>" there in the
// surface's text colour.

// Straights.
PenState drawC157(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawC158(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawC159(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawC160(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawN10102(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);
PenState drawN10103(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);
PenState drawN10104(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);

// Curves; they also turn penAngle.
PenState drawC151R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC151L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC152R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC152L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC153R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC153L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC154R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC154L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC156R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC156L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC187R(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC187L(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawN10105R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawn10105L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawN10106R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawn10106L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawN10107R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawn10107L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawN10108R(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);
PenState drawn10108L(const PenState& pen, const PieceContext& context, Surface& surface,
                     std::int16_t index);

// Special pieces.
PenState drawC164(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawC248(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawC8005(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC8006(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
// Opening form, or the closing form after C8007, C8009, C8010L or C8010R.
PenState drawC8007(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC8007end(const PenState& pen, const PieceContext& context, Surface& surface,
                      std::int16_t index);
PenState drawC8009(const PenState& pen, const PieceContext& context, Surface& surface,
                   std::int16_t index);
PenState drawC8010R(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);
PenState drawC8010L(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);
PenState drawC277(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
PenState drawC367(const PenState& pen, const PieceContext& context, Surface& surface,
                  std::int16_t index);
// Scalextric to Ninco, or Ninco to Scalextric after a piece whose code starts "N".
PenState drawN10110(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);
PenState drawN10110end(const PenState& pen, const PieceContext& context, Surface& surface,
                       std::int16_t index);
PenState drawN10111(const PenState& pen, const PieceContext& context, Surface& surface,
                    std::int16_t index);

} // namespace pellorin
