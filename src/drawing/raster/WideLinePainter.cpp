// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/WideLinePainter.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pellorin {

namespace {

// Eight pixels of a row are worked at once, in the compiler's vector types.
constexpr int chunk = 8;
using Floats = float __attribute__((vector_size(chunk * sizeof(float))));
using Ints = std::int32_t __attribute__((vector_size(chunk * sizeof(std::int32_t))));
using Words = std::uint32_t __attribute__((vector_size(chunk * sizeof(std::uint32_t))));

constexpr Floats laneOffsets = {0.0F, 1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F};
constexpr Ints laneIndices = {0, 1, 2, 3, 4, 5, 6, 7};

// Pixel centres further than this outside a line's rectangle get none of it:
// it is half the longest diagonal of a pixel, rounded up.
constexpr double reach = 0.75;

// The helpers that take or give vectors are always inlined: called from the
// AVX2 clone without inlining (a debug build), they would get their vectors
// in other registers than a default-target function expects.
[[gnu::always_inline]] inline Floats lesser(Floats a, Floats b) {
    return b < a ? b : a;
}
[[gnu::always_inline]] inline Floats greater(Floats a, Floats b) {
    return a < b ? b : a;
}

// The share of a pixel's area on the inner side of an edge whose normal has
// the components a >= b >= 0 (in absolute value), as a function of how far
// the pixel's centre lies inside it: linear while the edge crosses two
// opposite sides of the pixel, less a quadratic term where it cuts off a
// corner.
class EdgeCoverage {
public:
    EdgeCoverage(double a, double b)
        : straight_(static_cast<float>((a - b) / 2.0)), corner_(static_cast<float>((a + b) / 2.0)),
          slope_(static_cast<float>(1.0 / a)),
          curve_(static_cast<float>(b > 1e-6 ? 1.0 / (2.0 * a * b) : 0.0)) {}

    // Further inside than this, a pixel is wholly inside.
    float rim() const { return corner_; }

