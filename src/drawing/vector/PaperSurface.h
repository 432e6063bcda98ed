// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"

#include <QImage>
#include <optional>
#include <string>

namespace pellorin {

// A surface that draws in real units, for paper and vector files: scale()
// maps the plan rectangle onto the surface's target, and pens and fonts keep
// their size on paper whatever the scale. Nothing is rasterised; lines, arcs
// and ellipses stay lines, arcs and ellipses. Such surfaces keep no pixels,
// so image() is null.
class PaperSurface : public Surface {
public:
    // Width of every stroke on paper.
    static constexpr double lineWidthMm = 0.25;
    // Size of a point operation's dot on paper.
    static constexpr double dotMm = 0.3;

    // Millimetres on paper for one centimetre of the plan: 10 / N at 1:N.
    explicit PaperSurface(double mmPerCm) : mmPerCm_(mmPerCm) {}

    // Named groups of what follows (one per track), where the output keeps
    // them; they do not nest.
    virtual void beginGroup(const std::string& id) { (void)id; }
    virtual void endGroup() {}

    double mmPerCm() const { return mmPerCm_; }
    // The colour grid lines and dots take instead of their own; nothing keeps theirs.
    void setGridInk(std::optional<Rgb> ink) { gridInk_ = ink; }
    void beginGrid(float /*step*/) override { inGrid_ = true; }
    void endGrid() override { inGrid_ = false; }

    using Surface::circle;
    void setBackgroundColor(Rgb color) override { backgroundColor_ = color; }
    void setTextColor(Rgb color) override { textColor_ = color; }
    void setFontSize(float points) override { fontSize_ = points; }
    void setBackgroundPicture(const QImage& picture) override { picture_ = picture; }
    void setBackgroundPlacement(const std::optional<PictureOnPlan>& placement) override {
        placement_ = placement;
    }
    // Fills the target with the background colour, draws a placed background
    // picture, and puts the text position at the top-left corner.
    void clear() override;
    void scale(float x1, float y1, float x2, float y2) override;
    void point(float x, float y) override;
    void text(const std::string& text) override;
    QImage image() const override { return {}; }

protected:
    // Plan centimetres per point of type, at this surface's scale.
    double cmPerPoint() const { return 25.4 / 72.0 / mmPerCm_; }
    // Text metrics of Liberation Sans (Arial's metric twin), in ems.
    static constexpr double ascentEm = 0.905;
    static constexpr double lineEm = 1.149;

    // The colour to draw a line or circle of that colour in.
    Rgb ink(Rgb color) const { return inGrid_ && gridInk_ ? *gridInk_ : color; }

    virtual void paintBackground() = 0;
    virtual void drawDot(double x, double y, double radius, Rgb color) = 0;
    // The text with the top of its line at plan point (x, y), in the text colour.
    virtual void drawText(double x, double y, const std::string& text) = 0;

    Rgb backgroundColor_ = 0xFFFFFF;
    Rgb textColor_ = 0;
    float fontSize_ = 8.25F;
    QImage picture_;
    std::optional<PictureOnPlan> placement_;
    float x1_ = 0.0F, y1_ = 1.0F, x2_ = 1.0F, y2_ = 0.0F;

private:
    double mmPerCm_;
    std::optional<Rgb> gridInk_;
    bool inGrid_ = false;
    double textX_ = 0.0;
    double textY_ = 1.0;
};

} // namespace pellorin
