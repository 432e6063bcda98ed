// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/DirectPainting.h"

#include <QRect>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pellorin {

namespace {

constexpr int chunk = 8;
using Words = std::uint32_t __attribute__((vector_size(chunk * sizeof(std::uint32_t))));

// x * a / 255 for each channel, rounded as the painter rounds: exact for
// a = 0 and a = 255. The vector helpers are always inlined: an out-of-line
// copy is built for the baseline processor and takes its vectors in memory,
// while the AVX2 clone of its caller passes them in registers (a Debug
// build crashed on that).
template <typename T> [[gnu::always_inline]] inline T byteMul(T x, T a) {
    T t = (x & 0xff00ffU) * a;
    t = (t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8;
    t &= 0xff00ffU;
    x = ((x >> 8) & 0xff00ffU) * a;
    x = x + ((x >> 8) & 0xff00ffU) + 0x800080U;
    x &= 0xff00ff00U;
    return x | t;
}

// Source over: a transparent source pixel leaves the target as it is and an
// opaque one replaces it, so no pixel needs a branch.
template <typename T> [[gnu::always_inline]] inline T over(T source, T target) {
    return source + byteMul(target, 255U - (source >> 24));
}

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) &&                             \
    !defined(__SANITIZE_ADDRESS__) && defined(__OPTIMIZE__)
__attribute__((target_clones("avx2", "default")))
#endif
void blendSpriteRows(std::uint32_t* target, qsizetype targetStride, const std::uint32_t* source,
               qsizetype sourceStride, int width, int height) {
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* s = source + y * sourceStride;
        std::uint32_t* t = target + y * targetStride;
        int x = 0;
        for (; x + chunk <= width; x += chunk) {
            Words sw, tw;
            std::memcpy(&sw, s + x, sizeof sw);
            std::memcpy(&tw, t + x, sizeof tw);
            const Words mixed = over(sw, tw);
            std::memcpy(t + x, &mixed, sizeof mixed);
        }
        for (; x < width; ++x) {
            t[x] = over(s[x], t[x]);
        }
    }
}

} // namespace

void blendSprite(QImage& target, QPoint at, const QImage& sprite) {
    blendSprite(target, at, sprite, target.rect());
}

void blendSprite(QImage& target, QPoint at, const QImage& sprite, const QRect& limit) {
    if (target.format() != QImage::Format_RGB32 ||
        sprite.format() != QImage::Format_ARGB32_Premultiplied) {
        return;
    }
    const QRect area = QRect(at, sprite.size()).intersected(target.rect()).intersected(limit);
    if (area.isEmpty()) {
        return;
    }
    const qsizetype targetStride = target.bytesPerLine() / 4;
    const qsizetype sourceStride = sprite.bytesPerLine() / 4;
    auto* t =
        reinterpret_cast<std::uint32_t*>(target.bits()) + area.top() * targetStride + area.left();
    const auto* s = reinterpret_cast<const std::uint32_t*>(sprite.constBits()) +
                    (area.top() - at.y()) * sourceStride + (area.left() - at.x());
    blendSpriteRows(t, targetStride, s, sourceStride, area.width(), area.height());
}

QRect inkedBox(const QImage& sprite) {
    const int w = sprite.width(), h = sprite.height();
    int left = w, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
        int first = 0;
        while (first < w && row[first] == 0) {
            ++first;
        }
        if (first == w) {
            continue;
        }
        int last = w - 1;
        while (row[last] == 0) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = top < 0 ? y : top;
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void fillPixels(QImage& target, const QRect& rect, QRgb color) {
    const QRect area = rect.intersected(target.rect());
    if (target.format() != QImage::Format_RGB32 || area.isEmpty()) {
        return;
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(target.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, color | 0xff000000U);
    }
}

} // namespace pellorin
