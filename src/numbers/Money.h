// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellorin {

// Money is counted in whole cents, so that sums of prices are exact.
using Cents = std::int64_t;

// The highest price one piece may have: 100000 (in whatever currency).
inline constexpr Cents highestPriceCents = Cents{100000} * 100;

// What a stored price counts as: rounded to the nearest cent and held within
// 0 to the highest price, so that every sum of a layout's prices stays far
// inside the range of Cents. A settings file may hold any number there; the
// windows, sums and lists all use this one value.
Cents priceCents(double price);

// An amount rounded to the cent as a plain number, without fixed decimals or
// trailing zeros: "49.47", "5.5", "12", "0".
std::string moneyText(Cents amount);
// The same with both decimals always: "49.47", "5.50", "12.00", "0.00".
std::string moneyWithCents(Cents amount);

// A price typed into a box, spaces and tabs around it aside: a plain decimal
// number ("5", "5.50", ".5"; no exponent, no decimal comma) from 0 to 100000
// with at most two decimals once trailing zeros are dropped. Nothing for
// anything else.
std::optional<Cents> priceValue(std::string_view text);

} // namespace pellorin
