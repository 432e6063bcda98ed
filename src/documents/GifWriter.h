// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/EncodedImage.h"

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace pellorin {

// A picture of at most 256 colours: one palette index per pixel, row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette; // opaque colours, at most 256
    std::vector<std::uint8_t> indices;
};

// The picture with its colours reduced for a GIF file. A picture of at most
// 256 colours keeps them exactly. Otherwise the 128 most frequent colours (the
// background and the drawing colours of a plan) stay exact and a median cut of
// the others fills the rest of the palette; every pixel takes the nearest
// palette colour. Transparency is dropped. The exact colours come first in the
// palette, the most used first.
IndexedPicture indexedPicture(const QImage& image);

// The picture as a GIF89a file with one global colour table.
EncodedImage encodeGif(const QImage& image);

} // namespace pellorin
