#pragma once

#include "documents/EncodedImage.h"

#include <QImage>

namespace pellorin {

// The picture as a Windows bitmap file, as Qt writes it.
EncodedImage encodeBmp(const QImage& image);

// The picture as a PNG file, as Qt writes it.
EncodedImage encodePng(const QImage& image);

} // namespace pellorin
