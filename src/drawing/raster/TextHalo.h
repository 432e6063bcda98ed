#pragma once

#include <QImage>
#include <QRgb>

namespace pellorin {

// Text in its colour over a ring of the halo colour, as drawing the text in
// the halo colour at every offset up to the ring's width either way and then
// in its own colour on top would paint it. The coverage is the text drawn
// once, as the alpha of a premultiplied ARGB32 picture with the ring's width
// free at its borders; the result is premultiplied ARGB32 of the same size.
QImage textWithHalo(const QImage& coverage, int width, QRgb text, QRgb halo);

} // namespace pellorin
