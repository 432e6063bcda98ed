#pragma once

#include "drawing/Surface.h"
#include "layout/State.h"

#include <cstdint>
#include <string_view>

namespace pellorin {

// Draws element `index` of `track` with the routine of `code` at the pen and
// moves the pen to the element's far end; the label anchor (labelX, labelY) is
// left on the element. Returns false, drawing nothing and leaving the pen
// alone, when no routine has that code (codes compare exactly).
bool drawPiece(State& state, Surface& surface, std::string_view code, std::int16_t index,
               int track);

// One routine per piece. Each draws at the pen (rails in colorRail, outline in
// penColor), moves the pen to the piece's far end, sets the label anchor and,
// while numbers are shown, writes " <index>" there in the surface's text
// colour. The caller sets the pen and penColor first.

// Straights.
void drawC157(State& state, Surface& surface, std::int16_t index);
void drawC158(State& state, Surface& surface, std::int16_t index);
void drawC159(State& state, Surface& surface, std::int16_t index);
void drawC160(State& state, Surface& surface, std::int16_t index);
void drawN10102(State& state, Surface& surface, std::int16_t index);
void drawN10103(State& state, Surface& surface, std::int16_t index);
void drawN10104(State& state, Surface& surface, std::int16_t index);

// Curves; they also turn penAngle.
void drawC151R(State& state, Surface& surface, std::int16_t index);
void drawC151L(State& state, Surface& surface, std::int16_t index);
void drawC152R(State& state, Surface& surface, std::int16_t index);
void drawC152L(State& state, Surface& surface, std::int16_t index);
void drawC153R(State& state, Surface& surface, std::int16_t index);
void drawC153L(State& state, Surface& surface, std::int16_t index);
void drawC154R(State& state, Surface& surface, std::int16_t index);
void drawC154L(State& state, Surface& surface, std::int16_t index);
void drawC156R(State& state, Surface& surface, std::int16_t index);
void drawC156L(State& state, Surface& surface, std::int16_t index);
void drawC187R(State& state, Surface& surface, std::int16_t index);
void drawC187L(State& state, Surface& surface, std::int16_t index);
void drawN10105R(State& state, Surface& surface, std::int16_t index);
void drawn10105L(State& state, Surface& surface, std::int16_t index);
void drawN10106R(State& state, Surface& surface, std::int16_t index);
void drawn10106L(State& state, Surface& surface, std::int16_t index);
void drawN10107R(State& state, Surface& surface, std::int16_t index);
void drawn10107L(State& state, Surface& surface, std::int16_t index);
void drawN10108R(State& state, Surface& surface, std::int16_t index);
void drawn10108L(State& state, Surface& surface, std::int16_t index);

// Special pieces.
void drawC164(State& state, Surface& surface, std::int16_t index);
void drawC248(State& state, Surface& surface, std::int16_t index);
void drawC8005(State& state, Surface& surface, std::int16_t index);
void drawC8006(State& state, Surface& surface, std::int16_t index);
// Opening form, or the closing form after C8007, C8009, C8010L or C8010R.
void drawC8007(State& state, Surface& surface, std::int16_t index, int track);
void drawC8007end(State& state, Surface& surface, std::int16_t index);
void drawC8009(State& state, Surface& surface, std::int16_t index);
void drawC8010R(State& state, Surface& surface, std::int16_t index);
void drawC8010L(State& state, Surface& surface, std::int16_t index);
void drawC277(State& state, Surface& surface, std::int16_t index);
void drawC367(State& state, Surface& surface, std::int16_t index);
// Scalextric to Ninco, or Ninco to Scalextric after a piece whose code starts "N".
void drawN10110(State& state, Surface& surface, std::int16_t index, int track);
void drawN10110end(State& state, Surface& surface, std::int16_t index);
void drawN10111(State& state, Surface& surface, std::int16_t index);

} // namespace pellorin
