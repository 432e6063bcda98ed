// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/Room.h"
#include "layout/ViewState.h"

#include <string>

namespace pellorin {

// The Draw Area dialog's boxes and choices, as text the user can edit.
struct DrawAreaFieldsText {
    std::string centreX;
    std::string centreY;
    std::string window;
    std::string maxWidth;
    std::string step;
    std::string roomAngle; // degrees
    std::string currency;
    int gridType = 0; // 0 none, 1 lines, 2 dots
    int unitMode = 0; // 0 metric, 1 imperial
};

// The fields the dialog opens with: the centre and half-width of the bars'
// ranges and the window's width in the display units of `unitMode` (the
// view's own when not given), the grid, units and currency, and the room's
// angle in degrees.
DrawAreaFieldsText drawAreaFieldsFrom(const ViewState& view, const Room& room);
DrawAreaFieldsText drawAreaFieldsFrom(const ViewState& view, const Room& room, int unitMode);

// The fields after the user switched the units to `unitMode`: a length box
// still as it opened shows its opening value in the new units, a number
// typed is converted, anything else stays as typed. The grid step counts
// display units and stays.
DrawAreaFieldsText drawAreaFieldsInUnit(const DrawAreaFieldsText& typed, int unitMode,
                                        const ViewState& view, const Room& room);

// The base angle's steps in degrees.
inline constexpr double angleStepDegrees = 22.5;
// An angle in degrees snapped down to a step: 10 to 0, 22.5 and every
// other whole step to itself, -10 to -22.5.
double snappedAngle(double degrees);
// A typed base angle as the box shows it once snapped; text that holds no
// number stays as typed.
std::string snappedAngleText(const std::string& typed);

// What the dialog says under the room of how the units apply: room points
// are kept in whole centimetres (with an example in inches), the grid step
// is in the display unit.
std::string unitNoteText(int unitMode);

// "cm" for metric, "in" for imperial: the dialog's unit labels.
const char* unitLabel(int unitMode);

// Centimetres per display unit.
float unitFactorFor(int unitMode);

// A length in centimetres as a box shows it in the display units of
// `unitMode`, to the hundredth.
std::string lengthText(double centimetres, int unitMode);
// A typed length moved from one display unit to another; text that holds
// no number stays as it is.
std::string lengthInUnit(const std::string& typed, int fromUnitMode, int toUnitMode);

// The outcome of checking and applying the fields.
struct DrawAreaOutcome {
    // The fields with every number the user changed normalised, in display
    // units: the centre cut down to a whole number (towards minus infinity),
    // window and max width to whole numbers of their magnitude, the step to a
    // whole number, the angle snapped down to a multiple of 22.5. A field that
    // holds no number, or still holds what the dialog opened with, stays as
    // typed.
    DrawAreaFieldsText fields;
    // The message of the first check that failed; empty when all passed.
    std::string error;
    // When all passed: the view with its bars' ranges and values, its window,
    // grid, units and currency, and the room angle in radians.
    ViewState view;
    float roomAngle = 0.0F;
    // The centre, window and max width in centimetres, as a settings save stores them.
    float centreX = 0.0F;
    float centreY = 0.0F;
    float windowWidth = 0.0F;
    float maxWidth = 0.0F;

    bool ok() const { return error.empty(); }
};

// Checks the fields in the dialog's order (max width, centre x, centre y,
// window, grid step, base angle, currency) and applies them to a copy of
// `current`, whose room is `room`. Lengths are taken in the display units
// the fields choose and kept in centimetres. A field that still holds what
// the dialog opened with keeps its value exactly: Apply changes only what
// the user changed (the bars and the window stay where they are while
// centre, max width and window are untouched). A field fails when it holds
// no number or a value outside its range; the message names the range on a
// second line.
DrawAreaOutcome applyDrawAreaSettings(const DrawAreaFieldsText& typed, const ViewState& current,
                                      const Room& room = {});

// The dialog's Help text.
const std::string& drawAreaHelpText();

inline constexpr const char* illegalMaxWidthMessage = "Illegal max Width Setting!";
inline constexpr const char* illegalCentreXMessage = "Illegal Centre X Setting!";
inline constexpr const char* illegalCentreYMessage = "Illegal Centre Y Setting!";
inline constexpr const char* illegalWindowMessage = "Illegal Window Setting!";
inline constexpr const char* illegalGridStepMessage = "Illegal Grid Step Setting!";
inline constexpr const char* illegalBaseAngleMessage = "Illegal Base Angle Setting!";
inline constexpr const char* illegalCurrencyMessage = "Illegal Currency Setting!";

} // namespace pellorin
