// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace pellorin {

// Text in its colour over a ring of the halo colour, as drawing the text in
// the halo colour at every offset up to the ring's width either way and then
// in its own colour on top would paint it. The coverage is the text drawn
// once, as the alpha of a premultiplied ARGB32 picture with the ring's width
// free at its borders; the result is premultiplied ARGB32 of the same size.
QImage textWithHalo(const QImage& coverage, int width, QRgb text, QRgb halo);

// The same cut to the smallest box outside which it is transparent: the
// inked part of the coverage grown by the ring's width. Its top-left pixel
// lies at corner of the coverage; a null picture when nothing is inked.
QImage textWithHaloIn(const QImage& coverage, int width, QRgb text, QRgb halo, QPoint& corner);

} // namespace pellorin
