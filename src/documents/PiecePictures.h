// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "drawing/raster/RasterSurface.h"
#include "layout/Colors.h"
#include "layout/Document.h"
#include "layout/ViewState.h"

#include <QImage>
#include <QRect>
#include <string>

namespace pellorin {

// The colours of the piece pictures: black outline, grey rails, light peach
// background.
Colors guideColors();

// Draws the guide's picture of one catalogue piece: the piece alone, drawn
// by its own routine as the first element of a track, starting at the view
// centre and running up the picture, with its code as label. The piece is
// drawn on a picture of the plan's nominal size showing 250 cm around the
// centre, and a 73 x 81 pixel region around the piece is cut from it.
// The Ninco pieces start 1 cm further left, so that they share the centre
// line of the narrower Scalextric pieces; the converter, which starts at
// the Scalextric width, does not. The label is the row's guide label (the
// code itself for a code the catalogue does not know). Reads nothing of the
// user's drawing.
class PiecePictures {
public:
    // catalogue: the pieces, which must outlive the pictures; centreX,
    // centreY: the view centre of the plan; background: the picture under the
    // plan, shown behind every piece (null for none).
    PiecePictures(const PieceTable& catalogue, float centreX, float centreY,
                  const QImage& background);

    QImage draw(const std::string& code);

    // The region cut from the nominal picture, in its pixels.
    static QRect cut();

private:
    const PieceTable& catalogue_;
    ViewState view_;
    Colors colors_;
    Document empty_;
    RasterSurface surface_;
};

} // namespace pellorin
