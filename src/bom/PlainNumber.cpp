/*
 * Converts numbers to text and back through charconv, so the decimal point is a point in every
 * locale. plainNumber chooses between fixed and exponent form from the rounded exponent, while
 * fixedDecimals keeps the number of decimals it is given. strictNumber checks the characters
 * itself before converting, which also keeps out words such as "inf" and "nan" that from_chars
 * would accept.
 */
#include "bom/PlainNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pellorin {
namespace {

constexpr int significantDigits = 7;

// "12.500" becomes "12.5", and "7.000" becomes "7" because the bare point goes too. Text without a
// point is left alone, or "100" would shrink to "1".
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string plainNumber(float value) {
    if (!std::isfinite(value) || value == 0.0F) {
        return "0";
    }
    const double v = value;
    char buffer[400];
    // The exponent after rounding to the digits shown.
    const auto sci = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                                   significantDigits - 1);
    const std::string_view sciText(buffer, static_cast<std::size_t>(sci.ptr - buffer));
    const auto e = sciText.find('e');
    // The float nearest 0.00001 lies just below it, but rounds to 1.000000e-05. Taking the
    // exponent from the rounded text gives -5, so it is shown as 0.00001 and not in exponent form.
    const int exponent = std::atoi(std::string(sciText.substr(e + 1)).c_str());
    // 1234567 has exponent 6 and stays in fixed form; 10000000 has exponent 7 and becomes "1E+07",
    // its exponent filled to two digits.
    if (exponent < -5 || exponent >= significantDigits) {
        std::string mantissa(sciText.substr(0, e));
        stripTrailingZeros(mantissa);
        const std::string magnitude = std::to_string(std::abs(exponent));
        return mantissa + "E" + (exponent < 0 ? "-" : "+") + (magnitude.size() < 2 ? "0" : "") +
               magnitude;
    }
    // The number of decimals that leaves seven significant digits: 12.5 has exponent 1, so five
    // decimals give "12.50000", cut to "12.5" below.
    const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed,
                                     significantDigits - 1 - exponent);
    std::string text(buffer, fixed.ptr);
    stripTrailingZeros(text);
    return text == "-0" ? "0" : text;
}

std::string fixedDecimals(double value, int decimals) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // charconv, unlike printf, ignores the locale a Qt program switches to.
    char buffer[400];
    // The largest double has 309 digits before the point, so with sign and point the buffer still
    // has room for 89 decimals.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals)
            .ptr;
    return std::string(buffer, end);
}

std::optional<double> strictNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size() && (isDigit(text[i]) || (text[i] == '.' && !point)); ++i) {
        digits = digits || isDigit(text[i]);
        point = point || text[i] == '.';
    }
    // A lone sign or point ends here, while "5." and ".5" go on, since one digit on either side is
    // enough.
    if (!digits) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    // A second point, a comma or a space inside the number stops the scan early and is refused
    // here.
    if (i != text.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading "+".
    std::string_view number = text.front() == '+' ? text.substr(1) : text;
    double value = 0.0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves value untouched in this case, so the result comes from the exponent's
    // sign: "1E-400" gives 0 and "-1E400" minus infinity. Callers must therefore be ready for an
    // infinite result.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small comes out as 0, too large as infinite.
        const bool tiny = number.find("e-") != std::string_view::npos ||
                          number.find("E-") != std::string_view::npos;
        const double magnitude = tiny ? 0.0 : HUGE_VAL;
        return number.front() == '-' ? -magnitude : magnitude;
    }
    if (r.ec != std::errc() || r.ptr != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace pellorin
