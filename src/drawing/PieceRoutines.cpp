#include "drawing/PieceRoutines.h"

#include <algorithm>
#include <array>

namespace pellorin {

namespace {

using Routine = void (*)(State&, Surface&, std::int16_t, int);

struct RoutineEntry {
    std::string_view code;
    Routine routine;
};

template <void (*F)(State&, Surface&, std::int16_t)>
void withoutTrack(State& s, Surface& f, std::int16_t i, int) {
    F(s, f, i);
}

// Sorted by code for the lookup.
constexpr std::array<RoutineEntry, 39> routines{{
    {"C151L", withoutTrack<drawC151L>},
    {"C151R", withoutTrack<drawC151R>},
    {"C152L", withoutTrack<drawC152L>},
    {"C152R", withoutTrack<drawC152R>},
    {"C153L", withoutTrack<drawC153L>},
    {"C153R", withoutTrack<drawC153R>},
    {"C154L", withoutTrack<drawC154L>},
    {"C154R", withoutTrack<drawC154R>},
    {"C156L", withoutTrack<drawC156L>},
    {"C156R", withoutTrack<drawC156R>},
    {"C157", withoutTrack<drawC157>},
    {"C158", withoutTrack<drawC158>},
    {"C159", withoutTrack<drawC159>},
    {"C160", withoutTrack<drawC160>},
    {"C164", withoutTrack<drawC164>},
    {"C187L", withoutTrack<drawC187L>},
    {"C187R", withoutTrack<drawC187R>},
    {"C248", withoutTrack<drawC248>},
    {"C277", withoutTrack<drawC277>},
    {"C367", withoutTrack<drawC367>},
    {"C8005", withoutTrack<drawC8005>},
    {"C8006", withoutTrack<drawC8006>},
    {"C8007", drawC8007},
    {"C8009", withoutTrack<drawC8009>},
    {"C8010L", withoutTrack<drawC8010L>},
    {"C8010R", withoutTrack<drawC8010R>},
    {"N10102", withoutTrack<drawN10102>},
    {"N10103", withoutTrack<drawN10103>},
    {"N10104", withoutTrack<drawN10104>},
    {"N10105L", withoutTrack<drawn10105L>},
    {"N10105R", withoutTrack<drawN10105R>},
    {"N10106L", withoutTrack<drawn10106L>},
    {"N10106R", withoutTrack<drawN10106R>},
    {"N10107L", withoutTrack<drawn10107L>},
    {"N10107R", withoutTrack<drawN10107R>},
    {"N10108L", withoutTrack<drawn10108L>},
    {"N10108R", withoutTrack<drawN10108R>},
    {"N10110", drawN10110},
    {"N10111", withoutTrack<drawN10111>},
}};

constexpr bool byCode(const RoutineEntry& a, const RoutineEntry& b) {
    return a.code < b.code;
}
static_assert(std::is_sorted(routines.begin(), routines.end(), byCode));

} // namespace

bool drawPiece(State& state, Surface& surface, std::string_view code, std::int16_t index,
               int track) {
    const auto it =
        std::lower_bound(routines.begin(), routines.end(), RoutineEntry{code, nullptr}, byCode);
    if (it == routines.end() || it->code != code) {
        return false;
    }
    it->routine(state, surface, index, track);
    return true;
}

} // namespace pellorin
