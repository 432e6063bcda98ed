// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

// std::to_chars and std::from_chars, unlike printf, strtod and iostreams,
// never consult the locale.
namespace pellorin {
namespace {

// Turns numbers into text and text into numbers for files, windows and typed input. The file form
// and the plain window form come from one significant-digit formatter that chooses between fixed
// and exponent notation; the file form then drops the zero before the point. Reading takes one of
// two routes: a lenient one cuts out the longest numeric prefix and falls back to 0, while the
// strict ones take the whole text or return nothing. No state is kept between calls.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Text without a point is left alone, so that "100" keeps its zeros.
void stripTrailingZeros(std::string& s) {
    const auto point = s.find('.');
    if (point == std::string::npos) {
        return;
    }
    auto end = s.find_last_not_of('0');
    // In "12.000" the last character that is not a zero is the point itself; stepping back once
    // removes it too and leaves "12".
    if (end == point) {
        --end;
    }
    s.erase(end + 1);
}

// value rounded to `digits` significant digits, trailing zeros dropped: fixed
// notation while the decimal exponent after rounding lies from smallestFixed
// to digits - 1, otherwise the exponent form with at least two exponent digits
// ("1.5E+20", "1E-05").
std::string significantForm(double value, int digits, int smallestFixed) {
    // Infinity and NaN have to leave here, because their text has no exponent for the code below
    // to find. Negative zero also becomes "0".
    if (!std::isfinite(value) || value == 0.0) {
        return "0";
    }
    char scientific[64];
    // The exponent is read from the rounded text, not computed from value, because rounding can
    // raise it: 9999999.6 at 7 digits becomes 1.000000e+07, so the exponent is 7 and the result
    // "1E+07".
    const auto sci = std::to_chars(scientific, scientific + sizeof scientific, value,
                                   std::chars_format::scientific, digits - 1);
    const std::string_view sciText(scientific, static_cast<std::size_t>(sci.ptr - scientific));
    const auto e = sciText.find('e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is skipped.
    std::from_chars(sciText.data() + e + 1 + (sciText[e + 1] == '+' ? 1 : 0),
                    sciText.data() + sciText.size(), exponent);
    if (exponent < smallestFixed || exponent >= digits) {
        std::string mantissa(sciText.substr(0, e));
        stripTrailingZeros(mantissa);
        const std::string magnitude = std::to_string(std::abs(exponent));
        return mantissa + "E" + (exponent < 0 ? "-" : "+") + (magnitude.size() < 2 ? "0" : "") +
               magnitude;
    }
    char fixed[64];
    // This many decimals gives the same number of significant digits as the scientific form: 12.5
    // has exponent 1, so 7 digits leave 5 decimals, "12.50000", stripped to "12.5". The count
    // cannot go negative, since exponent is below digits here.
    const auto fx = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed,
                                  digits - 1 - exponent);
    std::string text(fixed, fx.ptr);
    stripTrailingZeros(text);
    return text == "-0" ? "0" : text;
}

// The files write ".5" where the windows write "0.5".
std::string fileForm(double value, int digits) {
    // With -4 as the limit, 0.0001 stays fixed and becomes ".0001", while 0.00001 becomes "1E-05".
    // Exponent forms start with a non-zero digit, so the erasing below leaves them alone.
    std::string text = significantForm(value, digits, -4);
    if (text.starts_with("0.")) {
        text.erase(0, 1);
    } else if (text.starts_with("-0.")) {
        text.erase(1, 1);
    }
    return text;
}

// The numeric prefix of text with spaces and tabs removed, or "" when there is none.
std::string numericPrefix(std::string_view text) {
    // Blanks go first, even those between digits, so "1 2.5" reads as 12.5.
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
    // Digits on both sides of the point are counted together: "5." and ".5" are numbers, a lone
    // sign or point is not.
    if (digits == 0) {
        return {};
    }
    // end moves past the E only when at least one digit follows it, so "12E+" yields "12".
    // decimalMagnitude relies on this when it reads the character after the E unchecked.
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
    long long magnitude = 0;
    while (i < prefix.size() && isDigit(prefix[i])) {
        ++i;
        ++magnitude;
    }
    // Zeros after the point count only when no significant digit stands before it: "0.05" gives
    // -1, "0.5" gives 0 and "12.05" gives 2.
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
    constexpr long long saturated = 1'000'000'000'000LL;
    long long exponent = 0;
    for (; j < prefix.size(); ++j) {
        // Capping at each step keeps an exponent of any length from overflowing, as ten times the
        // cap still fits a long long.
        exponent = std::min(saturated, exponent * 10 + (prefix[j] - '0'));
    }
    return magnitude + (negative ? -exponent : exponent);
}

// Length of the decimal number at the start of text, 0 when there is none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
    // Moves i past a run of digits and returns how many there were.
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
        }
        // Unlike numericPrefix, which cuts a bare E off, this rejects the whole text: "12E" is no
        // number here.
        if (j == exponentStart) {
            return 0;
        }
        i = j;
    }
    return i;
}

