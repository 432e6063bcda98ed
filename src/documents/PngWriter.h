// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/EncodedImage.h"

#include <QImage>

namespace pellorin {

// zlib's levels: 0 stores, 9 packs tightest and slowest. Plans are large
// areas of one colour, which the fast level already packs well.
constexpr int fastestPngCompression = 0;
constexpr int smallestPngCompression = 9;
constexpr int defaultPngCompression = 1;

// The picture as a PNG file at a zlib level from 0 to 9: 8-bit RGB, or RGBA
// when the picture has an alpha channel, with its resolution. The rows go
// unfiltered: a plan's flat colours and thin lines pack smaller that way, and
// several times faster, than with filters chosen row by row.
EncodedImage encodePng(const QImage& image, int compression = defaultPngCompression);

} // namespace pellorin
