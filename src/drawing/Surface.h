// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/PictureOnPlan.h"
#include "layout/Rgb.h"

#include <QImage>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace pellorin {

struct ArcAngles {
    float start = 0.0F;
    float end = 0.0F;
};

struct SurfacePoint {
    float x = 0.0F;
    float y = 0.0F;
};

struct SurfaceSize {
    float width = 0.0F;
    float height = 0.0F;
};

// Where the plan is drawn: the window, the files and the command-line tool all
// draw through this. Coordinates are in the units of the last scale() call
// (plan centimetres, y up when y1 > y2); angles are radians counter-clockwise
// from +x. Colours are red + 256 * green + 65536 * blue.
class Surface {
public:
    virtual ~Surface() = default;

    // Used by the next clear().
    virtual void setBackgroundColor(Rgb color) = 0;
    // Colour of points and text.
    virtual void setTextColor(Rgb color) = 0;
    // Point size of the text operation's font (Arial or a metric twin).
    virtual void setFontSize(float points) = 0;
    // Shown at its own pixel size at the top-left corner, under all drawing,
    // again after every clear(); a null image removes it.
    virtual void setBackgroundPicture(const QImage& picture) = 0;
    // With a place, the background picture is drawn to scale there instead,
    // following the scale; nothing returns it to its pixel size. Surfaces
    // that keep no pixels ignore it.
    virtual void setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) {
        (void)placement;
    }

    // Fills with the background colour, shows the background picture again and
    // puts the text position at the top-left corner.
    virtual void clear() = 0;
    // (x1, y1) becomes the top-left corner and (x2, y2) the bottom-right.
    virtual void scale(float x1, float y1, float x2, float y2) = 0;
    virtual void line(float x1, float y1, float x2, float y2, Rgb color) = 0;
    // A full circle; with angles an arc counter-clockwise from start to end
    // (through 0 when end < start); with an aspect below 1 an ellipse of
    // horizontal radius r and vertical radius aspect * r, axes along the screen.
    virtual void circle(float x, float y, float r, Rgb color, std::optional<ArcAngles> angles,
                        std::optional<float> aspect) = 0;
    // An area marked over the plan so that it stands out from what lies
    // under it: filled with the colour at a third of its strength, and
    // outlined in it three times as wide as a line. Corners in order around
    // the area. A surface that fills nothing draws the outline alone.
    virtual void markArea(std::span<const SurfacePoint> corners, Rgb color) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const SurfacePoint& a = corners[i];
            const SurfacePoint& b = corners[(i + 1) % corners.size()];
            line(a.x, a.y, b.x, b.y, color);
        }
    }
    // One pixel in the text colour; the text position becomes (x, y).
    virtual void point(float x, float y) = 0;
    // Text with its top-left corner at the text position; the position then
    // moves to the next line.
    virtual void text(const std::string& text) = 0;
    // The current contents, background picture included; null where the
    // surface keeps no pixels.
    virtual QImage image() const = 0;
    // How wide and high the text operation would draw a text now, in plan
    // units; nothing where the surface does not lay out its own text.
    virtual std::optional<SurfaceSize> textSize(const std::string& text) {
        (void)text;
        return std::nullopt;
    }

    // Hints about what the following operations draw, for surfaces that keep
    // pixels. They draw nothing and change no state that the operations
    // above rely on, so recording and null surfaces pass them over.
    //
    // The lines and dots up to endGrid() form the grid, step plan units apart.
    virtual void beginGrid(float /*step*/) {}
    virtual void endGrid() {}
    // The operations up to endCurrent() draw the current element.
    virtual void beginCurrent() {}
    virtual void endCurrent() {}

    void circle(float x, float y, float r, Rgb color) {
        circle(x, y, r, color, std::nullopt, std::nullopt);
    }
    void arc(float x, float y, float r, Rgb color, float start, float end) {
        circle(x, y, r, color, ArcAngles{start, end}, std::nullopt);
    }
    void ellipse(float x, float y, float r, Rgb color, float aspect) {
        circle(x, y, r, color, std::nullopt, aspect);
    }
};

} // namespace pellorin
