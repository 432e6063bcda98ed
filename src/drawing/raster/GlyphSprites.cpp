// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/raster/GlyphSprites.h"

#include "drawing/raster/DirectPainting.h"
#include "drawing/raster/TextHalo.h"

#include <QRawFont>
#include <QStaticText>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace pellorin {

namespace {

constexpr int blank = 10;
// Pictures are 96 dots per inch, as the surface's.
constexpr int dotsPerMeter = 3780;
// Every ordered pair of digits side by side, once each.
constexpr char digitPairs[] = "0998979695949392919088786858483828180776757473727170665646362616"
                              "0554535251504434241403323130221201100";
// Each digit between blanks.
constexpr char blankPairs[] = " 0 1 2 3 4 5 6 7 8 9 ";

int slotOf(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c == ' ' ? blank : -1;
}

// The glyphs of a text shaped as the painter shapes a static text: one line, plain text.
std::optional<QGlyphRun> shaped(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return std::nullopt;
    }
    line.setPosition(QPointF(0.0, 0.0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != text.size()) {
        return std::nullopt;
    }
    return runs.front();
}

// Copies a short run of pixels in place, eight at a time: a library call
// costs more than the few dozen pixels of a glyph's row.
void copyPixels(const std::uint32_t* from, int count, std::uint32_t* to) {
    using Words = std::uint32_t __attribute__((vector_size(8 * sizeof(std::uint32_t))));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        Words w;
        __builtin_memcpy(&w, from + x, sizeof w);
        __builtin_memcpy(to + x, &w, sizeof w);
    }
    for (; x < count; ++x) {
        to[x] = from[x];
    }
}

// Rows of a premultiplied picture, looked up once: scanLine() checks for a
// shared copy at every call.
struct Rows {
    std::uint32_t* first;
    qsizetype stride;
    explicit Rows(QImage& picture)
        : first(reinterpret_cast<std::uint32_t*>(picture.bits())),
          stride(picture.bytesPerLine() / 4) {}
    std::uint32_t* at(int x, int y) const { return first + y * stride + x; }
};
struct ConstRows {
    const std::uint32_t* first;
    qsizetype stride;
    explicit ConstRows(const QImage& picture)
        : first(reinterpret_cast<const std::uint32_t*>(picture.constBits())),
          stride(picture.bytesPerLine() / 4) {}
    const std::uint32_t* at(int x, int y) const { return first + y * stride + x; }
};

// The pixels of one box of a premultiplied picture copied into another at a
// place, both in the coordinates of the one they lie in.
void copyBox(const QImage& from, const QRect& fromBox, QImage& to, QPoint at) {
    const ConstRows source(from);
    const Rows target(to);
    for (int y = 0; y < fromBox.height(); ++y) {
        std::copy_n(source.at(fromBox.left(), fromBox.top() + y), fromBox.width(),
                    target.at(at.x(), at.y() + y));
    }
}

// The same for glyphs whose boxes may touch: no pixel is inked by both, so
// the inked one wins.
void addBox(const QImage& from, const QRect& fromBox, QImage& to, QPoint at) {
    const ConstRows source(from);
    const Rows target(to);
    for (int y = 0; y < fromBox.height(); ++y) {
        const std::uint32_t* s = source.at(fromBox.left(), fromBox.top() + y);
        std::uint32_t* t = target.at(at.x(), at.y() + y);
        for (int x = 0; x < fromBox.width(); ++x) {
            t[x] |= s[x];
        }
    }
}

void clearBox(QImage& picture, const QRect& box) {
    const Rows rows(picture);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        std::fill_n(rows.at(box.left(), y), box.width(), 0U);
    }
}

QImage transparentPicture(QSize size) {
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    picture.fill(0);
    return picture;
}

} // namespace