    [[gnu::always_inline]] Floats operator()(Floats inside) const {
        const Floats zero = {};
        const Floats t = lesser(greater(inside, zero - corner_), zero + corner_);
        const Floats over = greater(t - straight_, zero);
        const Floats under = greater(-straight_ - t, zero);
        return 0.5F + t * slope_ + (under * under - over * over) * curve_;
    }

private:
    float straight_, corner_, slope_, curve_;
};

// One line in floats relative to its middle: along (dx, dy), across (-dy, dx).
struct LineFrame {
    float dx, dy;
    float halfWidth;
    float halfLength; // to the ends of the caps
    // Whether a pixel is too small to reach across the line, so that at most
    // one of two parallel edges cuts it.
    bool oneEdgeEach;
    EdgeCoverage edge;
};

// (x * a + y * b) / 255 for each channel, as the painter itself blends; exact
// for a = 0 and a = 255. For single pixels as for chunks. Always inlined, so
// that the AVX2 clone of its caller never calls a baseline copy with its
// vectors in the wrong registers.
template <typename T> [[gnu::always_inline]] inline T interpolate(T x, T a, T y, T b) {
    T t = (x & 0xff00ffU) * a + (y & 0xff00ffU) * b;
    t = (t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8;
    t &= 0xff00ffU;
    x = ((x >> 8) & 0xff00ffU) * a + ((y >> 8) & 0xff00ffU) * b;
    x = x + ((x >> 8) & 0xff00ffU) + 0x800080U;
    x &= 0xff00ff00U;
    return x | t;
}

// The line's share of the eight pixels from start of a row whose first
// centre lies at (rx, py) from the line's middle, as alpha 0 to 255; none for
// those outside [from, to].
[[gnu::always_inline]] inline Words chunkAlpha(int start, int from, int to, double rx, double py,
                                               const LineFrame& f) {
    const Floats zero = {};
    const Floats u = static_cast<float>(f.dx * rx + f.dy * py) + f.dx * laneOffsets;
    const Floats v = static_cast<float>(f.dx * py - f.dy * rx) - f.dy * laneOffsets;
    Floats across, along;
    if (f.oneEdgeEach) {
        across = f.edge(f.halfWidth - greater(v, -v));
        along = f.edge(f.halfLength - greater(u, -u));
    } else {
        across = f.edge(f.halfWidth - v) + f.edge(f.halfWidth + v) - 1.0F;
        along = f.edge(f.halfLength - u) + f.edge(f.halfLength + u) - 1.0F;
    }
    const Ints index = start + laneIndices;
    const Ints inside = (index >= from) & (index <= to);
    const Floats cover = lesser(greater(across, zero), zero + 1.0F) * greater(along, zero);
    const Ints alpha = inside & __builtin_convertvector(cover * 255.0F + 0.5F, Ints);
    return reinterpret_cast<const Words&>(alpha);
}

// Blends the line into the eight pixels from start of a row, leaving those
// outside [from, to] alone.
[[gnu::always_inline]] inline void blendChunk(std::uint32_t* pixels, int start, int from, int to,
                                              double rx, double py, const LineFrame& f,
                                              std::uint32_t color) {
    const Words a = chunkAlpha(start, from, to, rx, py, f);
    Words old;
    std::memcpy(&old, pixels + start, sizeof old);
    const Words mixed = interpolate(Words{} + color, a, old, 255U - a);
    std::memcpy(pixels + start, &mixed, sizeof mixed);
}

// Blends the pixels first .. last of a row in chunks, those outside the
// columns lo .. hi left alone. The chunks start where they would without the
// columns: a pixel's share is worked out from its chunk's start, and must
// come out the same.
[[gnu::always_inline]] inline void blendStretch(std::uint32_t* row, int width, int first, int last,
                                                int lo, int hi, double cx, double py,
                                                const LineFrame& f, std::uint32_t color) {
    int x = first;
    if (lo > first) {
        x += (lo - first) / chunk * chunk;
    }
    const int end = std::min(last, hi);
    for (; x <= end; x += chunk) {
        // The last chunk of the row ends at its last pixel.
        const int start = std::min(x, width - chunk);
        blendChunk(row, start, std::max(x, lo), end, start + 0.5 - cx, py, f, color);
    }
}

// Blends one share of the colour into the pixels first .. last of a row.
[[gnu::always_inline]] inline void blendEvenly(std::uint32_t* row, int first, int last,
                                               std::uint32_t alpha, std::uint32_t color) {
    const Words a = Words{} + alpha;
    const Words c = Words{} + color;
    int x = first;
    for (; x + chunk <= last + 1; x += chunk) {
        Words old;
        std::memcpy(&old, row + x, sizeof old);
        const Words mixed = interpolate(c, a, old, 255U - a);
        std::memcpy(row + x, &mixed, sizeof mixed);
    }
    for (; x <= last; ++x) {
        row[x] = interpolate(color, alpha, row[x], 255U - alpha);
    }
}

// The rows of one line. The vector clones pay off on the processors that
// have them; sanitizer builds keep one version, and so do unoptimised ones,
// whose helpers are not inlined and would take the vectors in the other
// clone's way.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) &&                             \
    !defined(__SANITIZE_ADDRESS__) && defined(__OPTIMIZE__)
__attribute__((target_clones("avx2", "default")))
#endif
void blendRows(std::uint32_t* pixels, qsizetype rowPixels, int width, int firstRow, int lastRow,
               int lo, int hi, double cx, double cy, double alongReach, double acrossReach,
               const LineFrame& frame, std::uint32_t color, std::vector<PaintedSpan>* spans) {
    // A copy of its own, which no pixel written can alias: its figures stay
    // in registers instead of being read again for every row.
    const LineFrame f = frame;
    const double dx = f.dx, dy = f.dy;
    // A row's pixel centres come near enough to the line within a stretch
    // around each pair of parallel edges that is not parallel to the row.
    const bool alongBounds = std::abs(dx) > 1e-6;
    const bool acrossBounds = std::abs(dy) > 1e-6;
    const double alongSlope = alongBounds ? dy / dx : 0.0;
    const double acrossSlope = acrossBounds ? dx / dy : 0.0;
    const double alongHalf = alongBounds ? alongReach / std::abs(dx) : 0.0;
    const double acrossHalf = acrossBounds ? acrossReach / std::abs(dy) : 0.0;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double py = y + 0.5 - cy;
        double from = 0.0, to = width;
        if (alongBounds) {
            const double middle = cx - py * alongSlope;
            from = std::max(from, middle - alongHalf);
            to = std::min(to, middle + alongHalf);
        }
        if (acrossBounds) {
            const double middle = cx + py * acrossSlope;
            from = std::max(from, middle - acrossHalf);
            to = std::min(to, middle + acrossHalf);
        }
        // A stretch beside the row converts to whole pixels all the same.
        from = std::min(from, width + 1.0);
        to = std::max(to, -1.0);
        const int first = std::max(0, static_cast<int>(std::ceil(from - 0.5)));
        const int last = std::min(width - 1, static_cast<int>(std::floor(to - 0.5)));
        if (std::max(first, lo) > std::min(last, hi)) {
            continue;
        }
        if (spans != nullptr) {
            spans->push_back(
                {y, std::max(first, lo), std::min(last, hi), PaintedSpan::Kind::Blend});
        }
        std::uint32_t* row = pixels + y * rowPixels;
        if (width < chunk) {
            // Too narrow for a chunk: through a copy of the row.
            std::uint32_t padded[chunk] = {};
            std::copy_n(row, width, padded);
            blendChunk(padded, 0, std::max(first, lo), std::min(last, hi), 0.5 - cx, py, f, color);
            std::copy_n(padded, width, row);
            continue;
        }
        if (f.dy == 0.0F && first <= last) {
            // Exactly along the row: away from the caps every pixel takes
            // the same share, worked out once.
            const double inner = f.halfLength - 1.5;
            const int innerFirst = std::max(first, static_cast<int>(std::ceil(cx - inner - 0.5)));
            const int innerLast = std::min(last, static_cast<int>(std::floor(cx + inner - 0.5)));
            if (innerFirst + chunk <= innerLast) {
                const Words a =
                    chunkAlpha(innerFirst, innerFirst, innerFirst, innerFirst + 0.5 - cx, py, f);
                blendStretch(row, width, first, innerFirst - 1, lo, hi, cx, py, f, color);
                if (a[0] != 0) {
                    blendEvenly(row, std::max(innerFirst, lo), std::min(innerLast, hi), a[0],
                                color);
                }
                blendStretch(row, width, innerLast + 1, last, lo, hi, cx, py, f, color);
                continue;
            }
        }
        blendStretch(row, width, first, last, lo, hi, cx, py, f, color);
    }
}

// Cuts the segment to the box; false when nothing of it lies inside. An end
// moved onto a side of the box lies on it exactly, so that a line along an
// axis keeps its place whatever its length.
bool clipTo(QLineF& line, double left, double top, double right, double bottom) {
    const double x0 = line.x1(), y0 = line.y1();
    const double dx = line.x2() - x0, dy = line.y2() - y0;
    double t0 = 0.0, t1 = 1.0;
    int side0 = -1, side1 = -1; // the sides that cut the ends, if any
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0 && t > t0) {
            t0 = t;
            side0 = i;
        } else if (p[i] > 0.0 && t < t1) {
            t1 = t;
            side1 = i;
        }
        if (t0 > t1) {
            return false;
        }
    }
    const double sides[4] = {left, right, top, bottom};
    const auto at = [&](double t, int side) {
        QPointF point(x0 + t * dx, y0 + t * dy);
        if (side == 0 || side == 1) {
            point.setX(sides[side]);
        } else if (side >= 2) {
            point.setY(sides[side]);
        }
        return point;
    };
    line = QLineF(side0 < 0 ? line.p1() : at(t0, side0), side1 < 0 ? line.p2() : at(t1, side1));
    return true;
}

} // namespace

