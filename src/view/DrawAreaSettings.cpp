// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/DrawAreaSettings.h"

#include "numbers/NumberText.h"
#include "storage/TextCodec.h"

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
// Narrower windows leave the bars' arrow step at 0 and the plan unreadable.
constexpr double narrowestWindow = 10.0;
constexpr double widestAngle = 360.0;
constexpr std::size_t longestCurrency = 5;

// Centimetres in one display unit: multiply to get centimetres, divide to show them.
double factorOf(int unitMode) {
    return static_cast<double>(unitFactorFor(unitMode));
}

std::string unitSuffix(int unitMode) {
    return std::string(" ") + unitLabel(unitMode);
}

// The values in centimetres that the length boxes open with.
struct OpenedLengths {
    double centreX;
    // Opposite in sign to the middle of the vertical bar's range.
    double centreY;
    double window;
    // Half the horizontal bar's range, not its full length.
    double maxWidth;
};

// Recovers the settings from the bars' ranges, not from where they are scrolled to. With hMov from
// -150 to 250 and vMov from -230 to 170, the centre is 50, 30 and the maximum width 200.
OpenedLengths openedLengths(const ViewState& view) {
    const double hMin = view.hMov.minimum;
    const double hMax = view.hMov.maximum;
    const double vMin = view.vMov.minimum;
    const double vMax = view.vMov.maximum;
    // The vertical bar holds the negated centre.
    return {(hMax - hMin) / 2.0 + hMin, -((vMax - vMin) / 2.0 + vMin),
            static_cast<double>(view.viewRight) - static_cast<double>(view.viewLeft),
            (hMax - hMin) / 2.0};
}

// One box as the user left it: untouched, it keeps the value it opened with;
// otherwise its number (of its magnitude when `magnitude`) cut down to a
// whole number, written back into the box, in the box's units.
struct Taken {
    // Empty when the box was changed to something that is not a number.
    std::optional<double> value;
    bool changed = false;
};

// Comparing texts rather than numbers keeps the full precision of an untouched box, whose text is
// rounded. The floor goes downwards, so a typed -12.7 becomes -13, but 12 when the magnitude is
// wanted.
Taken take(std::string& box, const std::string& opened, double openedValue, bool magnitude) {
    if (box == opened) {
        return {openedValue, false};
    }
    const auto n = strictNumber(box);
    if (!n) {
        return {std::nullopt, true};
    }
    const double whole = std::floor(magnitude ? std::abs(*n) : *n);
    box = numberText(whole);
    return {whole, true};
}

// An opened value is in centimetres already, while a typed one is still in the box's unit: 40 in
// becomes about 101.6. The result need not be whole.
std::optional<double> inCentimetres(const Taken& t, bool opened, int unitMode) {
    if (!t.value || opened) {
        return t.value;
    }
    return *t.value * factorOf(unitMode);
}

// Counts UTF-8 characters rather than bytes by skipping continuation bytes, so a euro sign of
// three bytes counts once.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::string refusal(const char* message, const std::string& range) {
    return std::string(message) + "\nAllowed: " + range + ".";
}

std::string lengthRange(double low, double high, int unitMode) {
    return plainNumber(low) + " to " + plainNumber(high) + unitSuffix(unitMode);
}

// The largest whole number of display units within `centimetres`.
double wholeUnitsWithin(double centimetres, int unitMode) {
    // The small addition keeps a quotient that lands just under a whole number from losing a unit.
    // In inches, 32767 cm gives 12900.
    return std::floor(centimetres / factorOf(unitMode) + 1e-9);
}

// The result is used without a test for an empty one, so the value must fit 16 bits.
// applyDrawAreaSettings() calls this only after its range checks.
std::int16_t bar(double v) {
    return static_cast<std::int16_t>(*toInteger16(v));
}

} // namespace

DrawAreaFieldsText drawAreaFieldsFrom(const ViewState& view, const Room& room) {
    return drawAreaFieldsFrom(view, room, view.unitMode);
}

DrawAreaFieldsText drawAreaFieldsFrom(const ViewState& view, const Room& room, int unitMode) {
    const int mode = unitMode != 0 ? 1 : 0;
    const OpenedLengths l = openedLengths(view);
    DrawAreaFieldsText f;
    f.centreX = lengthText(l.centreX, mode);
    f.centreY = lengthText(l.centreY, mode);
    f.window = lengthText(l.window, mode);
    f.maxWidth = lengthText(l.maxWidth, mode);
    f.roomAngle = numberText(static_cast<float>(room.roomAngle * 180.0 / std::numbers::pi));
    f.step = numberText(view.gridStep);
    f.currency = view.currencyText;
    // A stored type outside 0 to 2 opens as the nearest valid choice.
    f.gridType = std::clamp<int>(view.gridType, 0, 2);
    f.unitMode = mode;
    return f;
}

