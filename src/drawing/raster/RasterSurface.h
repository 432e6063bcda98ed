// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"
#include "drawing/raster/WideLinePainter.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QPainter;

namespace pellorin {

class GlyphSprites;

// Draws into a QImage of any pixel size, mapping plan centimetres to pixels
// through scale(). Lines are antialiased and one pixel wide on the nominal
// 337-pixel picture, growing gently on larger pictures; the current element is
// drawn twice as wide. Text is Arial (or its metric twin Liberation Sans) with
// point sizes meant for the 337-pixel picture, scaled with the picture so a
// larger plan shows proportionally larger numbers, and ringed by a thin halo of
// the background colour so that it stays readable over the grid. Text needs a
// QGuiApplication for its fonts; without one it is left out and only the text
// position moves on. Primitives that lie wholly outside the picture are
// skipped, and a grid whose lines would come closer than two pixels is left
// out.
//
// For speed, lines of one pen are collected and drawn together, lines wider
// than a pixel, dots and laid-out texts are painted straight into the pixels
// rather than through the painter, the clear is done only when something is
// drawn, and texts are laid out once per font and kept for the current font
// and the one before: put together from glyphs drawn and ringed once per
// font (GlyphSprites), so that a new picture size lays out only a few dozen
// glyphs rather than every number again. A line grid of wide lines over a plain background is
// drawn a row at a time and copied down the picture; any other grid is kept
// with the cleared picture, once the same grid has been drawn twice, and
// copied back while the grid, the picture size, the scale and the background
// stay the same. None of this changes the order in which the operations
// paint.
//
// A picture kept with keepPicture() costs a copy of the pixels each way;
// the surface lets it go with a new size or background.
//
// The surface paints into its image in place, so it can be neither copied
// nor moved.
class RasterSurface : public Surface {
public:
    explicit RasterSurface(QSize pixels = QSize(337, 337));
    ~RasterSurface() override;
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    // A new, cleared picture of that size; the scale stays.
    void resize(QSize pixels);
    QSize size() const { return image_.size(); }

    using Surface::circle;
    void setBackgroundColor(Rgb color) override;
    void setTextColor(Rgb color) override;
    void setFontSize(float points) override;
    // Both take effect at the next clear(); a placed picture follows a
    // scale() that comes before anything else is drawn.
    void setBackgroundPicture(const QImage& picture) override;
    void setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) override;
    void clear() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void line(float x1, float y1, float x2, float y2, Rgb color) override;
    void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                std::optional<float> aspect) override;
    void markArea(std::span<const SurfacePoint> corners, Rgb color) override;
    void point(float x, float y) override;
    void text(const std::string& text) override;
    // A copy that later drawing leaves alone.
    QImage image() const override;
    // Without a QGuiApplication, which text needs, nothing.
    std::optional<SurfaceSize> textSize(const std::string& text) override;
    void beginGrid(float step) override;
    void endGrid() override;
    void beginCurrent() override;
    void endCurrent() override;

    // keepPicture() takes a copy of the picture as drawn so far, and
    // restorePicture() puts it back, all of it or the pixels in one box, with
    // the surface as it was then, so that drawing on from there paints what
    // it would have painted then. A copy outlives neither a new size nor a
    // new background picture or placement. Both return false where nothing
    // is kept.
    bool keepPicture();
    // Whether a copy is kept, so that neither the size nor the background
    // has changed since.
    bool hasKeptPicture() const { return kept_.valid && kept_.pixels.size() == image_.size(); }
    // Changes with every new size, background picture or placement: what
    // was drawn before may no longer be on the surface.
    quint64 pictureSerial() const { return pictureSerial_; }
    bool restorePicture();
    bool restorePicture(const QRect& box);

    // Exchanges the picture with the one in `other`, of the same size and
    // format: for who keeps a second picture to show again. False, with
    // nothing changed, when they differ.
    bool swapPicture(QImage& other);

    // Until unlimit(), drawing changes only the pixels in the box, each as it
    // would without the limit, and passes over what lies wholly outside it.
    // Only where the surface paints every pixel itself, which it does for
    // lines wider than a pixel (pictures of over 600 pixels); false, with
    // nothing limited, elsewhere.
    bool limitTo(const QRect& box);
    void unlimit();
    // Whether limitTo() would limit now.
    bool limitable() const { return lineWidth_ > 1.0 && !inGrid_ && !clearPending_ && !limit_; }

    // The box of the pixels that the drawing from beginBox() to endBox() may
    // have changed.
    void beginBox();
    QRect endBox();

    // Every run of pixels painted directly from now on (all of them on
    // pictures of over 600 pixels) is added to spans; none with null.
    void recordSpans(std::vector<PaintedSpan>* spans) { spans_ = spans; }

    // The pixels, without a copy; valid until the next drawing call.
    const QImage& pixels() const;

    // The pixel position of a plan point.
    QPointF toPixel(float x, float y) const;
    // The pen width in pixels.
    double lineWidth() const { return lineWidth_; }

