// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/DrawAreaSettings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace pellorin {
namespace {

// Checks how the draw area dialog's texts become a view, and how a view becomes texts again.
// applyDrawAreaSettings takes the fields and the current view, in some tests also the room, and
// returns an outcome with an error text, the normalised fields, the new view and the angle in
// radians. drawAreaFieldsFrom goes the other way, and drawAreaFieldsInUnit moves typed fields
// between centimetres and inches. The refusal tests start from one set of fields that passes and
// spoil only what they examine, so a refusal can be traced to that change.
DrawAreaFieldsText validFields() {
    DrawAreaFieldsText f;
    f.centreX = "0";
    f.centreY = "0";
    f.window = "320";
    f.maxWidth = "200";
    f.step = "10";
    f.roomAngle = "0";
    f.currency = "EUR";
    f.gridType = 1;
    return f;
}

// The centre and the maximum width are rounded down to whole numbers, and the maximum width loses
// its sign. Angles go down to a multiple of 22.5 degrees, toward minus infinity and not toward
// zero: 67 gives 45, and -10 gives -22.5.
TEST(DrawAreaSettings, NormalisesEveryNumberIntoItsBox) {
    struct Case {
        const char* centreX;
        const char* maxWidth;
        const char* angle;
        const char* shownCentreX;
        const char* shownMaxWidth;
        const char* shownAngle;
    };
    const Case cases[] = {
        {"12.7", "200", "0", "12", "200", "0"},
        {"-12.7", "-200", "22.5", "-13", "200", "22.5"},
        {"-3.5", "200.9", "23", "-4", "200", "22.5"},
        {"0", "200", "10", "0", "200", "0"},
        {"0", "200", "67", "0", "200", "45"},
        {"0", "200", "67.5", "0", "200", "67.5"},
        {"0", "200", "68", "0", "200", "67.5"},
        {"0", "200", "337.5", "0", "200", "337.5"},
        {"0", "200", "-10", "0", "200", "-22.5"},
        {"0", "200", "-45", "0", "200", "-45"},
        {"0", "200", "-45.9", "0", "200", "-67.5"},
    };
    for (const Case& c : cases) {
        DrawAreaFieldsText f = validFields();
        f.centreX = c.centreX;
        f.maxWidth = c.maxWidth;
        f.roomAngle = c.angle;
        const DrawAreaOutcome out = applyDrawAreaSettings(f, ViewState{});
        EXPECT_TRUE(out.ok()) << out.error;
        EXPECT_EQ(out.fields.centreX, c.shownCentreX) << c.centreX;
        EXPECT_EQ(out.fields.maxWidth, c.shownMaxWidth) << c.maxWidth;
        EXPECT_EQ(out.fields.roomAngle, c.shownAngle) << c.angle;
        // The angle in radians follows the normalised text, not the typed one: 23 must give 22.5 *
        // pi / 180.
        EXPECT_FLOAT_EQ(out.roomAngle,
                        static_cast<float>(std::stod(c.shownAngle) * std::numbers::pi / 180.0));
    }
}

// Sign is handled per field: a step of -5 is refused, whereas a negative maximum width merely
// loses its sign. An angle of 360.5 is refused although rounding down would bring it to 360, so
// the limit applies to the angle as typed.
TEST(DrawAreaSettings, RefusesWithTheFirstFailedChecksMessage) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, which keeps the table
        // a simple constant array.
        void (*change)(DrawAreaFieldsText&);
        const char* message;
    };
    const Case cases[] = {
        {"max width 0", [](DrawAreaFieldsText& f) { f.maxWidth = "0.9"; }, illegalMaxWidthMessage},
        {"max width too wide", [](DrawAreaFieldsText& f) { f.maxWidth = "40000"; },
         illegalMaxWidthMessage},
        {"max width letters", [](DrawAreaFieldsText& f) { f.maxWidth = "wide"; },
         illegalMaxWidthMessage},
        {"centre x beyond max width", [](DrawAreaFieldsText& f) { f.centreX = "201"; },
         illegalCentreXMessage},
        {"centre x below -max width", [](DrawAreaFieldsText& f) { f.centreX = "-200.5"; },
         illegalCentreXMessage},
        {"range beyond 16 bits",
         [](DrawAreaFieldsText& f) {
             // The centre 15000 lies within the maximum width of 20000, but the range's upper end,
             // 15000 + 20000 = 35000, is above the 16-bit limit of 32767.
             f.maxWidth = "20000";
             f.centreX = "15000";
         },
         illegalCentreXMessage},
        {"centre y empty", [](DrawAreaFieldsText& f) { f.centreY = ""; }, illegalCentreYMessage},
        {"centre y beyond max width", [](DrawAreaFieldsText& f) { f.centreY = "-201"; },
         illegalCentreYMessage},
        {"window 0.4", [](DrawAreaFieldsText& f) { f.window = "0.4"; }, illegalWindowMessage},
        {"window 1e400", [](DrawAreaFieldsText& f) { f.window = "1e400"; }, illegalWindowMessage},
        {"window too wide", [](DrawAreaFieldsText& f) { f.window = "32768"; },
         illegalWindowMessage},
        {"step 0", [](DrawAreaFieldsText& f) { f.step = "0"; }, illegalGridStepMessage},
        {"step too large", [](DrawAreaFieldsText& f) { f.step = "32768"; }, illegalGridStepMessage},
        {"angle letters", [](DrawAreaFieldsText& f) { f.roomAngle = "north"; },
         illegalBaseAngleMessage},
        {"negative step", [](DrawAreaFieldsText& f) { f.step = "-5"; }, illegalGridStepMessage},
        {"window under 10 cm", [](DrawAreaFieldsText& f) { f.window = "9.9"; },
         illegalWindowMessage},
        {"angle above 360", [](DrawAreaFieldsText& f) { f.roomAngle = "360.5"; },
         illegalBaseAngleMessage},
        {"angle below -360", [](DrawAreaFieldsText& f) { f.roomAngle = "-361"; },
         illegalBaseAngleMessage},
        {"currency of six", [](DrawAreaFieldsText& f) { f.currency = "EUROS1"; },
         illegalCurrencyMessage},
        {"currency with a tab", [](DrawAreaFieldsText& f) { f.currency = "E\tR"; },
         illegalCurrencyMessage},
        {"max width before window",
         [](DrawAreaFieldsText& f) {
             // Both fields are wrong here, so this row fixes the order of the checks: the maximum
             // width comes before the window.
             f.window = "0";
             f.maxWidth = "0";
         },
         illegalMaxWidthMessage},
    };
    for (const Case& c : cases) {
        DrawAreaFieldsText f = validFields();
        c.change(f);
        const std::string error = applyDrawAreaSettings(f, ViewState{}).error;
        // Only the first line is the message; the allowed range follows the line break. Without a
        // line break, find gives npos and the whole text is compared.
        EXPECT_EQ(error.substr(0, error.find('\n')), c.message) << c.what;
    }
    DrawAreaFieldsText f = validFields();
    // The limits themselves pass: a window of 10 cm and an angle of -360. The currency's limit of
    // five counts characters, not UTF-8 bytes.
    f.window = "10";
    f.roomAngle = "-360";
    f.currency = "€€€€€"; // five characters in fifteen bytes
    EXPECT_TRUE(applyDrawAreaSettings(f, ViewState{}).ok());
}

