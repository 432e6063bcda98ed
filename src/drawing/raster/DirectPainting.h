// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

namespace pellorin {

// Painting straight into the pixels, for what the painter spends more on
// setting up than on painting.

// Blends a premultiplied ARGB32 picture over an RGB32 one with its top-left
// corner at the given pixel, clipped to the target, pixel for pixel as the
// painter's own source-over blend, without the painter's cost per call.
void blendSprite(QImage& target, QPoint at, const QImage& sprite);
// The same, leaving the pixels outside the limit alone.
void blendSprite(QImage& target, QPoint at, const QImage& sprite, const QRect& limit);

// The smallest box holding every pixel of a premultiplied ARGB32 picture
// that is not fully transparent; empty when there is none.
QRect inkedBox(const QImage& sprite);

// Fills the rectangle, clipped to the RGB32 target, with an opaque colour.
void fillPixels(QImage& target, const QRect& rect, QRgb color);

} // namespace pellorin
