/*
 * Converts numbers to text and back with std::to_chars and std::from_chars, so floating values
 * come out the same under any locale. Floats and doubles share one formatter, which chooses
 * between plain and exponent form; integers go straight to std::to_string. For reading, a scanner
 * first cuts the text down to its numeric prefix, and only that prefix is parsed. Rounding to an
 * integer is a separate step that answers with an empty optional when the value does not fit.
 */
#include "storage/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace pellorin {
namespace {

// Text without a point is left alone, so "100" keeps its zeros. "2.500" becomes "2.5", and "3.000"
// loses the point as well.
void stripTrailingZeros(std::string& s) {
    const auto point = s.find('.');
    if (point == std::string::npos) {
        return;
    }
    auto end = s.find_last_not_of('0');
    if (end == point) {
        --end;
    }
    s.erase(end + 1);
}

std::string formatSignificant(double value, int digits) {
    // Infinities, NaN and negative zero are all written as a plain "0".
    if (!std::isfinite(value) || value == 0.0) {
        return "0";
    }
    // charconv, unlike printf, ignores the locale a Qt program switches to.
    // The decimal exponent after rounding to the allowed digits:
    char scientific[64];
    // The exponent has to be read after rounding, since rounding can raise it: with 7 digits,
    // 9999999.6 becomes 1.000000e+07 and so takes the exponent form.
    auto sci = std::to_chars(scientific, scientific + sizeof scientific, value,
                             std::chars_format::scientific, digits - 1);
    const std::string_view sciText(scientific, static_cast<std::size_t>(sci.ptr - scientific));
    const auto e = sciText.find('e');
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    std::from_chars(sciText.data() + e + 1 + (sciText[e + 1] == '+' ? 1 : 0),
                    sciText.data() + sciText.size(), exponent);

    std::string text;
    if (exponent < -4 || exponent >= digits) {
        std::string mantissa(sciText.substr(0, e));
        stripTrailingZeros(mantissa);
        const std::string magnitude = std::to_string(std::abs(exponent));
        text = mantissa + "E" + (exponent < 0 ? "-" : "+") + (magnitude.size() < 2 ? "0" : "") +
               magnitude;
    } else {
        // Here exponent is below digits, so the precision cannot go negative. 12.5 with 7 digits
        // has exponent 1, giving five decimals: "12.50000", then "12.5".
        char fixed[400];
        auto fx = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed,
                                digits - 1 - exponent);
        text.assign(fixed, fx.ptr);
        stripTrailingZeros(text);
        if (text.starts_with("0.")) {
            text.erase(0, 1);
        } else if (text.starts_with("-0.")) {
            text.erase(1, 1);
        }
    }
    return text;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The numeric prefix of text with spaces and tabs removed, or "" when there is none.
std::string numericPrefix(std::string_view text) {
    // Blanks go first, even those between digits: "1 2" reads as 12.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) {
            compact.push_back(c);
        }
    }
    std::size_t i = 0;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < compact.size() && isDigit(compact[i])) {
        ++i;
        ++digits;
    }
    if (i < compact.size() && compact[i] == '.') {
        ++i;
        while (i < compact.size() && isDigit(compact[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point is no number, while "5." and ".5" both are.
    if (digits == 0) {
        return {};
    }
    // The exponent counts only when a digit follows it: "3E+" is cut to "3", "3E+2" stays whole.
    std::size_t end = i;
    if (i < compact.size() && (compact[i] == 'E' || compact[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < compact.size() && (compact[j] == '+' || compact[j] == '-')) {
            ++j;
        }
        if (j < compact.size() && isDigit(compact[j])) {
            while (j < compact.size() && isDigit(compact[j])) {
                ++j;
            }
            end = j;
        }
    }
    compact.resize(end);
    return compact;
}

// The decimal order of magnitude of a non-zero numeric prefix: the number
// of digits before the point (leading zeros aside), less the zeros after the
// point before the first significant digit, plus the exponent. Below 0 for
// magnitudes under 1.
long long decimalMagnitude(std::string_view prefix) {
    std::size_t i = prefix.front() == '+' || prefix.front() == '-' ? 1 : 0;
    while (i < prefix.size() && prefix[i] == '0') {
        ++i;
    }
    // "1200" gives 4; "0.001" gives -2, for the two zeros after the point.
    long long magnitude = 0;
    while (i < prefix.size() && isDigit(prefix[i])) {
        ++i;
        ++magnitude;
    }
    if (magnitude == 0 && i < prefix.size() && prefix[i] == '.') {
        ++i;
        while (i < prefix.size() && prefix[i] == '0') {
            ++i;
            --magnitude;
        }
    }
    const auto e = prefix.find_first_of("eE");
    if (e == std::string_view::npos) {
        return magnitude;
    }
    std::size_t j = e + 1;
    const bool negative = prefix[j] == '-';
    if (prefix[j] == '+' || prefix[j] == '-') {
        ++j;
    }
    // Capping the exponent keeps a very long run of digits from overflowing the multiplication.
    constexpr long long saturated = 1'000'000'000'000LL;
    long long exponent = 0;
    for (; j < prefix.size(); ++j) {
        exponent = std::min(saturated, exponent * 10 + (prefix[j] - '0'));
    }
    return magnitude + (negative ? -exponent : exponent);
}

// 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range is checked after rounding, so 32767.4 fits
// 16 bits but 32767.5 does not. Infinities fail the same check. Both limits must be exact as
// doubles, which holds for 16 and 32 bits.
template <typename Int> std::optional<Int> roundHalfEven(double value) {
    if (std::isnan(value)) {
        return std::nullopt;
    }
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

} // namespace

std::string numberText(float value) {
    // Seven digits hide the noise of widening: 0.1f is written ".1".
    return formatSignificant(static_cast<double>(value), 7);
}

std::string numberText(double value) {
    return formatSignificant(value, 15);
}

std::string numberText(std::int16_t value) {
    return std::to_string(value);
}

std::string numberText(std::int32_t value) {
    return std::to_string(value);
}

double numberValue(std::string_view text) {
    const std::string prefix = numericPrefix(text);
    if (prefix.empty()) {
        return 0.0;
    }
    const char* begin = prefix.data() + (prefix.front() == '+' ? 1 : 0);
    double value = 0.0;
    const auto [end, error] = std::from_chars(begin, prefix.data() + prefix.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow; a
        // number too small for a double reads as 0 however it is written.
        const bool negative = prefix.front() == '-';
        // "1E-400" has magnitude 1 - 400 = -399 and gives zero; "1E400" has 401 and gives
        // infinity.
        if (decimalMagnitude(prefix) < 0) {
            return negative ? -0.0 : 0.0;
        }
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    (void)end;
    return value;
}

// Tells a written "0" from text without a number, since numberValue returns 0 for both.
bool startsWithNumber(std::string_view text) {
    return !numericPrefix(text).empty();
}

std::optional<std::int16_t> toInteger16(double value) {
    return roundHalfEven<std::int16_t>(value);
}

std::optional<std::int32_t> toInteger32(double value) {
    return roundHalfEven<std::int32_t>(value);
}

} // namespace pellorin
