#include "catalogue/AngleMath.h"

#include "catalogue/Geometry.h"

namespace pellorin {

float normalizeAngle(const float& a) {
    const float fullTurn = static_cast<float>(2.0 * geo.PI);
    if (a > fullTurn) {
        return static_cast<float>(static_cast<double>(a) - 2.0 * geo.PI);
    }
    if (a < 0.0F) {
        return static_cast<float>(static_cast<double>(a) + 2.0 * geo.PI);
    }
    return a;
}

float smallerOf(const float& a, const float& b) {
    return a > b ? b : a;
}

float largerOf(const float& a, const float& b) {
    return a > b ? a : b;
}

} // namespace pellorin
