#include "drawing/PieceRoutines.h"

#include <algorithm>
#include <array>

namespace pellorin {

namespace {

using Routine = PenState (*)(const PenState&, const PieceContext&, Surface&, std::int16_t);

struct RoutineEntry {
    std::string_view code;
    Routine routine;
};

// Sorted by code for the lookup.
constexpr std::array<RoutineEntry, 39> routines{{
    {"C151L", drawC151L},     {"C151R", drawC151R},     {"C152L", drawC152L},
    {"C152R", drawC152R},     {"C153L", drawC153L},     {"C153R", drawC153R},
    {"C154L", drawC154L},     {"C154R", drawC154R},     {"C156L", drawC156L},
    {"C156R", drawC156R},     {"C157", drawC157},       {"C158", drawC158},
    {"C159", drawC159},       {"C160", drawC160},       {"C164", drawC164},
    {"C187L", drawC187L},     {"C187R", drawC187R},     {"C248", drawC248},
    {"C277", drawC277},       {"C367", drawC367},       {"C8005", drawC8005},
    {"C8006", drawC8006},     {"C8007", drawC8007},     {"C8009", drawC8009},
    {"C8010L", drawC8010L},   {"C8010R", drawC8010R},   {"N10102", drawN10102},
    {"N10103", drawN10103},   {"N10104", drawN10104},   {"N10105L", drawn10105L},
    {"N10105R", drawN10105R}, {"N10106L", drawn10106L}, {"N10106R", drawN10106R},
    {"N10107L", drawn10107L}, {"N10107R", drawN10107R}, {"N10108L", drawn10108L},
    {"N10108R", drawN10108R}, {"N10110", drawN10110},   {"N10111", drawN10111},
}};

constexpr bool byCode(const RoutineEntry& a, const RoutineEntry& b) {
    return a.code < b.code;
}
static_assert(std::is_sorted(routines.begin(), routines.end(), byCode));

} // namespace

bool hasPieceRoutine(std::string_view code) {
    const auto it =
        std::lower_bound(routines.begin(), routines.end(), RoutineEntry{code, nullptr}, byCode);
    return it != routines.end() && it->code == code;
}

std::optional<PenState> drawPiece(const PenState& pen, const PieceContext& context,
                                  Surface& surface, std::string_view code, std::int16_t index) {
    const auto it =
        std::lower_bound(routines.begin(), routines.end(), RoutineEntry{code, nullptr}, byCode);
    if (it == routines.end() || it->code != code) {
        return std::nullopt;
    }
    return it->routine(pen, context, surface, index);
}

} // namespace pellorin
