// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/EncodedImage.h"
#include "documents/PngWriter.h"

#include <QImage>

namespace pellorin {

// The picture as a Windows bitmap file, as Qt writes it.
EncodedImage encodeBmp(const QImage& image);

} // namespace pellorin
