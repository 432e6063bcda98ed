// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/HeightRequest.h"

#include "layout/Heights.h"
#include "numbers/NumberText.h"

#include <cmath>

namespace pellorin::ui {
namespace {

// Fills the height form from a track, and turns its four texts back into a run of elements with
// two heights. Both directions use the same factor, centimetres per display unit, and the texts
// are read in the order the form lists them. A factor of zero or less counts as 1, which keeps the
// division defined.
double unitFactorOf(const ViewState& view) {
    return view.unitFactor > 0.0F ? view.unitFactor : 1.0;
}

const char* unitOf(const ViewState& view) {
    return view.unitMode != 0 ? "in" : "cm";
}

std::optional<int> elementNumber(const std::string& text, int last) {
    const std::optional<double> v = strictNumber(text);
    // 2.5 fails because its floor is 2. The range is tested before the cast, and a negative last
    // refuses every number.
    if (!v || std::floor(*v) != *v || *v < 0.0 || *v > last) {
        return std::nullopt;
    }
    return static_cast<int>(*v);
}

} // namespace

ValuesRequest heightRequest(const Document& document, int track, int element,
                            const ViewState& view) {
    const std::string unit = std::string(" (") + unitOf(view) + ")";
    const auto shown = [&](float cm) { return plainNumber(cm / unitFactorOf(view)); };
    const std::string number = std::to_string(element);
    // An element starts where the one before it ends: element 5 shows the heights at 4 and 5,
    // element 0 asks for the one at -1.
    return {
        "Height",
        {"From element", "To element", "Height at its start" + unit, "Height at its end" + unit},
        {number, number, shown(document.height(track, element - 1)),
         shown(document.height(track, element))}};
}

HeightInput readHeightValues(const std::vector<std::string>& texts, const Document& document,
                             int track, const ViewState& view) {
    HeightInput in;
    if (texts.size() != 4) {
        in.error = "Four values are needed.";
        return in;
    }
    const int last = document.last(track);
    const std::string elements = "The elements must be numbers from 0 to " + std::to_string(last) +
                                 ", the first not after the last.";
    const auto first = elementNumber(texts[0], last);
    const auto end = elementNumber(texts[1], last);
    // Equal numbers pass, as a run of one element.
    if (!first || !end || *first > *end) {
        in.error = elements;
        return in;
    }
    const double f = unitFactorOf(view);
    const auto from = heightFromText(texts[2], f);
    const auto to = heightFromText(texts[3], f);
    if (!from || !to) {
        in.error = "A height must be a number " + heightRangeText(f, unitOf(view)) + ".";
        return in;
    }
    // Filled in only when all four texts hold.
    in.first = *first;
    in.last = *end;
    in.from = *from;
    in.to = *to;
    return in;
}

} // namespace pellorin::ui
