// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/PieceFrame.h"

namespace pellorin {

// The routines, one per kind of shape. Each draws its piece at the corners
// the walk gives it: rails in colorRail, outline in the element's colour.

// A plain straight, and a plain curve; the curved chicane extension is a
// curve whose lanes lie further in.
void drawStraight(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawCurve(const pieces::Drawn& d, const PieceContext& context, Surface& surface);

// The figures of the special pieces on a straight footprint.
void drawRoughTerrain(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawHumpBackBridge(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawSkidChicane(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawChangeOver(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
// The chicane narrows the lanes; laid after a piece that leaves them narrowed
// it is drawn in its closing form, widening them back.
void drawChicane(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawChicaneEnd(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawChicaneExtension(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawLapCounter(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
void drawRevStart(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
// The converter from the system it starts in into its own, or back out of
// it when laid after a piece of its own system.
void drawConversion(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
// A digital lane changer: both lanes run on, a link leads from each into the
// other.
void drawLaneChanger(const pieces::Drawn& d, const PieceContext& context, Surface& surface);
// A crossing: the straight it is laid along, and its second path across it.
void drawCrossing(const pieces::Drawn& d, const PieceContext& context, Surface& surface);

} // namespace pellorin
