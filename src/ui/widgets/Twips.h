// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace pellorin::ui {

// The window's controls are laid out in twips, fifteen to a pixel.
constexpr int px(int twips) {
    return twips / 15;
}

constexpr QRect twipRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

} // namespace pellorin::ui
