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
// ranges, the window's width, the grid, units and currency, and the room's
// angle in degrees.
DrawAreaFieldsText drawAreaFieldsFrom(const ViewState& view, const Room& room);

// "cm" for metric, "in" for imperial: the dialog's unit labels.
const char* unitLabel(int unitMode);

// Centimetres per display unit.
float unitFactorFor(int unitMode);

// The outcome of checking and applying the fields.
struct DrawAreaOutcome {
    // The fields with every number normalised: the centre cut down to a whole
    // number (towards minus infinity), window, max width, step and angle to
    // whole numbers of their magnitude, the angle then snapped down to a
    // multiple of 22.5. A field that holds no number stays as typed.
    DrawAreaFieldsText fields;
    // The message of the first check that failed; empty when all passed.
    std::string error;
    // When all passed: the view with its bars' ranges and values, its window,
    // grid, units and currency, and the room angle in radians.
    ViewState view;
    float roomAngle = 0.0F;
    // The normalised centre, window and max width, as a settings save stores them.
    float centreX = 0.0F;
    float centreY = 0.0F;
    float windowWidth = 0.0F;
    float maxWidth = 0.0F;

    bool ok() const { return error.empty(); }
};

// Checks the fields in the dialog's order (max width, centre x, centre y,
// window, grid step, base angle) and applies them to a copy of `current`.
// A field fails when it holds no number, when it is 0 where that is
// meaningless, or when the bars' ranges or the grid step would leave the
// 16-bit range; the centre also fails when it lies farther from 0 than the
// max width.
DrawAreaOutcome applyDrawAreaSettings(const DrawAreaFieldsText& typed, const ViewState& current);

// The dialog's Help text.
const std::string& drawAreaHelpText();

inline constexpr const char* illegalMaxWidthMessage = "Illegal max Width Setting!";
inline constexpr const char* illegalCentreXMessage = "Illegal Centre X Setting!";
inline constexpr const char* illegalCentreYMessage = "Illegal Centre Y Setting!";
inline constexpr const char* illegalWindowMessage = "Illegal Window Setting!";
inline constexpr const char* illegalGridStepMessage = "Illegal Grid Step Setting!";
inline constexpr const char* illegalBaseAngleMessage = "Illegal Base Angle Setting!";

} // namespace pellorin
