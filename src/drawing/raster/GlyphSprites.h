// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellorin {

// Texts put together from their glyphs: each glyph is drawn and ringed once
// per font and position within a pixel, and a text is its glyphs' sprites
// side by side, with the ring worked out afresh only where the rings of two
// glyphs meet. The result is pixel for pixel what drawing the whole text in
// white with its top-left corner at (halo, halo) of a scratch of the text's
// size grown by the halo on every side and one pixel, then ringing it
// (textWithHaloIn), gives; a text for which that cannot be told apart
// (glyphs that ink the same pixel, ink beyond the text's box, characters of
// another font) is left to the caller.
//
// Texts of digits and blanks, such as the element numbers, are not even
// shaped: the font is shaped twice, on strings that hold every pair of them
// side by side, and their glyphs stand where those pairs put them.
class GlyphSprites {
public:
    struct Sprite {
        QImage image;  // premultiplied ARGB32; null when nothing is inked
        QPoint offset; // of the image from the text's top-left corner
    };

    // Blocks taken from sprites no longer needed are used again.
    GlyphSprites(const QFont& font, int halo, QRgb text, QRgb haloColor,
                 std::vector<std::unique_ptr<std::uint32_t[]>> blocks = {});
    ~GlyphSprites();
    GlyphSprites(const GlyphSprites&) = delete;
    GlyphSprites& operator=(const GlyphSprites&) = delete;

    // The sprite lies in blocks of memory that this object keeps: it is
    // valid until forgetSprites() or takeBlocks(), or this object goes.
    std::optional<Sprite> compose(std::string_view text);
    // For when every sprite composed so far is let go: their memory is used again.
    void forgetSprites();
    std::vector<std::unique_ptr<std::uint32_t[]>> takeBlocks();

private:
    // One glyph drawn at a position within a pixel: its coverage and its
    // ringed picture, with their boxes relative to the pixel the position
    // lies in (x) and to the text's scratch (y).
    struct Glyph {
        QImage coverage;
        QRect inked;
        QImage ringed;
        QRect ringedBox;
        int shape = -1; // glyphs of one shape ink alike
    };
    // A glyph and its position's part of a pixel across.
    struct GlyphKey {
        quint32 index = 0;
        int sixtyFourths = 0;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            return std::hash<std::uint64_t>()(std::uint64_t{k.index} << 8 |
                                              static_cast<std::uint64_t>(k.sixtyFourths));
        }
    };
    const Glyph& glyph(GlyphKey key);
    struct Placed {
        const Glyph* glyph;
        GlyphKey key;
        int x; // the pixel the glyph's position lies in
    };
    // Two glyphs' shapes side by side, their inked boxes so many pixels apart.
    struct PairKey {
        int left = 0, right = 0;
        int apart = 0;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(std::uint64_t(std::uint32_t(k.left)) << 40 ^
                                              std::uint64_t(std::uint32_t(k.right)) << 20 ^
                                              std::uint32_t(k.apart));
        }
    };
    // A ringed box of columns where glyphs' rings meet.
    struct Ringed {
        QImage picture;
        QRect box;
        Ringed translated(QPoint by) const { return {picture, box.translated(by)}; }
    };
    QImage spritePicture(QSize size);
    static QImage pictureIn(std::uint32_t* words, QSize size);
    Ringed ringColumns(const std::vector<const Placed*>& within, const QRect& strip,
                       const QRect& columns) const;

    static constexpr int slotCount = 11; // the digits, then the blank
    QFont font_;
    int halo_;
    QRgb text_, haloColor_;
    bool usable_ = false;
    QGlyphRun run_; // the font's glyphs, as the shaper gives them
    std::array<quint32, slotCount> glyphIndex_{};
    // The advance from one glyph to the next, kerning included; NaN where
    // the pair was not shaped.
    std::array<std::array<double, slotCount>, slotCount> advance_{};
    double baseline_ = 0.0;   // of the glyphs in the scratch
    double lineHeight_ = 0.0; // of the text's box
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs_;
    std::vector<const Glyph*> shapes_; // the first glyph of each shape
    // The columns between two glyphs, by their keys and how far apart they stand.
    std::unordered_map<PairKey, Ringed, PairKeyHash> pairs_;
    // Scratch of the text being put together: its glyphs and their
    // positions, where they stand in pixels, and where their rings meet.
    std::vector<std::pair<quint32, double>> placing_;
    std::vector<Placed> placed_;
    std::vector<std::pair<int, int>> shared_;
    std::vector<const Placed*> within_;
    // Where sprites are cut from: blocks, the first nextBlock_ of them in
    // use, and pictures too large for one.
    static constexpr std::size_t blockWords = std::size_t{1} << 16;
    std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
    std::size_t nextBlock_ = 0;
    std::size_t blockUsed_ = 0;
    std::vector<std::unique_ptr<std::uint32_t[]>> large_;
    QImage scratch_;
    std::unique_ptr<QPainter> painter_;
    int margin_ = 0; // where in the scratch a glyph's pixel lies
};

} // namespace pellorin
