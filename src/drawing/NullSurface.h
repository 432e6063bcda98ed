// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"

namespace pellorin {

// Draws nothing: for pen walks whose drawing nobody sees.
class NullSurface : public Surface {
public:
    using Surface::circle;

    // These empty bodies make the class concrete, so a derived surface overrides just the
    // operations it needs.
    void setBackgroundColor(Rgb) override {}
    void setTextColor(Rgb) override {}
    void setFontSize(float) override {}
    void setBackgroundPicture(const QImage&) override {}
    void clear() override {}
    void scale(float, float, float, float) override {}
    void line(float, float, float, float, Rgb) override {}
    // Arcs and ellipses end here too, because Surface routes them through this overload.
    void circle(float, float, float, Rgb, std::optional<ArcAngles>, std::optional<float>) override {
    }
    void point(float, float) override {}
    void text(const std::string&) override {}
    // A null image is what Surface prescribes where no pixels are kept.
    QImage image() const override { return {}; }
};

} // namespace pellorin