// An untouched box gets the text the opened value has in the new unit, so applyDrawAreaSettings()
// still sees it as untouched. Converting its rounded text would drift: 1 cm shows as 0.39 in,
// which would come back as 0.99 cm.
DrawAreaFieldsText drawAreaFieldsInUnit(const DrawAreaFieldsText& typed, int unitMode,
                                        const ViewState& view, const Room& room) {
    const int to = unitMode != 0 ? 1 : 0;
    const DrawAreaFieldsText before = drawAreaFieldsFrom(view, room, typed.unitMode);
    const DrawAreaFieldsText after = drawAreaFieldsFrom(view, room, to);
    DrawAreaFieldsText f = typed;
    const auto move = [&](std::string DrawAreaFieldsText::*box) {
        f.*box =
            typed.*box == before.*box ? after.*box : lengthInUnit(typed.*box, typed.unitMode, to);
    };
    // Only the lengths move. The grid step keeps its number in either unit, and applying the
    // settings does not convert it either.
    move(&DrawAreaFieldsText::centreX);
    move(&DrawAreaFieldsText::centreY);
    move(&DrawAreaFieldsText::window);
    move(&DrawAreaFieldsText::maxWidth);
    f.unitMode = to;
    return f;
}

double snappedAngle(double degrees) {
    // Multiples of 22.5 are exact in binary, so they divide into whole steps
    // and stay themselves.
    return angleStepDegrees * std::floor(degrees / angleStepDegrees);
}

std::string snappedAngleText(const std::string& typed) {
    const auto n = strictNumber(typed);
    // Text that gives no finite number stays as typed.
    return n && std::isfinite(*n) ? numberText(snappedAngle(*n)) : typed;
}

std::string unitNoteText(int unitMode) {
    if (unitMode == 0) {
        return "Room points are kept in whole centimetres. The grid step is in centimetres.";
    }
    // A point typed as 10 in is kept as the whole centimetres nearest to it,
    // as the room point editor keeps it.
    const double kept = toInteger16(10.0 * factorOf(1)).value_or(0);
    return "Room points are kept in whole centimetres, so a typed 10 in shows as " +
           lengthText(kept, 1) + " in. The grid step is in inches.";
}

const char* unitLabel(int unitMode) {
    return unitMode != 0 ? "in" : "cm";
}

float unitFactorFor(int unitMode) {
    // An inch as the program has always counted it, not the float nearest to 2.54.
    return unitMode != 0 ? std::bit_cast<float>(std::uint32_t{0x40228F4A}) : 1.0F;
}

std::string lengthText(double centimetres, int unitMode) {
    const double shown = std::round(centimetres / factorOf(unitMode) * 100.0) / 100.0;
    // No "-0" for a length that rounds to nothing.
    return plainNumber(shown == 0.0 ? 0.0 : shown);
}

std::string lengthInUnit(const std::string& typed, int fromUnitMode, int toUnitMode) {
    const auto n = strictNumber(typed);
    // With the unit unchanged the text is returned as it is, without being rounded to two
    // decimals.
    if (!n || (fromUnitMode != 0) == (toUnitMode != 0)) {
        return typed;
    }
    return lengthText(*n * factorOf(fromUnitMode), toUnitMode);
}

