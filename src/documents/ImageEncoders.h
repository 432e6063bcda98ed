#pragma once

#include "documents/EncodedImage.h"

#include <QImage>

namespace pellorin {

// The picture as a Windows bitmap file, as Qt writes it.
EncodedImage encodeBmp(const QImage& image);

// zlib's levels: 0 stores, 9 packs tightest and slowest. Plans are large
// areas of one colour, which the fast level already packs well.
constexpr int fastestPngCompression = 0;
constexpr int smallestPngCompression = 9;
constexpr int defaultPngCompression = 1;

// The picture as a PNG file, as Qt writes it, at a zlib level from 0 to 9.
EncodedImage encodePng(const QImage& image, int compression = defaultPngCompression);

} // namespace pellorin
