#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellorin {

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

} // namespace pellorin