private:
    // A grid line or dot as passed, to tell whether the kept grid still holds.
    struct GridOp {
        bool dot = false;
        float a = 0.0F, b = 0.0F, c = 0.0F, d = 0.0F; // line ends, or centre and radius
        Rgb color = 0;
        bool operator==(const GridOp&) const = default;
    };
    // Everything the cleared picture with its grid depends on.
    struct GridKey {
        QSize size;
        Rgb background = 0;
        qint64 picture = 0;
        std::optional<PictureOnPlan> placement;
        double sx = 0.0, sy = 0.0, ox = 0.0, oy = 0.0;
        bool operator==(const GridKey&) const = default;
    };

    // The painter on a cleared picture, with the collected lines drawn.
    QPainter& painter();
    // The painter as it is: for drawing the collected lines and the clear.
    QPainter& rawPainter();
    // The pixels on a cleared picture with the collected lines drawn, for
    // painting into directly.
    QImage& canvas();
    // The pixels as they are, for painting into directly.
    QImage& pixelsToPaint();
    void endPainting() const;
    void fillBackground();
    void updateMetrics();
    void usePen(Rgb color, double width);
    double penWidth() const {
        return markWidth_ > 0.0 ? markWidth_ : (current_ ? 2.0 * lineWidth_ : lineWidth_);
    }
    bool misses(double left, double top, double right, double bottom) const;
    // The box outside which drawing is passed over: the picture, or the
    // limit, grown by the widest pen and antialiasing.
    void setCullBox();
    void addLine(const QPointF& a, const QPointF& b, Rgb color);
    // Marks the box, grown by what a pen and antialiasing add, as drawn over the grid.
    void touch(double left, double top, double right, double bottom);
    void restoreGrid();
    void flushLines();
    void drawGridOps();
    bool drawLineGridByRows();
    GridKey gridKey() const;
    struct LaidOutText {
        QImage image;  // null when nothing shows
        QPoint offset; // of the image from the text's top-left corner
    };
    const LaidOutText& haloText(const std::string& text);
    void useLaidOutFont();
    QPainter& textPainter(QSize atLeast);
    QImage pictureOfSize(QSize size);

    QImage image_;
    // The pixels image_ is laid over, while it is.
    std::shared_ptr<QImage> pixelStore_;
    QImage background_;
    std::optional<PictureOnPlan> placement_;
    mutable std::unique_ptr<QPainter> painter_;
    Rgb backgroundColor_ = 0xFFFFFF;
    Rgb textColor_ = 0;
    std::optional<Rgb> penColor_; // the painter's pen, while painting
    struct MadePen {
        Rgb color;
        double width;
        QPen pen;
    };
    std::vector<MadePen> pens_;
    double penWidth_ = 0.0;
    float fontSize_ = 8.25F;
    float x1_ = 0.0F, y1_ = 0.0F, x2_ = 1.0F, y2_ = 1.0F;
    double sx_ = 1.0, sy_ = 1.0, ox_ = 0.0, oy_ = 0.0; // pixel = o + s * plan
    double lineWidth_ = 1.0;
    // The picture grown by the widest line.
    double cullLeft_ = 0.0, cullTop_ = 0.0, cullRight_ = 0.0, cullBottom_ = 0.0;
    QPointF textPosition_;
    QFont font_;
    double lineHeight_ = 0.0;
    double maxCharWidth_ = 0.0;
    std::unordered_map<std::string, double> advances_; // pixels, of texts textSize measured
    bool fontsAvailable_ = false;
    bool fontChanged_ = true;
    bool current_ = false;
    double markWidth_ = 0.0; // the pen of a marked area's outline, while it is drawn

    // Lines waiting to be drawn, all in one colour and width.
    std::vector<QLineF> pending_;
    Rgb pendingColor_ = 0;
    double pendingWidth_ = 0.0;

    // Set by clear(): the picture still has to be filled.
    bool clearPending_ = false;
    // Nothing drawn since the last clear(), so the picture is the background.
    bool pristine_ = false;
    Rgb clearedColor_ = 0xFFFFFF; // the colour the last clear() used

    // The grid being passed, and the cleared picture with the grid last drawn.
    bool inGrid_ = false;
    bool gridShown_ = false;
    bool gridKeepable_ = false;
    std::vector<GridOp> gridOps_;
    std::vector<GridOp> keptGridOps_;
    GridKey keptGridKey_;
    QImage keptGrid_;
    bool keptGridValid_ = false; // keptGrid_ shows the grid of keptGridKey_ and keptGridOps_
    // Whether the picture is the kept grid outside the box drawn since.
    bool gridUnderDrawing_ = false;
    double drawnLeft_ = 0.0, drawnTop_ = 0.0, drawnRight_ = -1.0, drawnBottom_ = -1.0;

    // Texts laid out with their halo, for the colours below, by font: the
    // current one first, then the one before it, so that a zoom or a resize
    // and back finds them ready.
    //
    // A font is told by the font engines that lay out and draw it, not by its
    // point size: sizes that round to the same whole pixels share an engine
    // and draw every text alike, so a window whose edge is dragged keeps its
    // texts until the pixel size changes.
    struct TextFont {
        QRawFont shaped; // as texts are laid out
        QRawFont drawn;  // as texts are drawn on the picture
        int halo = 0;    // the halo's width, none for the smallest texts
        bool operator==(const TextFont&) const = default;
    };
    TextFont textFont() const;
    struct LaidOutFont {
        TextFont font;
        std::unordered_map<std::string, LaidOutText> texts;
        std::unique_ptr<GlyphSprites> glyphs; // made with the first text
    };
    std::vector<LaidOutFont> laidOut_;
    TextFont textFont_; // the font as it is now
    // The memory of a font's sprites let go, for the next font's.
    std::vector<std::unique_ptr<std::uint32_t[]>> spareBlocks_;
    // Where texts are laid out, with its painter (ended before the picture goes).
    QImage textScratch_;
    std::unique_ptr<QPainter> textPainter_;
    Rgb laidOutText_ = 0, laidOutHalo_ = 0;
    int haloWidth_ = 1;
    std::vector<QPointF> points_; // scratch for curves

    // What keepPicture() took: the pixels, and the members that describe
    // them or steer what is drawn next.
    struct KeptPicture {
        QImage pixels;
        bool valid = false;
        Rgb backgroundColor = 0, textColor = 0, clearedColor = 0;
        float fontSize = 0.0F;
        float x1 = 0.0F, y1 = 0.0F, x2 = 1.0F, y2 = 1.0F;
        QPointF textPosition;
        bool pristine = false, current = false;
        bool gridUnderDrawing = false;
        double drawnLeft = 0.0, drawnTop = 0.0, drawnRight = -1.0, drawnBottom = -1.0;
    };
    KeptPicture kept_;
    quint64 pictureSerial_ = 0;

    void recordRows(const QRect& box, PaintedSpan::Kind kind);
    std::vector<PaintedSpan>* spans_ = nullptr;

    std::optional<QRect> limit_;
    bool boxing_ = false;
    double boxLeft_ = 0.0, boxTop_ = 0.0, boxRight_ = -1.0, boxBottom_ = -1.0;
};

} // namespace pellorin
