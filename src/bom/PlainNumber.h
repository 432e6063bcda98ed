#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellorin {

// A float as the windows show it: up to 7 significant digits, no trailing
// zeros, a zero before the decimal point ("12.5", "7", "0.3"); very large or
// very small magnitudes in exponent form ("1E+07").
std::string plainNumber(float value);

// value with exactly `decimals` digits after the point, whatever the locale.
std::string fixedDecimals(double value, int decimals);

// The whole of text, spaces around it aside, read as a decimal number (sign,
// digits with at most one point, an optional exponent after E); nothing when
// any other character is there or no digit is.
std::optional<double> strictNumber(std::string_view text);

} // namespace pellorin