GlyphSprites::GlyphSprites(const QFont& font, int halo, QRgb text, QRgb haloColor,
                           std::vector<std::unique_ptr<std::uint32_t[]>> blocks)
    : font_(font), halo_(halo), text_(text), haloColor_(haloColor), blocks_(std::move(blocks)) {
    for (auto& row : advance_) {
        row.fill(std::numeric_limits<double>::quiet_NaN());
    }
    glyphIndex_.fill(0);
    std::array<bool, slotCount> known{};
    bool first = true;
    for (const char* pairs : {blankPairs, digitPairs}) {
        const QString s = QString::fromLatin1(pairs);
        const std::optional<QGlyphRun> run = shaped(s, font);
        if (!run) {
            return;
        }
        const QList<quint32> indexes = run->glyphIndexes();
        const QList<QPointF> positions = run->positions();
        if (first) {
            run_ = *run;
            baseline_ = positions.front().y();
            first = false;
        }
        for (qsizetype i = 0; i < s.size(); ++i) {
            const int slot = slotOf(pairs[i]);
            // One glyph a character, on one baseline, or the texts are not
            // what these strings tell of them.
            if ((known[slot] && glyphIndex_[slot] != indexes[i]) || positions[i].y() != baseline_) {
                return;
            }
            known[slot] = true;
            glyphIndex_[slot] = indexes[i];
            if (i + 1 < s.size()) {
                advance_[slot][slotOf(pairs[i + 1])] = positions[i + 1].x() - positions[i].x();
            }
        }
    }
    QStaticText sample(QStringLiteral(" 0"));
    sample.setTextFormat(Qt::PlainText);
    sample.prepare(QTransform(), font);
    lineHeight_ = sample.size().height();
    const int em = static_cast<int>(std::ceil(run_.rawFont().pixelSize()));
    margin_ = em + halo_ + 2;
    scratch_ = transparentPicture(
        QSize(2 * margin_ + 2 * em,
              margin_ + static_cast<int>(std::ceil(lineHeight_)) + 2 * halo_ + 1 + margin_));
    usable_ = em > 0 && lineHeight_ > 0.0 && !scratch_.isNull();
}

GlyphSprites::~GlyphSprites() {
    painter_.reset();
}

// Drawn as the whole text would draw it: the glyph's position in the
// scratch has the same part of a pixel across and the same baseline, so
// only whole pixels lie between the two.
const GlyphSprites::Glyph& GlyphSprites::glyph(GlyphKey key) {
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    Glyph made;
    {
        if (!painter_) {
            painter_ = std::make_unique<QPainter>(&scratch_);
            painter_->setRenderHint(QPainter::TextAntialiasing);
            painter_->setPen(QColor(Qt::white));
        }
        const quint32 index = key.index;
        const QPointF at(margin_ + key.sixtyFourths / 64.0, margin_ + halo_ + baseline_);
        QGlyphRun one = run_;
        one.setGlyphIndexes({index});
        one.setPositions({at});
        painter_->drawGlyphRun(QPointF(0.0, 0.0), one);
        // Only the glyph's outline box, with room for the antialiasing, is
        // looked at and cleared again.
        const QRect drawn =
            run_.rawFont().boundingRect(index).translated(at).toAlignedRect().adjusted(-2, -2, 2,
                                                                                       2) &
            scratch_.rect();
        const QImage inDrawn = scratch_.copy(drawn);
        QRect inked = inkedBox(inDrawn).translated(drawn.topLeft());
        clearBox(scratch_, drawn);
        if (!inked.isEmpty()) {
            const QPoint toText(-margin_, -margin_);
            made.coverage = inDrawn.copy(inked.translated(-drawn.topLeft()));
            made.inked = inked.translated(toText);
            // The painter draws a glyph alike at several positions within a
            // pixel: those share one shape and its ring.
            const auto same = std::find_if(shapes_.begin(), shapes_.end(), [&](const Glyph* g) {
                return g->inked.top() == made.inked.top() && g->coverage == made.coverage;
            });
            if (same != shapes_.end()) {
                made.shape = (*same)->shape;
                made.ringed = (*same)->ringed;
                made.ringedBox =
                    (*same)->ringedBox.translated(made.inked.topLeft() - (*same)->inked.topLeft());
            } else {
                const QRect ring = inked.adjusted(-halo_, -halo_, halo_, halo_);
                QImage coverage = transparentPicture(ring.size());
                copyBox(made.coverage, made.coverage.rect(), coverage,
                        inked.topLeft() - ring.topLeft());
                QPoint corner;
                made.ringed = textWithHaloIn(coverage, halo_, text_, haloColor_, corner);
                made.ringedBox = QRect(ring.topLeft() + corner + toText, made.ringed.size());
                made.shape = static_cast<int>(shapes_.size());
            }
        }
    }
    const bool newShape = made.shape == static_cast<int>(shapes_.size());
    const Glyph& kept = glyphs_.emplace(key, std::move(made)).first->second;
    if (newShape) {
        shapes_.push_back(&kept);
    }
    return kept;
}

// A picture in the blocks, its pixels left as they are: a font's sprites
// come and go together, so they need not be allocated one by one. The
// blocks are not cleared either, so that the pages of a block a font fills
// only in part are never touched.
QImage GlyphSprites::spritePicture(QSize size) {
    const std::size_t words = static_cast<std::size_t>(size.width()) * size.height();
    if (blockUsed_ + words > blockWords || nextBlock_ == 0) {
        if (words > blockWords) {
            large_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(words));
            return pictureIn(large_.back().get(), size);
        }
        if (nextBlock_ == blocks_.size()) {
            blocks_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(blockWords));
        }
        ++nextBlock_;
        blockUsed_ = 0;
    }
    std::uint32_t* at = blocks_[nextBlock_ - 1].get() + blockUsed_;
    blockUsed_ += words;
    return pictureIn(at, size);
}