WideLinePainter::WideLinePainter(QImage& image) : image_(image), limit_(image.rect()) {}

WideLinePainter::WideLinePainter(QImage& image, const QRect& limit)
    : image_(image), limit_(limit) {}

void WideLinePainter::draw(const QLineF* lines, std::size_t count, QRgb color, double width) {
    drawInRows(lines, count, color, width, 0, image_.height() - 1);
}

void WideLinePainter::drawInRows(const QLineF* lines, std::size_t count, QRgb color, double width,
                                 int firstRow, int lastRow) {
    // A pen wider than the picture many times over would only flood it.
    if (image_.format() != QImage::Format_RGB32 || image_.isNull() || !(width > 0.0) ||
        !(width < 1e6)) {
        return;
    }
    bits_ = image_.bits();
    stride_ = image_.bytesPerLine();
    color_ = color | 0xff000000U;
    firstRow_ = std::max({0, firstRow, limit_.top()});
    lastRow_ = std::min({image_.height() - 1, lastRow, limit_.bottom()});
    firstColumn_ = std::max(0, limit_.left());
    lastColumn_ = std::min(image_.width() - 1, limit_.right());
    for (std::size_t i = 0; i < count; ++i) {
        drawOne(lines[i], width / 2.0);
    }
}

void WideLinePainter::drawOne(QLineF line, double h) {
    const int w = image_.width();
    const int ht = image_.height();
    const double margin = h + 2.0;
    if (!std::isfinite(line.x1()) || !std::isfinite(line.y1()) || !std::isfinite(line.x2()) ||
        !std::isfinite(line.y2()) || !clipTo(line, -margin, -margin, w + margin, ht + margin)) {
        return;
    }
    // Clipped ends are finite and modest, so the square root needs none of
    // hypot's care against overflow.
    const double length = std::sqrt(line.dx() * line.dx() + line.dy() * line.dy());
    // A line of no length is a square of the pen's width.
    double dx = 1.0, dy = 0.0;
    if (length > 1e-9) {
        dx = line.dx() / length;
        dy = line.dy() / length;
    }
    const double cx = (line.x1() + line.x2()) / 2.0;
    const double cy = (line.y1() + line.y2()) / 2.0;
    // The square caps reach half the width beyond the ends.
    const double halfLength = length / 2.0 + h;
    const EdgeCoverage edge(std::max(std::abs(dx), std::abs(dy)),
                            std::min(std::abs(dx), std::abs(dy)));
    const LineFrame frame{static_cast<float>(dx), static_cast<float>(dy),
                          static_cast<float>(h),  static_cast<float>(halfLength),
                          h >= edge.rim(),        edge};
    const double extent = std::abs(dy) * halfLength + std::abs(dx) * h + reach;
    const int firstRow = static_cast<int>(std::ceil(std::clamp(cy - extent - 0.5, 0.0, ht + 1.0)));
    const int lastRow = static_cast<int>(std::floor(std::clamp(cy + extent - 0.5, -1.0, ht - 1.0)));
    blendRows(reinterpret_cast<std::uint32_t*>(bits_),
              stride_ / static_cast<qsizetype>(sizeof(std::uint32_t)), w,
              std::max(firstRow, firstRow_), std::min(lastRow, lastRow_), firstColumn_, lastColumn_,
              cx, cy, halfLength + reach, h + reach, frame, color_, spans_);
}

} // namespace pellorin