// Limits in inches are whole numbers that stay inside the centimetre limits: 32767 / 2.54 is about
// 12900.4 and becomes 12900, while 10 / 2.54 is about 3.94 and becomes 4. The centre's range is
// not fixed but comes from the maximum width field.
TEST(DrawAreaSettings, RefusalsNameTheAllowedRangeInTheChosenUnits) {
    struct Case {
        const char* what;
        int unitMode;
        void (*change)(DrawAreaFieldsText&);
        const char* error;
    };
    const Case cases[] = {
        {"step", 0, [](DrawAreaFieldsText& f) { f.step = "-1"; },
         "Illegal Grid Step Setting!\nAllowed: 1 to 32767 cm."},
        {"window in cm", 0, [](DrawAreaFieldsText& f) { f.window = "5"; },
         "Illegal Window Setting!\nAllowed: 10 to 32767 cm."},
        {"window in inches", 1, [](DrawAreaFieldsText& f) { f.window = "3"; },
         "Illegal Window Setting!\nAllowed: 4 to 12900 in."},
        {"centre within max width", 0, [](DrawAreaFieldsText& f) { f.centreX = "250"; },
         "Illegal Centre X Setting!\nAllowed: -200 to 200 cm."},
        {"max width", 1, [](DrawAreaFieldsText& f) { f.maxWidth = "0"; },
         "Illegal max Width Setting!\nAllowed: 1 to 12900 in."},
        {"angle", 0, [](DrawAreaFieldsText& f) { f.roomAngle = "400"; },
         "Illegal Base Angle Setting!\nAllowed: -360 to 360°."},
        {"currency", 0, [](DrawAreaFieldsText& f) { f.currency = "Pounds"; },
         "Illegal Currency Setting!\nAllowed: up to 5 characters, none of them a control "
         "character."},
    };
    for (const Case& c : cases) {
        DrawAreaFieldsText f = validFields();
        // The unit of the message is decided by the fields, as the view passed below is the same
        // default one for each row.
        f.unitMode = c.unitMode;
        c.change(f);
        EXPECT_EQ(applyDrawAreaSettings(f, ViewState{}).error, c.error) << c.what;
    }
}

