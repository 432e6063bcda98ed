// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/TextHalo.h"

#include "drawing/raster/DirectPainting.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pellorin {

namespace {

// 1 - a / 255 for every alpha a, worked out once.
struct ClearShares {
    float share[256];
    ClearShares() {
        for (int a = 0; a < 256; ++a) {
            share[a] = 1.0F - static_cast<float>(a) / 255.0F;
        }
    }
};

} // namespace

// Copies of coverage a1, a2, ... drawn over each other leave (1 - a1)(1 - a2)...
// of a pixel uncovered. Over a square of offsets that product is one along the
// rows of products along the columns, so each pixel takes a few products
// instead of a drawing of the text per offset. The vector clones pay off on
// the processors that have them; sanitizer and unoptimised builds keep one
// version.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) &&                             \
    !defined(__SANITIZE_ADDRESS__) && defined(__OPTIMIZE__)
__attribute__((target_clones("avx2", "default")))
#endif
QImage
textWithHaloIn(const QImage& coverage, int width, QRgb text, QRgb halo, QPoint& corner) {
    static const ClearShares shares;
    const QImage all = coverage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only the inked part and the ring around it take any colour.
    const QRect inked =
        inkedBox(all).adjusted(-width, -width, width, width).intersected(all.rect());
    corner = inked.topLeft();
    if (inked.isEmpty()) {
        return QImage();
    }
    QImage result(inked.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDotsPerMeterX(coverage.dotsPerMeterX());
    result.setDotsPerMeterY(coverage.dotsPerMeterY());
    const int w = inked.width(), ht = inked.height(), r = width;
    // Kept from one text to the next, so that only their contents are made
    // anew: this runs for every number when the picture changes size.
    thread_local std::vector<float> clear, beside, across, uncovered;
    // Rows padded by the ring's width with nothing covered.
    const int stride = w + 2 * r;
    clear.assign(static_cast<std::size_t>(stride) * ht, 1.0F);
    for (int y = 0; y < ht; ++y) {
        const auto* row =
            reinterpret_cast<const QRgb*>(all.constScanLine(y + inked.top())) + inked.left();
        float* out = clear.data() + static_cast<std::size_t>(y) * stride + r;
        for (int x = 0; x < w; ++x) {
            out[x] = shares.share[qAlpha(row[x])];
        }
    }
    // Along the rows: the products beside each pixel, and with it; the rows
    // are padded above and below for the column products.
    beside.assign(static_cast<std::size_t>(w) * ht, 1.0F);
    across.assign(static_cast<std::size_t>(w) * (ht + 2 * r), 1.0F);
    for (int y = 0; y < ht; ++y) {
        const float* c = clear.data() + static_cast<std::size_t>(y) * stride + r;
        float* b = beside.data() + static_cast<std::size_t>(y) * w;
        float* a = across.data() + static_cast<std::size_t>(y + r) * w;
        for (int d = 1; d <= r; ++d) {
            for (int x = 0; x < w; ++x) {
                b[x] *= c[x - d] * c[x + d];
            }
        }
        for (int x = 0; x < w; ++x) {
            a[x] = b[x] * c[x];
        }
    }
    uncovered.assign(static_cast<std::size_t>(w), 1.0F);
    const float tr = static_cast<float>(qRed(text)), tg = static_cast<float>(qGreen(text)),
                tb = static_cast<float>(qBlue(text));
    const float hr = static_cast<float>(qRed(halo)), hg = static_cast<float>(qGreen(halo)),
                hb = static_cast<float>(qBlue(halo));
    for (int y = 0; y < ht; ++y) {
        const float* b = beside.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            uncovered[static_cast<std::size_t>(x)] = b[x];
        }
        for (int d = 1; d <= r; ++d) {
            const float* above = across.data() + static_cast<std::size_t>(y + r - d) * w;
            const float* below = across.data() + static_cast<std::size_t>(y + r + d) * w;
            for (int x = 0; x < w; ++x) {
                uncovered[static_cast<std::size_t>(x)] *= above[x] * below[x];
            }
        }
        const float* c = clear.data() + static_cast<std::size_t>(y) * stride + r;
        auto* out = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The text over the ring, premultiplied.
            const float textShare = 1.0F - c[x];
            const float ringShare = (1.0F - uncovered[static_cast<std::size_t>(x)]) * c[x];
            // At most 255.5, so the signed conversion, which vectors have, does.
            const auto byte = [](float v) {
                return static_cast<std::uint32_t>(static_cast<std::int32_t>(v + 0.5F));
            };
            out[x] = byte(255.0F * (textShare + ringShare)) << 24 |
                     byte(tr * textShare + hr * ringShare) << 16 |
                     byte(tg * textShare + hg * ringShare) << 8 |
                     byte(tb * textShare + hb * ringShare);
        }
    }
    return result;
}

QImage textWithHalo(const QImage& coverage, int width, QRgb text, QRgb halo) {
    QImage result(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDotsPerMeterX(coverage.dotsPerMeterX());
    result.setDotsPerMeterY(coverage.dotsPerMeterY());
    result.fill(Qt::transparent);
    QPoint corner;
    const QImage painted = textWithHaloIn(coverage, width, text, halo, corner);
    if (!painted.isNull()) {
        std::uint32_t* target = reinterpret_cast<std::uint32_t*>(result.bits());
        const qsizetype stride = result.bytesPerLine() / 4;
        for (int y = 0; y < painted.height(); ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(painted.constScanLine(y));
            std::copy_n(row, painted.width(), target + (corner.y() + y) * stride + corner.x());
        }
    }
    return result;
}

} // namespace pellorin
