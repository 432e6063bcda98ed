#include "catalogue/PieceTable.h"

#include "catalogue/Geometry.h"

namespace pellorin {
namespace {

enum class Lanes { Straight, CurveLeft, CurveRight };

struct PieceDefinition {
    std::int16_t system;
    const char* code;
    const char* shortName;
    const char* description;
    std::int16_t sizeClass;
    std::int16_t stockGroup;
    Lanes lanes;
    // Straight: the length. Curve: the family's edge radii, rail inset and sweep.
    float length;
    float innerRadius;
    float outerRadius;
    float inset;
    double sweep;
    bool changeOver;
};

std::array<PieceDefinition, 39> pieceDefinitions() {
    const Geometry& g = geo;
    const double pi = g.PI;
    const float std = g.standardStraightLength;
    auto straight = [](std::int16_t sys, const char* code, const char* sn, const char* d,
                       std::int16_t size, std::int16_t group, double length,
                       bool changeOver = false) {
        return PieceDefinition{
            sys,  code, sn,   d,   size,      group, Lanes::Straight, static_cast<float>(length),
            0.0F, 0.0F, 0.0F, 0.0, changeOver};
    };
    auto curve = [](std::int16_t sys, const char* code, const char* sn, const char* d,
                    std::int16_t size, std::int16_t group, Lanes hand, float ri, float ro,
                    float inset, double sweep) {
        return PieceDefinition{sys,  code, sn, d,     size,  group, hand,
                               0.0F, ri,   ro, inset, sweep, false};
    };
    const Lanes L = Lanes::CurveLeft;
    const Lanes R = Lanes::CurveRight;
    const float sRi = g.standardCurveInnerRadius, sRo = g.standardCurveOuterRadius;
    const float iRi = g.innerCurveInnerRadius, iRo = g.innerCurveOuterRadius;
    const float oRi = g.outerCurveInnerRadius, oRo = g.outerCurveOuterRadius;
    const float bRi = g.bankedCurveInnerRadius, bRo = g.bankedCurveOuterRadius;
    const float I = g.railInset, nI = g.nincoRailInset;
    return {{
        curve(1, "C151L", "std left crv", "standard curve 45°", 0, 0, L, sRi, sRo, I, pi / 4),
        curve(1, "C151R", "std rght crv", "standard curve 45°", 0, 0, R, sRi, sRo, I, pi / 4),
        curve(1, "C152L", "1/2 inner left crv", "inner curve 45°", 2, 2, L, iRi, iRo, I, pi / 4),
        curve(1, "C152R", "1/2 inner rght crv", "inner curve 45°", 2, 2, R, iRi, iRo, I, pi / 4),
        curve(1, "C153L", "outer left crv", "outer curve 22.5°", 4, 4, L, oRi, oRo, I, pi / 8),
        curve(1, "C153R", "outer rght crv", "outer curve 22.5°", 4, 4, R, oRi, oRo, I, pi / 8),
        curve(1, "C154L", "1/2 std left crv", "standard curve 22.5°", 6, 6, L, sRi, sRo, I, pi / 8),
        curve(1, "C154R", "1/2 std rght crv", "standard curve 22.5°", 6, 6, R, sRi, sRo, I, pi / 8),
        curve(1, "C156L", "inner left crv", "inner curve 90°", 8, 8, L, iRi, iRo, I, pi / 2),
        curve(1, "C156R", "inner rght crv", "inner curve 90°", 8, 8, R, iRi, iRo, I, pi / 2),
        straight(1, "C157", "short strght", "short straight", 10, 10, g.shortStraightLength),
        straight(1, "C158", "1/4 strght", "quarter straight", 11, 11, g.quarterStraightLength),
        straight(1, "C159", "1/2 strght", "half straight", 12, 12, g.halfStraightLength),
        straight(1, "C160", "std strght", "standard straight", 13, 13, std),
        curve(1, "C187L", "banked left crv", "banked curve 60°", 14, 14, L, bRi, bRo, I, pi / 3),
        curve(1, "C187R", "banked rght crv", "banked curve 60°", 14, 14, R, bRi, bRo, I, pi / 3),
        straight(2, "N10102", "std strght", "Ninco std straight", 16, 16,
                 g.nincoStandardStraightLength),
        straight(2, "N10103", "1/2 strght", "Ninco half straight", 17, 17,
                 g.nincoHalfStraightLength),
        straight(2, "N10104", "1/4 strght", "Ninco quarter strt", 18, 18,
                 g.nincoQuarterStraightLength),
        curve(2, "N10105L", "std left crv", "Ninco std curve", 19, 19, L,
              g.nincoStandardCurveInnerRadius, g.nincoStandardCurveOuterRadius, nI, pi / 4),
        curve(2, "N10105R", "std rght crv", "Ninco std curve", 19, 19, R,
              g.nincoStandardCurveInnerRadius, g.nincoStandardCurveOuterRadius, nI, pi / 4),
        curve(2, "N10106L", "inner left crv", "Ninco inner curve", 21, 21, L,
              g.nincoInnerCurveInnerRadius, g.nincoInnerCurveOuterRadius, nI, pi / 4),
        curve(2, "N10106R", "inner rght crv", "Ninco inner curve", 21, 21, R,
              g.nincoInnerCurveInnerRadius, g.nincoInnerCurveOuterRadius, nI, pi / 4),
        curve(2, "N10107L", "outer left crv", "Ninco outer curve", 23, 23, L,
              g.nincoOuterCurveInnerRadius, g.nincoOuterCurveOuterRadius, nI, pi / 8),
        curve(2, "N10107R", "outer rght crv", "Ninco outer curve", 23, 23, R,
              g.nincoOuterCurveInnerRadius, g.nincoOuterCurveOuterRadius, nI, pi / 8),
        curve(2, "N10108L", "outmost left crv", "Ninco outmost curve", 25, 25, L,
              g.nincoOutmostCurveInnerRadius, g.nincoOutmostCurveOuterRadius, nI, pi / 8),
        curve(2, "N10108R", "outmost rght crv", "Ninco outmost curve", 25, 25, R,
              g.nincoOutmostCurveInnerRadius, g.nincoOutmostCurveOuterRadius, nI, pi / 8),
        straight(2, "N10110", "conversion", "Pellorin/Ninco convert", 27, 27,
                 g.nincoHalfStraightLength),
        straight(1, "C164", "rough terrain", "rough terrain", 13, 28, std),
        straight(1, "C248", "hump back bridge", "hump back bridge", 13, 29, std),
        straight(1, "C8005", "skid chicane", "skid chicane", 13, 30, double{std} + 1.0),
        straight(1, "C8006", "change over section", "change over track", 13, 31, double{std} + 2.0,
                 true),
        straight(1, "C8007", "std chicane", "standard chicane", 13, 32, double{std} + 0.5),
        straight(1, "C8009", "std chicane ext", "chicane extension", 13, 33, std),
        straight(1, "C277", "lap counter", "lap counter", 12, 34, g.halfStraightLength),
        straight(1, "C367", "rev start section", "rev start section", 12, 35, g.halfStraightLength),
        curve(1, "C8010L", "chicane ext left crv", "curved chicane ext.", 0, 36, L, sRi, sRo, 6.5F,
              pi / 4),
        curve(1, "C8010R", "chicane ext rght crv", "curved chicane ext.", 0, 36, R, sRi, sRo, 6.5F,
              pi / 4),
        straight(2, "N10111", "change over section", "Ninco change-over", 16, 38,
                 double{g.nincoStandardStraightLength} + 2.5, true),
    }};
}

} // namespace

int PieceTable::find(std::string_view code) const {
    if (code.empty()) {
        return -1;
    }
    for (int i = 0; i < pieceCount; ++i) {
        // Most codes differ in their length or their last character (the
        // hand of a curve): both are cheaper to compare than the whole code.
        const std::string& c = entry(i).code;
        if (c.size() == code.size() && c.back() == code.back() && c == code) {
            return i;
        }
    }
    return -1;
}

void buildPieceTable(PieceTable& table) {
    const auto definitions = pieceDefinitions();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const PieceDefinition& s = definitions[i];
        PieceRecord& r = table.pieceTable[i];
        r.system = s.system;
        r.code = s.code;
        r.shortName = s.shortName;
        r.description = s.description;
        r.sizeClass = s.sizeClass;
        r.stockGroup = s.stockGroup;
        r.changeOver = s.changeOver;
        if (s.lanes == Lanes::Straight) {
            r.laneLength1 = s.length;
            r.laneLength2 = s.length;
            continue;
        }
        const auto inner = static_cast<float>((double{s.innerRadius} + s.inset) * s.sweep);
        const auto outer = static_cast<float>((double{s.outerRadius} - s.inset) * s.sweep);
        // A left-hand curve has its inner lane on its left.
        r.laneLength1 = s.lanes == Lanes::CurveLeft ? inner : outer;
        r.laneLength2 = s.lanes == Lanes::CurveLeft ? outer : inner;
    }
    table.pieceCount = static_cast<std::int16_t>(definitions.size());
    std::int16_t heads = 0;
    for (int i = 0; i < table.pieceCount; ++i) {
        heads = static_cast<std::int16_t>(heads + (table.isGroupHead(i) ? 1 : 0));
    }
    table.stockGroupCount = heads;
}

std::string stockGroupName(std::string_view code) {
    if (!code.empty() && (code.back() == 'L' || code.back() == 'R')) {
        code.remove_suffix(1);
    }
    return std::string(code);
}

std::string buttonCaption(std::string_view code) {
    std::string caption = stockGroupName(code);
    if (!caption.empty() && caption.front() == 'N') {
        caption.erase(0, 1);
    }
    return caption;
}

} // namespace pellorin
