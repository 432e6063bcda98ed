// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PiecePictures.h"

#include "drawing/PieceRoutines.h"
#include "view/ViewControl.h"

namespace pellorin {
namespace {

// The plan picture and its cut-out are laid out in twips, 15 to a pixel.
constexpr double twipsPerPixel = 15.0;
constexpr int planPixels = 337;
constexpr double planTwips = planPixels * twipsPerPixel;
constexpr double cutLeftTwips = 2125.0;
constexpr double cutTopTwips = 1600.0;
constexpr int cutWidth = 73;
constexpr int cutHeight = 81;
// Where the label's top-left corner goes in the cut-out.
constexpr double labelLeftTwips = 280.0;
constexpr double labelTopTwips = 930.0;

constexpr float windowWidth = 250.0F; // cm
constexpr float labelFontSize = 8.25F;

int pixels(double twips) {
    return static_cast<int>(twips / twipsPerPixel + 0.5);
}

} // namespace

Colors guideColors() {
    Colors c;
    c.colorBackground = rgb(255, 224, 192);
    c.colorInactive = rgb(192, 192, 192);
    c.colorRail = rgb(128, 128, 128);
    c.colorNonOwned = rgb(255, 0, 0);
    c.colorOwned = rgb(255, 255, 0);
    c.colorActive = rgb(0, 0, 0);
    return c;
}

PiecePictures::PiecePictures(const PieceTable& catalogue, float centreX, float centreY,
                             const QImage& background)
    : catalogue_(catalogue), colors_(guideColors()), surface_(QSize(planPixels, planPixels)) {
    view_.viewCentreX = centreX;
    view_.viewCentreY = centreY;
    view_.setWindowFromCentre(centreX, centreY, windowWidth);
    surface_.setBackgroundPicture(background);
    surface_.setBackgroundColor(colors_.colorBackground);
    surface_.setFontSize(labelFontSize);
}

QRect PiecePictures::cut() {
    return {pixels(cutLeftTwips), pixels(cutTopTwips), cutWidth, cutHeight};
}

QImage PiecePictures::draw(const std::string& code) {
    surface_.clear();
    applyView(view_, surface_);
    const PieceRecord* row = catalogue_.row(code);
    if (row != nullptr && !catalogue_.systems.empty()) {
        // Every piece is centred on the line of the first system's track: a
        // piece that starts wider starts further left.
        const float centred = catalogue_.systems.front().trackWidth;
        const Pose start{view_.viewCentreX - (row->shape.startWidth - centred) / 2.0F,
                         view_.viewCentreY, 0.0F};
        const PieceContext context{colors_};
        drawLaid(layNext(row, 0, start, nullptr), colors_.colorActive, context, surface_);
    }

    // The label goes at its place in the cut-out, on top of the piece.
    const double cmPerTwip = static_cast<double>(windowWidth) / planTwips;
    const auto labelX =
        static_cast<float>(view_.viewLeft + (cutLeftTwips + labelLeftTwips) * cmPerTwip);
    const auto labelY =
        static_cast<float>(view_.viewTop - (cutTopTwips + labelTopTwips) * cmPerTwip);
    surface_.setTextColor(colors_.colorBackground);
    surface_.point(labelX, labelY);
    surface_.setTextColor(colors_.colorActive);
    surface_.text(row != nullptr ? row->captions.guideLabel : code);
    return surface_.pixels().copy(cut());
}

} // namespace pellorin