template <typename Int> std::optional<Int> roundHalfEven(double value) {
    if (std::isnan(value)) {
        return std::nullopt;
    }
    double rounded = std::floor(value);
    const double fraction = value - rounded;
    // floor leaves a fraction from 0 up to 1 for negative values too, so one test serves both
    // signs: 2.5 stays at 2, 3.5 goes to 4, and -2.5 goes from -3 up to -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) {
        rounded += 1.0;
    }
    // Checked after rounding: for 16 bits, 32767.4 fits but 32767.5 rounds to 32768 and gives
    // nothing. Infinity is caught here as well.
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(rounded);
}

} // namespace

std::string numberText(float value) {
    // Seven digits hide the tail that widening to double exposes: 0.1F is written ".1".
    return fileForm(static_cast<double>(value), 7);
}

std::string numberText(double value) {
    return fileForm(value, 15);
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
        // The error code is the same for both directions, so the order of magnitude decides:
        // "1E-400" gives -399 and reads as 0, "1E400" gives 401 and reads as infinity.
        if (decimalMagnitude(prefix) < 0) {
            return negative ? -0.0 : 0.0;
        }
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    (void)end;
    return value;
}

bool startsWithNumber(std::string_view text) {
    return !numericPrefix(text).empty();
}

std::optional<std::int16_t> toInteger16(double value) {
    return roundHalfEven<std::int16_t>(value);
}

std::optional<std::int32_t> toInteger32(double value) {
    return roundHalfEven<std::int32_t>(value);
}

std::string plainNumber(double value) {
    // The fixed range reaches one decade lower than in the files: 0.00001 shows as "0.00001", not
    // "1E-05".
    return significantForm(value, 7, -5);
}

std::string fixedDecimals(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // The largest double has 309 integer digits.
    decimals = std::clamp(decimals, 0, 100);
    // A sign, 309 digits, the point and 100 decimals make 411 characters, so the clamp above is
    // what keeps the result within the buffer.
    char buffer[420];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    return std::string(buffer, end);
}

std::string groupedCount(long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    // The sign is set aside so that only digits are counted for the grouping.
    const std::string digits(buffer[0] == '-' ? buffer + 1 : buffer, end);
    std::string text = buffer[0] == '-' ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: in 12345 that is at index
        // 2, giving "12,345". The check on i prevents a leading comma in "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string plainDecimal(float value) {
    // Negative zero compares equal to zero, so it loses its sign here.
    if (value == 0.0F) {
        return "0";
    }
    // Fixed notation of a float needs at most 39 digits before the point and
    // 150 after it.
    char buffer[200];
    // Called without a precision, to_chars picks the fewest digits that read back as the same
    // value.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

std::string plainDecimal(double value) {
    if (value == 0.0) {
        return "0";
    }
    // Fixed notation of a double needs at most 309 digits before the point
    // and 1074 after it.
    char buffer[1400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

std::optional<double> strictNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    // Requiring the full length also keeps out "inf" and "nan", which from_chars would accept.
    if (text.empty() || numberLength(text) != text.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading "+".
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> strictInteger(std::string_view text) {
    const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
    // Catches empty text and a lone "-", for which all_of would be true over an empty range.
    if (text.size() == digits ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With the digits already checked, what can still fail is a value beyond the range of long
    // long.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace pellorin