// Reads the boxes, checks them in turn, and fills in the new view only when all have passed. The
// first failure returns with its message; out.fields then already holds the numbers as cut down,
// for the boxes to show. The maximum width is checked first because the centre's limits depend on
// it.
DrawAreaOutcome applyDrawAreaSettings(const DrawAreaFieldsText& typed, const ViewState& current,
                                      const Room& room) {
    const int unit = typed.unitMode != 0 ? 1 : 0;
    // Built in the unit the boxes are typed in; texts in the other unit would make untouched boxes
    // look changed.
    const DrawAreaFieldsText opened = drawAreaFieldsFrom(current, room, unit);
    const OpenedLengths was = openedLengths(current);
    DrawAreaOutcome out;
    out.fields = typed;
    DrawAreaFieldsText& f = out.fields;
    const Taken tcx = take(f.centreX, opened.centreX, was.centreX, false);
    const Taken tcy = take(f.centreY, opened.centreY, was.centreY, false);
    const Taken tw = take(f.window, opened.window, was.window, true);
    const Taken tm = take(f.maxWidth, opened.maxWidth, was.maxWidth, true);
    const auto cx = inCentimetres(tcx, !tcx.changed, unit);
    const auto cy = inCentimetres(tcy, !tcy.changed, unit);
    const auto w = inCentimetres(tw, !tw.changed, unit);
    const auto m = inCentimetres(tm, !tm.changed, unit);

    // A negative step is refused rather than turned round.
    std::optional<double> step;
    if (f.step == opened.step) {
        step = current.gridStep;
    } else if (const auto n = strictNumber(f.step); n && *n >= 0.0) {
        // A typed 2.9 becomes 2, and 0.5 becomes 0, which the range check below refuses.
        step = std::floor(*n);
        f.step = numberText(*step);
    }

    std::optional<double> radians;
    bool angleInRange = true;
    if (f.roomAngle == opened.roomAngle) {
        radians = room.roomAngle;
    } else if (const auto n = strictNumber(f.roomAngle)) {
        // Tested before snapping, since a typed 365 would snap down to 360 and pass.
        angleInRange = std::abs(*n) <= widestAngle;
        const double degrees = snappedAngle(*n);
        f.roomAngle = numberText(degrees);
        radians = degrees * std::numbers::pi / 180.0;
    }

    const double widest = wholeUnitsWithin(largest16, unit);
    // Written as not greater than zero, so that a NaN is refused as well.
    if (!m || !(*m > 0.0) || *m > largest16) {
        out.error = refusal(illegalMaxWidthMessage, lengthRange(1, widest, unit));
        return out;
    }
    // The range around the centre must stay inside the bars' range.
    const double reach = wholeUnitsWithin(std::min(*m, largest16 - *m), unit);
    const std::string centreRange = lengthRange(-reach, reach, unit);
    if (!cx || *m < std::abs(*cx) || std::abs(*cx) + *m > largest16) {
        out.error = refusal(illegalCentreXMessage, centreRange);
        return out;
    }
    if (!cy || *m < std::abs(*cy) || std::abs(*cy) + *m > largest16) {
        out.error = refusal(illegalCentreYMessage, centreRange);
        return out;
    }
    if (!w || *w < narrowestWindow || *w > largest16) {
        // Rounded up so that the stated limit is itself accepted: 10 cm is about 3.94 in, stated
        // as 4.
        const double narrowest = std::ceil(narrowestWindow / factorOf(unit) - 1e-9);
        out.error = refusal(illegalWindowMessage, lengthRange(narrowest, widest, unit));
        return out;
    }
    if (!step || *step < 1.0 || *step > largest16) {
        out.error = refusal(illegalGridStepMessage, lengthRange(1, largest16, unit));
        return out;
    }
    if (!radians || !angleInRange || !std::isfinite(static_cast<float>(*radians))) {
        out.error = refusal(illegalBaseAngleMessage, "-360 to 360°");
        return out;
    }
    // A currency text left untouched is kept even if it breaks these limits.
    if (f.currency != opened.currency &&
        (characters(f.currency) > longestCurrency || holdsControlCharacter(f.currency))) {
        out.error = refusal(illegalCurrencyMessage, "up to 5 characters, none of them a control "
                                                    "character");
        return out;
    }

    ViewState v = current;
    // Rebuilding the bars moves the view to the defined centre, so they are left alone, scroll
    // position included, unless a centre or the maximum width was changed.
    const bool barsKept = !tcx.changed && !tcy.changed && !tm.changed;
    if (!barsKept) {
        v.hMov.maximum = bar(*cx + *m);
        v.hMov.minimum = bar(*cx - *m);
        // The negated centre turns the range round: centre Y 30 with a maximum width of 200 gives
        // -230 to 170, the bar standing at -30.
        v.vMov.maximum = bar(-*cy + *m);
        v.vMov.minimum = bar(-*cy - *m);
        v.hMov.value = bar(*cx);
        v.vMov.value = bar(-*cy);
        v.viewCentreX = static_cast<float>(*cx);
        v.viewCentreY = static_cast<float>(*cy);
    }
    if (!barsKept || tw.changed) {
        // Uses the view centre set just above, or the current one when only the window changed, so
        // a new width alone does not scroll the plan.
        v.setWindowFromCentre(v.viewCentreX, v.viewCentreY, static_cast<float>(*w));
        // The bars' steps follow the new width as they do after a zoom.
        const std::int16_t small = std::max<std::int16_t>(bar(*w / 20.0), 1);
        for (ScrollBarState* b : {&v.hMov, &v.vMov}) {
            b->smallChange = small;
            b->largeChange = bar(*w);
        }
    }
    v.gridType = static_cast<std::int16_t>(std::clamp(typed.gridType, 0, 2));
    v.unitMode = static_cast<std::int16_t>(unit);
    v.unitFactor = unitFactorFor(unit);
    v.currencyText = f.currency;
    v.gridStep = bar(*step);
    out.view = v;
    out.roomAngle = static_cast<float>(*radians);
    // This is the defined centre, which differs from the view's centre when the plan is scrolled
    // and the bars were kept.
    out.centreX = static_cast<float>(*cx);
    out.centreY = static_cast<float>(*cy);
    out.windowWidth = static_cast<float>(*w);
    out.maxWidth = static_cast<float>(*m);
    return out;
}

const std::string& drawAreaHelpText() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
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
