// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every number the program turns into text or reads from text goes through
// these functions. None of them looks at the C or the Qt locale: a Qt program
// switches to the user's locale, and a decimal comma must reach neither the
// files nor the windows.
namespace pellorin {

// --- File form -------------------------------------------------------------

// A number as the program writes it into its files: the shortest form within
// 7 (float) or 15 (double) significant digits, no surrounding spaces, no zero
// before the decimal point (".5", "-.25"). Magnitudes below 1E-04, or with more
// integer digits than significant digits allowed, take the exponent form
// ("1E-05", "1.5E+20").
std::string numberText(float value);
std::string numberText(double value);
std::string numberText(std::int16_t value);
std::string numberText(std::int32_t value);

// The number at the start of text: spaces and tabs anywhere are ignored, the
// longest prefix that forms a number counts (sign, digits, one decimal point,
// an exponent after E), and text that does not start with a number gives 0.
// Too large an exponent gives an infinite value.
double numberValue(std::string_view text);

// True when text, spaces and tabs aside, starts with a number.
bool startsWithNumber(std::string_view text);

// Rounded to the nearest integer, halves to even; nothing when the result lies
// outside the type's range (or the value is not a number).
std::optional<std::int16_t> toInteger16(double value);
std::optional<std::int32_t> toInteger32(double value);

// --- Window form -----------------------------------------------------------

// A number as the windows show it: up to 7 significant digits (all a float
// holds), no trailing zeros, a zero before the decimal point ("12.5", "7",
// "0.3"); very large or very small magnitudes in exponent form ("1E+07").
std::string plainNumber(double value);

// value with exactly `decimals` digits after the point, rounded as printf
// rounds ("12.4", "-0.5"); "0" for a value that is not finite.
std::string fixedDecimals(double value, int decimals);

// A count with its thousands grouped by commas, as running text shows large
// counts ("7", "12,345", "-1,000,000").
std::string groupedCount(long long value);

// --- Data form -------------------------------------------------------------

// A float in plain decimal notation, the fewest digits that read back as the
// same float, never an exponent ("0.0000001", "3000000000"); -0 is written as
// 0. Only for finite values.
std::string plainDecimal(float value);
// The same for a double: the fewest digits that read back as the same double.
std::string plainDecimal(double value);

// --- Typed input -----------------------------------------------------------

// The number a text box holds: the whole text, spaces and tabs around it
// aside, must be a decimal number (sign, digits with at most one point, an
// optional exponent after E: "12", "-12.7", ".5", "1E+3"). Nothing for empty
// text, letters, a decimal comma, trailing rubbish or a number beyond the
// range of a double ("1e400", "1e-400").
std::optional<double> strictNumber(std::string_view text);

// A whole number as a command line or a name carries it: the whole text must
// be decimal digits, with a "-" before them for a negative one ("7",
// "-12"); nothing for empty text, spaces, a "+", a point, an exponent or a
// value beyond the range of long long.
std::optional<long long> strictInteger(std::string_view text);

} // namespace pellorin
