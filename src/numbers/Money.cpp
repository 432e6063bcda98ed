// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Money.h"

#include <cmath>

namespace pellorin {
namespace {

// Converts whole-cent amounts to text, and stored or typed prices to whole cents. Both formatters
// share one routine that works on sign and magnitude separately, while typed text is read digit by
// digit in integer arithmetic, so no binary fraction enters it. A stored price out of range is
// clamped; a typed one is refused.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits of the whole part of the highest price.
constexpr std::size_t mostWholeDigits = 6;

// With bothDecimals off, 550 gives "5.5" and 1200 gives "12"; with it on, "5.50" and "12.00".
// Taking the sign apart first lets -5 come out as "-0.05".
std::string amountText(Cents amount, bool bothDecimals) {
    const std::string sign = amount < 0 ? "-" : "";
    // The magnitude of the most negative amount still fits unsigned.
    const auto magnitude =
        amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text = sign + std::to_string(magnitude / 100);
    const auto cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0 || bothDecimals) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0 || bothDecimals) {
            text += static_cast<char>('0' + cents % 10);
        }
    }
    return text;
}

} // namespace

Cents priceCents(double price) {
    const double cents = std::round(price * 100.0);
    // Negated because each comparison with NaN is false; testing cents <= 0.0 would let NaN
    // through to the cast.
    if (!(cents > 0.0)) {
        return 0; // also what is not a number
    }
    // Compared as doubles before the cast, since converting infinity or a huge value to an integer
    // is undefined.
    return cents >= static_cast<double>(highestPriceCents) ? highestPriceCents
                                                           : static_cast<Cents>(cents);
}

std::string moneyText(Cents amount) {
    return amountText(amount, false);
}

std::string moneyWithCents(Cents amount) {
    return amountText(amount, true);
}

std::optional<Cents> priceValue(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto allDigits = [](std::string_view s) {
        for (char c : s) {
            if (!isDigit(c)) {
                return false;
            }
        }
        return true;
    };
    // "5." and ".5" pass with one side empty, but a lone sign or point does not. A second point
    // ends up in fraction and fails the digit test.
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction)) {
        return std::nullopt;
    }
    while (!whole.empty() && whole.front() == '0') {
        whole.remove_prefix(1);
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    // At most six whole digits keep the sums below far from overflow; 999999 passes here and is
    // refused by the price limit further down.
    if (whole.size() > mostWholeDigits || fraction.size() > 2) {
        return std::nullopt;
    }
    Cents cents = 0;
    for (char c : whole) {
        cents = cents * 10 + (c - '0');
    }
    cents *= 100;
    if (!fraction.empty()) {
        // The first decimal counts tens of cents: "5.5" gives 500 + 50 = 550.
        cents += 10 * (fraction[0] - '0');
    }
    if (fraction.size() == 2) {
        cents += fraction[1] - '0';
    }
    // "-0" is accepted as 0; other negative amounts are not.
    if ((negative && cents != 0) || cents > highestPriceCents) {
        return std::nullopt;
    }
    return cents;
}

} // namespace pellorin
