// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/ScrollBarState.h"

#include <cstdint>
#include <string>

namespace pellorin {

// The square window onto the plan (y up, so viewTop > viewBottom), the units
// and the grid.
struct ViewState {
    float viewLeft = 0.0F;
    float viewTop = 0.0F;
    float viewRight = 0.0F;
    float viewBottom = 0.0F;
    float viewCentreX = 0.0F;
    float viewCentreY = 0.0F;
    float viewMaxWidth = 0.0F;
    std::int16_t gridType = 0; // 0 none, 1 lines, 2 dots
    std::int16_t gridStep = 0; // in display units
    std::int16_t unitMode = 0; // 0 metric, otherwise imperial
    float unitFactor = 0.0F;   // centimetres per display unit
    std::string currencyText;

    float fontSize = 8.25F; // points, of the element numbers and captions
    ScrollBarState hMov;    // value = viewCentreX
    ScrollBarState vMov;    // value = -viewCentreY

    float width() const { return viewRight - viewLeft; }

    // The square window of width w around (cx, cy).
    void setWindowFromCentre(float cx, float cy, float w) {
        viewLeft = cx - w / 2.0F;
        viewRight = cx + w / 2.0F;
        viewTop = cy + w / 2.0F;
        viewBottom = cy - w / 2.0F;
    }

    // The window of a new project: -160 .. 160 cm both ways, both bars at 0.
    void resetWindow() {
        viewLeft = -160.0F;
        viewRight = 160.0F;
        viewTop = 160.0F;
        viewBottom = -160.0F;
        setScrollValue(hMov, 0);
        setScrollValue(vMov, 0);
        viewCentreX = 0.0F;
        viewCentreY = 0.0F;
    }

    // Sets a bar's value, widening its range where the value lies outside it.
    static void setScrollValue(ScrollBarState& bar, std::int16_t value) {
        if (value < bar.minimum) {
            bar.minimum = value;
        }
        if (value > bar.maximum) {
            bar.maximum = value;
        }
        bar.value = value;
    }

    bool operator==(const ViewState&) const = default;
};

} // namespace pellorin
