// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "drawing/Surface.h"
#include "layout/Colors.h"
#include "layout/Rgb.h"

#include <array>

namespace pellorin {

// The palette's 48 fixed colours, in 8 columns of 6: index i stands in
// column i / 6 and row i % 6, so the index runs down each column. Each
// column is one hue from light to dark, the first a grey scale.
inline constexpr int paletteRows = 6;
inline constexpr int paletteColumns = 8;
inline constexpr std::array<Rgb, paletteRows* paletteColumns> paletteColors = {
    rgb(255, 255, 255), rgb(224, 224, 224), rgb(192, 192, 192), rgb(128, 128, 128),
    rgb(64, 64, 64),    rgb(0, 0, 0),       rgb(255, 192, 192), rgb(255, 128, 128),
    rgb(255, 0, 0),     rgb(192, 0, 0),     rgb(128, 0, 0),     rgb(64, 0, 0),
    rgb(255, 224, 192), rgb(255, 192, 128), rgb(255, 128, 0),   rgb(192, 64, 0),
    rgb(128, 64, 0),    rgb(128, 64, 64),   rgb(255, 255, 192), rgb(255, 255, 128),
    rgb(255, 255, 0),   rgb(192, 192, 0),   rgb(128, 128, 0),   rgb(64, 64, 0),
    rgb(192, 255, 192), rgb(128, 255, 128), rgb(0, 255, 0),     rgb(0, 192, 0),
    rgb(0, 128, 0),     rgb(0, 64, 0),      rgb(192, 255, 255), rgb(128, 255, 255),
    rgb(0, 255, 255),   rgb(0, 192, 192),   rgb(0, 128, 128),   rgb(0, 64, 64),
    rgb(192, 192, 255), rgb(128, 128, 255), rgb(0, 0, 255),     rgb(0, 0, 192),
    rgb(0, 0, 128),     rgb(0, 0, 64),      rgb(255, 192, 255), rgb(255, 128, 255),
    rgb(255, 0, 255),   rgb(192, 0, 192),   rgb(128, 0, 128),   rgb(64, 0, 64),
};

struct PaletteCell {
    int column;
    int row;
};
constexpr PaletteCell paletteCell(int index) {
    return {index / paletteRows, index % paletteRows};
}

// The colour dialog's preview: the background colour over a square 60 units
// wide (y up), and one line from x 5 to 55 per track colour: rail at y 7,
// not available 17, available 27, inactive 37, selected 47.
void drawColorPreview(const Colors& colors, Surface& surface);

} // namespace pellorin
