/*
 * Reads a box's text as a number in two passes: numberLength measures how much of it is a decimal
 * number, and fieldNumber converts it only if that covers the whole trimmed text. The first pass
 * also keeps out words that from_chars would accept, such as "inf" and "nan".
 */
#include "view/FieldNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace pellorin {

namespace {

bool isDigit(char c) {
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Length of the decimal number at the start of text, 0 when there is none.
std::size_t numberLength(std::string_view text) {
    std::size_t i = 0;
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
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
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
        // An exponent mark without digits spoils the whole number, so "1e" gives 0 and not 1.
        if (j == exponentStart) {
            return 0;
        }
        i = j;
    }
    return i;
}

} // namespace

std::optional<double> fieldNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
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

} // namespace pellorin