TEST(DrawAreaSettings, RefusedFieldsStayAsTypedAndTheOthersAreNormalised) {
    DrawAreaFieldsText f = validFields();
    // A number outside its limits is still normalised, here 0.4 to 0, while text that is no
    // number, such as "ten", is kept. Both fields fail, and the window's message wins because it
    // is checked before the step.
    f.window = "0.4";
    f.centreX = "12.7";
    f.step = "ten";
    const DrawAreaOutcome out = applyDrawAreaSettings(f, ViewState{});
    EXPECT_TRUE(out.error.starts_with(illegalWindowMessage)) << out.error;
    EXPECT_EQ(out.fields.window, "0");
    EXPECT_EQ(out.fields.centreX, "12");
    EXPECT_EQ(out.fields.step, "ten");
}

TEST(DrawAreaSettings, MaxWidthEqualToTheCentrePasses) {
    DrawAreaFieldsText f = validFields();
    // The limit is inclusive on both sides, so a centre exactly at plus or minus the maximum width
    // is accepted.
    f.centreX = "200";
    f.centreY = "-200";
    EXPECT_TRUE(applyDrawAreaSettings(f, ViewState{}).ok());
}

TEST(DrawAreaSettings, SetsRangesWindowGridUnitsAndCurrency) {
    ViewState current;
    // The dialog has no field for the font size, so it must come over from the current view. The
    // currency does have one, and its leading space has to survive.
    current.fontSize = 6.0F;
    current.currencyText = "GBP";
    DrawAreaFieldsText f = validFields();
    f.centreX = "50";
    f.centreY = "30";
    f.window = "100";
    f.gridType = 2;
    f.step = "3";
    f.currency = " $";
    const DrawAreaOutcome out = applyDrawAreaSettings(f, current);
    ASSERT_TRUE(out.ok()) << out.error;
    const ViewState& v = out.view;
    // The bar's range is the centre plus and minus the maximum width: 50 - 200 = -150 and 50 + 200
    // = 250.
    EXPECT_EQ(v.hMov.minimum, -150);
    EXPECT_EQ(v.hMov.maximum, 250);
    EXPECT_EQ(v.hMov.value, 50);
    // The vertical bar grows downwards while y in the drawing grows upwards, so the centre 30
    // enters as -30: -30 - 200 = -230 and -30 + 200 = 170.
    EXPECT_EQ(v.vMov.minimum, -230);
    EXPECT_EQ(v.vMov.maximum, 170);
    EXPECT_EQ(v.vMov.value, -30);
    EXPECT_EQ(v.viewCentreX, 50.0F);
    EXPECT_EQ(v.viewCentreY, 30.0F);
    // Half of the window's 100 lies on each side of the centre: 50 - 50 and 50 + 50 across, 30 +
    // 50 and 30 - 50 in height.
    EXPECT_EQ(v.viewLeft, 0.0F);
    EXPECT_EQ(v.viewRight, 100.0F);
    EXPECT_EQ(v.viewTop, 80.0F);
    EXPECT_EQ(v.viewBottom, -20.0F);
    EXPECT_EQ(v.hMov.smallChange, 5);
    EXPECT_EQ(v.vMov.largeChange, 100);
    EXPECT_EQ(v.gridType, 2);
    EXPECT_EQ(v.gridStep, 3);
    EXPECT_EQ(v.unitMode, 0);
    EXPECT_EQ(v.unitFactor, 1.0F);
    EXPECT_EQ(v.currencyText, " $");
    EXPECT_EQ(v.fontSize, 6.0F);
    EXPECT_EQ(out.centreX, 50.0F);
    EXPECT_EQ(out.windowWidth, 100.0F);
    EXPECT_EQ(out.maxWidth, 200.0F);

    // The same numbers in inches: the lengths are converted, the step counts inches.
    f.unitMode = 1;
    const DrawAreaOutcome inches = applyDrawAreaSettings(f, current);
    ASSERT_TRUE(inches.ok()) << inches.error;
    EXPECT_EQ(inches.view.unitMode, 1);
    // Compared bit for bit, because the factor is about 2.5399957 and not the float nearest to
    // 2.54.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(inches.view.unitFactor), 0x40228F4AU);
    EXPECT_FLOAT_EQ(inches.view.viewCentreX, 50.0F * inches.view.unitFactor);
    EXPECT_FLOAT_EQ(inches.windowWidth, 100.0F * inches.view.unitFactor);
    // 250 * 2.5399957 is about 634.999, so the end must be rounded; cutting off the fraction would
    // give 634.
    EXPECT_EQ(inches.view.hMov.maximum, 635); // (50 + 200) in
    EXPECT_EQ(inches.view.gridStep, 3);
}

