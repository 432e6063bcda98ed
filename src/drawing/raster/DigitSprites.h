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

// Texts of digits and blanks, such as the element numbers, put together from
// their glyphs: each glyph is drawn and ringed once per font and position
// within a pixel, and a text is its glyphs' sprites side by side, with the
// ring worked out afresh only where the rings of two glyphs meet. The result
// is pixel for pixel what drawing the whole text in white with its top-left
// corner at (halo, halo) of a scratch of the text's size grown by the halo on
// every side and one pixel, then ringing it (textWithHaloIn), gives; a text
// for which that cannot be told apart (other characters, glyphs whose inked
// boxes touch, ink beyond the text's box) is left to the caller.
//
// The font is shaped twice, on strings that hold every pair of digits and
// blanks side by side, instead of once per text.
class DigitSprites {
public:
    struct Sprite {
        QImage image;  // premultiplied ARGB32; null when nothing is inked
        QPoint offset; // of the image from the text's top-left corner
    };

    DigitSprites(const QFont& font, int halo, QRgb text, QRgb haloColor);
    ~DigitSprites();
    DigitSprites(const DigitSprites&) = delete;
    DigitSprites& operator=(const DigitSprites&) = delete;

    std::optional<Sprite> compose(std::string_view text);

private:
    // One glyph drawn at a position within a pixel: its coverage and its
    // ringed picture, with their boxes relative to the pixel the position
    // lies in (x) and to the text's scratch (y).
    struct Glyph {
        QImage coverage;
        QRect inked;
        QImage ringed;
        QRect ringedBox;
    };
    const Glyph& glyph(int slot, int sixtyFourths);
    struct Placed {
        const Glyph* glyph;
        int key; // of the glyph and its part of a pixel
        int x;   // the pixel the glyph's position lies in
    };
    // A ringed box of columns where glyphs' rings meet.
    struct Ringed {
        QImage picture;
        QRect box;
        Ringed translated(QPoint by) const { return {picture, box.translated(by)}; }
    };
    Ringed ringColumns(const std::vector<const Placed*>& within, const QRect& strip,
                       const QRect& columns) const;

    static constexpr int slotCount = 11; // the digits, then the blank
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
    std::unordered_map<int, Glyph> glyphs_;
    // The columns between two glyphs, by their keys and how far apart they stand.
    std::unordered_map<std::uint64_t, Ringed> pairs_;
    QImage scratch_;
    std::unique_ptr<QPainter> painter_;
    int margin_ = 0; // where in the scratch a glyph's pixel lies
};

} // namespace pellorin
