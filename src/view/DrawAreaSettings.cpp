#include "view/DrawAreaSettings.h"

#include "numbers/NumberText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace pellorin {

namespace {

// The scroll bars and the grid step hold 16-bit numbers.
constexpr double largest16 = 32767.0;

constexpr double snapDegrees = 22.5;

std::optional<double> whole(const std::string& text) {
    if (const auto n = strictNumber(text)) {
        return std::floor(*n);
    }
    return std::nullopt;
}

std::optional<double> wholeMagnitude(const std::string& text) {
    if (const auto n = strictNumber(text)) {
        return std::floor(std::abs(*n));
    }
    return std::nullopt;
}

// Writes a normalised number back into its box; a box without one keeps its text.
void writeBack(std::string& box, const std::optional<double>& value) {
    if (value) {
        box = numberText(*value);
    }
}

std::int16_t bar(double v) {
    return static_cast<std::int16_t>(*toInteger16(v));
}

// The first failed check's message, or empty.
std::string firstFailure(const std::optional<double>& cx, const std::optional<double>& cy,
                         const std::optional<double>& w, const std::optional<double>& m,
                         const std::optional<double>& step,
                         const std::optional<double>& angleRadians) {
    if (!m || *m == 0.0 || *m > largest16) {
        return illegalMaxWidthMessage;
    }
    // The range around the centre must stay inside the bars' range.
    if (!cx || *m < std::abs(*cx) || std::abs(*cx) + *m > largest16) {
        return illegalCentreXMessage;
    }
    if (!cy || *m < std::abs(*cy) || std::abs(*cy) + *m > largest16) {
        return illegalCentreYMessage;
    }
    if (!w || *w == 0.0 || *w > largest16) {
        return illegalWindowMessage;
    }
    if (!step || *step == 0.0 || *step > largest16) {
        return illegalGridStepMessage;
    }
    if (!angleRadians || !std::isfinite(static_cast<float>(*angleRadians))) {
        return illegalBaseAngleMessage;
    }
    return {};
}

} // namespace

DrawAreaFieldsText drawAreaFieldsFrom(const ViewState& view, const Room& room) {
    const double hMin = view.hMov.minimum;
    const double hMax = view.hMov.maximum;
    const double vMin = view.vMov.minimum;
    const double vMax = view.vMov.maximum;
    DrawAreaFieldsText f;
    f.centreX = numberText((hMax - hMin) / 2.0 + hMin);
    // The vertical bar holds the negated centre.
    f.centreY = numberText(-((vMax - vMin) / 2.0 + vMin));
    f.window = numberText(view.viewRight - view.viewLeft);
    f.maxWidth = numberText((hMax - hMin) / 2.0);
    f.roomAngle = numberText(static_cast<float>(room.roomAngle * 180.0 / std::numbers::pi));
    f.step = numberText(view.gridStep);
    f.currency = view.currencyText;
    f.gridType = std::clamp<int>(view.gridType, 0, 2);
    f.unitMode = view.unitMode != 0 ? 1 : 0;
    return f;
}

const char* unitLabel(int unitMode) {
    return unitMode != 0 ? "in" : "cm";
}

float unitFactorFor(int unitMode) {
    // An inch as the program has always counted it, not the float nearest to 2.54.
    return unitMode != 0 ? std::bit_cast<float>(std::uint32_t{0x40228F4A}) : 1.0F;
}

DrawAreaOutcome applyDrawAreaSettings(const DrawAreaFieldsText& typed, const ViewState& current) {
    DrawAreaOutcome out;
    out.fields = typed;
    const auto cx = whole(typed.centreX);
    const auto cy = whole(typed.centreY);
    const auto w = wholeMagnitude(typed.window);
    const auto m = wholeMagnitude(typed.maxWidth);
    const auto step = wholeMagnitude(typed.step);
    // The angle is cut to whole degrees before it snaps: 22.5 becomes 22 and then 0.
    auto angle = wholeMagnitude(typed.roomAngle);
    if (angle) {
        angle = snapDegrees * std::floor(*angle / snapDegrees);
    }
    writeBack(out.fields.centreX, cx);
    writeBack(out.fields.centreY, cy);
    writeBack(out.fields.window, w);
    writeBack(out.fields.maxWidth, m);
    writeBack(out.fields.step, step);
    writeBack(out.fields.roomAngle, angle);

    std::optional<double> radians;
    if (angle) {
        radians = *angle * std::numbers::pi / 180.0;
    }
    out.error = firstFailure(cx, cy, w, m, step, radians);
    if (!out.ok()) {
        return out;
    }

    ViewState v = current;
    v.hMov.maximum = bar(*cx + *m);
    v.hMov.minimum = bar(*cx - *m);
    v.vMov.maximum = bar(-*cy + *m);
    v.vMov.minimum = bar(-*cy - *m);
    v.hMov.value = bar(*cx);
    v.vMov.value = bar(-*cy);
    v.viewCentreX = static_cast<float>(*cx);
    v.viewCentreY = static_cast<float>(*cy);
    v.setWindowFromCentre(v.viewCentreX, v.viewCentreY, static_cast<float>(*w));
    // The bars' steps follow the new width as they do after a zoom.
    const std::int16_t small = std::max<std::int16_t>(bar(*w / 20.0), 1);
    for (ScrollBarState* b : {&v.hMov, &v.vMov}) {
        b->smallChange = small;
        b->largeChange = bar(*w);
    }
    v.gridType = static_cast<std::int16_t>(std::clamp(typed.gridType, 0, 2));
    v.unitMode = static_cast<std::int16_t>(typed.unitMode != 0 ? 1 : 0);
    v.unitFactor = unitFactorFor(v.unitMode);
    v.currencyText = typed.currency;
    v.gridStep = bar(*step);
    out.view = v;
    out.roomAngle = static_cast<float>(*radians);
    out.centreX = static_cast<float>(*cx);
    out.centreY = static_cast<float>(*cy);
    out.windowWidth = static_cast<float>(*w);
    out.maxWidth = static_cast<float>(*m);
    return out;
}

const std::string& drawAreaHelpText() {
    static const std::string text =
        "The Draw Area Settings allow to modify the draw window's contents.\n\n"
        "Centre X and Centre Y are the defined window centre coordinates in cm displacement "
        "from the origin.\n"
        "Window is the current draw window's width and height in cm.\n"
        "Max Width is the maximum allowed displacement of the centre coordinates in X and Y "
        "from the defined centre position using the scroll bars.\n\n"
        "The Room Definition frame allows you to define your room's layout, which appear in "
        "the window as a red polygon. Unticking Line causes no\n"
        "line to be draw to the current point, which can be useful to define pillars or other "
        "obstacles located within the room.\n"
        "The Angle given is the angle of the room relative to the defined circuit.\n\n"
        "Pressing the Apply buttons applies your changes to the current track. The defined "
        "values are saved with the track.\n"
        "Saving the settings makes them your default values for all successive Pellorin "
        "sessions, Cancel ignores all changes.";
    return text;
}

} // namespace pellorin
