// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pellorin {

// Brings an angle back into 0 .. 2*PI by at most one turn; a value more than
// one turn away stays outside.
float normalizeAngle(const float& a);

// An angle wrapped into (-pi, pi]: how far one heading is turned from another.
double wrappedAngle(double a);

// On equal values both return their first argument.
float smallerOf(const float& a, const float& b);
float largerOf(const float& a, const float& b);

} // namespace pellorin