QImage GlyphSprites::pictureIn(std::uint32_t* words, QSize size) {
    QImage picture(reinterpret_cast<uchar*>(words), size.width(), size.height(),
                   static_cast<qsizetype>(size.width()) * 4, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    return picture;
}

void GlyphSprites::forgetSprites() {
    nextBlock_ = 0;
    blockUsed_ = 0;
    large_.clear();
}

std::vector<std::unique_ptr<std::uint32_t[]>> GlyphSprites::takeBlocks() {
    forgetSprites();
    return std::move(blocks_);
}

std::optional<GlyphSprites::Sprite> GlyphSprites::compose(std::string_view text) {
    if (!usable_ || text.empty()) {
        return std::nullopt;
    }
    // The glyphs and where they stand: from the pairs for digits and blanks,
    // else from the text shaped on its own.
    placing_.clear();
    double end = 0.0;
    if (std::all_of(text.begin(), text.end(), [](char c) { return slotOf(c) >= 0; })) {
        double x = 0.0;
        int previous = -1;
        for (const char c : text) {
            const int slot = slotOf(c);
            if (previous >= 0) {
                x += advance_[static_cast<std::size_t>(previous)][static_cast<std::size_t>(slot)];
            }
            previous = slot;
            placing_.emplace_back(glyphIndex_[static_cast<std::size_t>(slot)], x);
        }
        end = x + advance_[static_cast<std::size_t>(previous)][blank];
    } else {
        const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        QTextLayout layout(whole, font_);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return std::nullopt;
        }
        line.setPosition(QPointF(0.0, 0.0));
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // Another font for some of the characters, or glyphs off the line.
        if (runs.size() != 1 || runs.front().rawFont() != run_.rawFont()) {
            return std::nullopt;
        }
        const QList<quint32> indexes = runs.front().glyphIndexes();
        const QList<QPointF> positions = runs.front().positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (positions[i].y() != baseline_) {
                return std::nullopt;
            }
            placing_.emplace_back(indexes[i], positions[i].x());
        }
        end = line.naturalTextWidth();
    }
    std::vector<Placed>& placed = placed_;
    placed.clear();
    for (const auto& [index, x] : placing_) {
        const double at = halo_ + x;
        const double whole = std::floor(at);
        const double part = (at - whole) * 64.0;
        // Positions are whole sixty-fourths of a pixel; anything else is not
        // what the shaper gave (or a NaN from an unshaped pair).
        if (!(std::abs(part - std::round(part)) < 1e-6)) {
            return std::nullopt;
        }
        const int sixtyFourths = static_cast<int>(std::lround(part));
        const GlyphKey key{index, sixtyFourths % 64};
        const Glyph& g = glyph(key);
        if (!g.coverage.isNull()) {
            placed.push_back({&g, key, static_cast<int>(whole) + sixtyFourths / 64});
        }
    }
    if (placed.empty()) {
        return Sprite{};
    }
    if (!(end >= 0.0)) {
        return std::nullopt;
    }
    const auto inkedOf = [](const Placed& p) { return p.glyph->inked.translated(p.x, 0); };
    // Boxes may touch where the pixels do not: only a pixel both glyphs ink
    // would be blended.
    const auto inksOverlap = [&](const Placed& a, const Placed& b) {
        const QRect both = inkedOf(a) & inkedOf(b);
        for (int y = both.top(); y <= both.bottom(); ++y) {
            for (int x = both.left(); x <= both.right(); ++x) {
                const QPoint inA = QPoint(x, y) - inkedOf(a).topLeft();
                const QPoint inB = QPoint(x, y) - inkedOf(b).topLeft();
                if (a.glyph->coverage.pixel(inA) != 0 && b.glyph->coverage.pixel(inB) != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto ringedOf = [](const Placed& p) { return p.glyph->ringedBox.translated(p.x, 0); };
    QRect inked;
    for (std::size_t j = 0; j < placed.size(); ++j) {
        for (std::size_t k = j + 1; k < placed.size(); ++k) {
            // Where two glyphs ink the same pixel, the painter blends them.
            if (inksOverlap(placed[j], placed[k])) {
                return std::nullopt;
            }
        }
        inked |= inkedOf(placed[j]);
    }
    // The whole text is drawn clipped to its box grown by the ring and one
    // pixel, and ringed within that box.
    const QRect scratch(0, 0, static_cast<int>(std::ceil(end)) + 2 * halo_ + 1,
                        static_cast<int>(std::ceil(lineHeight_)) + 2 * halo_ + 1);
    if (!scratch.contains(inked)) {
        return std::nullopt;
    }
    const QRect box = inked.adjusted(-halo_, -halo_, halo_, halo_) & scratch;
    Sprite sprite{spritePicture(box.size()), box.topLeft() - QPoint(halo_, halo_)};
    // Row by row, each pixel written once: the glyphs' rings side by side
    // (where two overlap, the first, until the columns below replace it),
    // nothing between them.
    const Rows out(sprite.image);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        // Columns from the box's left edge.
        std::uint32_t* row = out.at(0, y - box.top());
        int next = 0;
        for (const Placed& p : placed) {
            const QRect ringed = ringedOf(p).translated(-box.left(), 0);
            const int from = std::max({ringed.left(), next, 0});
            const int to = std::min(ringed.right(), box.width() - 1);
            if (y < ringed.top() || y > ringed.bottom() || from > to) {
                continue;
            }
            for (int x = next; x < from; ++x) {
                row[x] = 0U;
            }
            const ConstRows source(p.glyph->ringed);
            copyPixels(source.at(from - ringed.left(), y - ringed.top()), to - from + 1,
                       row + from);
            next = to + 1;
        }
        for (int x = next; x < box.width(); ++x) {
            row[x] = 0U;
        }
    }
    // Where two rings meet, a pixel sees both glyphs: those columns are
    // ringed from the text's own coverage.
    std::vector<std::pair<int, int>>& shared = shared_;
    shared.clear();
    for (std::size_t j = 0; j < placed.size(); ++j) {
        for (std::size_t k = j + 1; k < placed.size(); ++k) {
            const QRect both = ringedOf(placed[j]) & ringedOf(placed[k]);
            if (!both.isEmpty()) {
                shared.emplace_back(both.left(), both.right());
            }
        }
    }
    std::sort(shared.begin(), shared.end());
    std::vector<const Placed*>& within = within_;
    for (std::size_t s = 0; s < shared.size();) {
        auto [from, to] = shared[s];
        for (++s; s < shared.size() && shared[s].first <= to + 1; ++s) {
            to = std::max(to, shared[s].second);
        }
        const QRect columns = QRect(QPoint(from, box.top()), QPoint(to, box.bottom())) & box;
        // The coverage of the columns and the ring's width either side.
        const QRect strip =
            QRect(QPoint(from - halo_, box.top()), QPoint(to + halo_, box.bottom())) & box;
        within.clear();
        for (const Placed& p : placed) {
            if (inkedOf(p).intersects(strip)) {
                within.push_back(&p);
            }
        }
        clearBox(sprite.image, columns.translated(-box.topLeft()));
        // Two glyphs alone in the strip ring it the same way wherever they
        // stand, as long as they stand as far apart.
        Ringed once;
        if (within.size() == 2) {
            const QPoint home = inkedOf(*within[0]).topLeft();
            const PairKey key{within[0]->glyph->shape, within[1]->glyph->shape,
                              inkedOf(*within[1]).left() - home.x()};
            auto found = pairs_.find(key);
            if (found == pairs_.end()) {
                found = pairs_.emplace(key, ringColumns(within, strip, columns).translated(-home))
                            .first;
            }
            once = found->second.translated(home);
        } else {
            once = ringColumns(within, strip, columns);
        }
        const QRect kept = once.box & columns;
        if (!kept.isEmpty()) {
            copyBox(once.picture, kept.translated(-once.box.topLeft()), sprite.image,
                    kept.topLeft() - box.topLeft());
        }
    }
    return sprite;
}

// The ring of the columns worked out from the coverage of the glyphs in the
// strip around them.
GlyphSprites::Ringed GlyphSprites::ringColumns(const std::vector<const Placed*>& within,
                                               const QRect& strip, const QRect& columns) const {
    QImage coverage = transparentPicture(strip.size());
    for (const Placed* p : within) {
        const QRect inked = p->glyph->inked.translated(p->x, 0);
        const QRect part = inked & strip;
        addBox(p->glyph->coverage, part.translated(-inked.topLeft()), coverage,
               part.topLeft() - strip.topLeft());
    }
    QPoint corner;
    const QImage ringed = textWithHaloIn(coverage, halo_, text_, haloColor_, corner);
    const QRect ringedBox(strip.topLeft() + corner, ringed.size());
    const QRect kept = ringedBox & columns;
    if (kept.isEmpty()) {
        return {};
    }
    return {ringed.copy(kept.translated(-ringedBox.topLeft())), kept};
}

} // namespace pellorin
