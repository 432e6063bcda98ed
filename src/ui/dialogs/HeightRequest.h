// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Document.h"
#include "layout/ViewState.h"
#include "ui/dialogs/Dialogs.h"

#include <optional>
#include <string>
#include <vector>

namespace pellorin::ui {

// Edit > Height...: a run of elements of a track, and the heights at its
// start and at its end in the display unit. The form starts from the
// current element alone, with the heights it has now.
ValuesRequest heightRequest(const Document& document, int track, int element,
                            const ViewState& view);

// The run and its heights in centimetres from the form's texts, or the
// message that refuses them.
struct HeightInput {
    int first = 0;
    int last = 0;
    float from = 0.0F;
    float to = 0.0F;
    std::string error; // empty when the values hold
};
HeightInput readHeightValues(const std::vector<std::string>& texts, const Document& document,
                             int track, const ViewState& view);

} // namespace pellorin::ui