TEST(DrawAreaSettings, OpensWithTheBarsCentreAndHalfWidth) {
    ViewState v;
    // The centre and the maximum width are read from the ranges alone: (-150 + 250) / 2 = 50 is
    // the centre and (250 + 150) / 2 = 200 the maximum width. The vertical middle, -30, is shown
    // as 30.
    v.hMov.minimum = -150;
    v.hMov.maximum = 250;
    v.vMov.minimum = -230;
    v.vMov.maximum = 170;
    v.setWindowFromCentre(50.0F, 30.0F, 320.0F);
    v.gridType = 2;
    v.gridStep = 5;
    v.currencyText = "EUR";
    Room room;
    room.roomAngle = static_cast<float>(std::numbers::pi / 4.0);
    const DrawAreaFieldsText f = drawAreaFieldsFrom(v, room);
    EXPECT_EQ(f.centreX, "50");
    EXPECT_EQ(f.centreY, "30");
    EXPECT_EQ(f.window, "320");
    EXPECT_EQ(f.maxWidth, "200");
    EXPECT_EQ(f.roomAngle, "45");
    EXPECT_EQ(f.step, "5");
    EXPECT_EQ(f.currency, "EUR");
    EXPECT_EQ(f.gridType, 2);
    EXPECT_EQ(f.unitMode, 0);
    // Applying the fields unchanged gives the same view back.
    const DrawAreaOutcome out = applyDrawAreaSettings(f, v);
    ASSERT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(out.view.hMov.minimum, -150);
    EXPECT_EQ(out.view.vMov.maximum, 170);
    EXPECT_EQ(out.view.viewLeft, v.viewLeft);
    EXPECT_EQ(out.view.viewTop, v.viewTop);
}

// A loaded view: bars -250 .. 250 scrolled to 40, a window of 500.3 cm, a
// room turned by 5.625 degrees.
struct LoadedView {
    ViewState view;
    Room room;
    LoadedView() {
        // The range's middle is 0 while the bar stands at 40, so the tests can tell the dialog's
        // centre from the scrolled one.
        view.hMov = {-250, 250, 40, 25, 500};
        view.vMov = {-250, 250, 0, 25, 500};
        view.viewCentreX = 40.0F;
        view.setWindowFromCentre(40.0F, 0.0F, 500.3F);
        view.gridType = 1;
        view.gridStep = 10;
        view.currencyText = "EUR";
        // A quarter of the 22.5 degree step, so normalising this angle again would turn it into 0.
        room.roomAngle = static_cast<float>(5.625 * std::numbers::pi / 180.0);
    }
};

