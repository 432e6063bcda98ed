// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/AngleMath.h"

#include <cmath>
#include <numbers>

namespace pellorin {

float normalizeAngle(const float& a) {
    const float fullTurn = static_cast<float>(2.0 * std::numbers::pi);
    // The comparison is strict, so exactly one full turn stays as it is, and so does 0. An angle
    // of 7.0 becomes about 0.717.
    if (a > fullTurn) {
        return static_cast<float>(static_cast<double>(a) - 2.0 * std::numbers::pi);
    }
    if (a < 0.0F) {
        return static_cast<float>(static_cast<double>(a) + 2.0 * std::numbers::pi);
    }
    return a;
}

float smallerOf(const float& a, const float& b) {
    return a > b ? b : a;
}

float largerOf(const float& a, const float& b) {
    return a > b ? a : b;
}

double wrappedAngle(double a) {
    const double turn = 2.0 * std::numbers::pi;
    // The remainder lies in [-pi, pi], so 4.0 becomes about -2.283. The lower end is the same
    // heading as pi and is moved there.
    double r = std::remainder(a, turn);
    if (r <= -std::numbers::pi) {
        r += turn;
    }
    return r;
}

} // namespace pellorin