// A field left as the dialog showed it keeps the stored value, since reading the text back would
// lose accuracy. In inches 500.3 cm shows as 196.97, and 196.97 * 2.5399957 is about 500.303,
// which the exact comparisons below would notice.
TEST(DrawAreaSettings, ApplyChangesOnlyWhatWasTyped) {
    const LoadedView l;
    for (const int unitMode : {0, 1}) {
        ViewState view = l.view;
        view.unitMode = static_cast<std::int16_t>(unitMode);
        view.unitFactor = unitFactorFor(unitMode);
        DrawAreaFieldsText f = drawAreaFieldsFrom(view, l.room);
        EXPECT_EQ(f.roomAngle, "5.625");
        // The room goes in as well, because its exact angle is what an untouched angle field falls
        // back on.
        const DrawAreaOutcome same = applyDrawAreaSettings(f, view, l.room);
        ASSERT_TRUE(same.ok()) << same.error;
        EXPECT_EQ(same.roomAngle, l.room.roomAngle) << unitMode;
        EXPECT_EQ(same.view.hMov.value, 40) << unitMode;
        EXPECT_EQ(same.view.viewLeft, view.viewLeft) << unitMode;
        EXPECT_EQ(same.view.viewRight, view.viewRight) << unitMode;
        EXPECT_EQ(same.fields.window, f.window);

        // A new window keeps the scrolled centre; the angle stays untouched.
        f.window = "100";
        const DrawAreaOutcome wider = applyDrawAreaSettings(f, view, l.room);
        ASSERT_TRUE(wider.ok()) << wider.error;
        EXPECT_FLOAT_EQ(wider.view.width(), 100.0F * view.unitFactor);
        // The centre field still says 0, the middle of the range, yet the view stays at 40 because
        // only the window was typed.
        EXPECT_FLOAT_EQ(wider.view.viewCentreX, 40.0F);
        EXPECT_EQ(wider.roomAngle, l.room.roomAngle);
    }
}

TEST(DrawAreaSettings, ImperialFieldsShowInchesAndSwitchingUnitsConverts) {
    LoadedView l;
    l.view.unitMode = 1;
    l.view.unitFactor = unitFactorFor(1);
    const DrawAreaFieldsText inches = drawAreaFieldsFrom(l.view, l.room);
    // Lengths are rounded to two decimals: 500.3 / 2.5399957 is about 196.969, and 250 / 2.5399957
    // about 98.4254.
    EXPECT_EQ(inches.window, "196.97");
    EXPECT_EQ(inches.maxWidth, "98.43");
    EXPECT_EQ(inches.centreX, "0");

    DrawAreaFieldsText typed = inches;
    typed.centreX = "10";
    typed.step = "7";
    // The view and the room supply the exact values of untouched fields. A typed 10 inches becomes
    // 25.4 cm, but the step is a count in whichever unit is chosen, so 7 stays 7.
    const DrawAreaFieldsText cm = drawAreaFieldsInUnit(typed, 0, l.view, l.room);
    EXPECT_EQ(cm.unitMode, 0);
    EXPECT_EQ(cm.window, "500.3"); // untouched: its own value, not the rounded inches
    EXPECT_EQ(cm.centreX, "25.4");
    EXPECT_EQ(cm.step, "7");
    const DrawAreaFieldsText back = drawAreaFieldsInUnit(cm, 1, l.view, l.room);
    EXPECT_EQ(back.window, "196.97");
    EXPECT_EQ(back.centreX, "10");
    // Text that is no number comes back unchanged, so switching units does not wipe out a
    // half-typed entry.
    EXPECT_EQ(lengthInUnit("abc", 1, 0), "abc");
}

TEST(DrawAreaSettings, HelpTextHasItsEmptyLines) {
    const std::string& help = drawAreaHelpText();
    // With position 0, rfind can match only at the very start, so this tests the beginning without
    // searching the rest.
    EXPECT_EQ(help.rfind("The Draw Area Settings allow to modify the draw window's contents.\n\n"
                         "Centre X",
                         0),
              0U);
    EXPECT_NE(help.find("using the scroll bars.\n\nThe Room Definition"), std::string::npos);
    // The wording is compared exactly, including the line break inside the sentence.
    EXPECT_NE(help.find("causes no\nline to be draw"), std::string::npos);
    EXPECT_NE(help.find("defined circuit.\n\nPressing the Apply"), std::string::npos);
    EXPECT_TRUE(help.ends_with("Cancel ignores all changes."));
    // The total catches a line break lost or added between the fragments checked above.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 11);
}

} // namespace
} // namespace pellorin
