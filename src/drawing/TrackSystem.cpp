/*
 * Decides which track system applies around a piece, from the piece's own catalogue row and the
 * code laid before it. The previous code matters only for a converter: converterLeadsBack tests it
 * for systemAfter, while systemOfSelected makes the opposite comparison itself. A result of
 * TrackSystem::None leaves here as an empty optional.
 */
#include "drawing/TrackSystem.h"

namespace pellorin {

namespace {

std::optional<TrackSystem> known(TrackSystem system) {
    if (system == TrackSystem::None) {
        return std::nullopt;
    }
    return system;
}

TrackSystem otherSystem(TrackSystem system) {
    // Anything but Ninco maps to Ninco, None included.
    return system == TrackSystem::Ninco ? TrackSystem::Scalextric : TrackSystem::Ninco;
}

} // namespace

bool converterLeadsBack(const PieceTable& catalogue, std::string_view code,
                        std::string_view previousCode) {
    const PieceRecord* row = catalogue.row(code);
    return row != nullptr && row->converter &&
           systemOfCode(catalogue, previousCode) == row->trackSystem();
}

std::optional<TrackSystem> systemAfter(const PieceTable& catalogue, std::string_view code,
                                       std::string_view previousCode) {
    const TrackSystem own = systemOfCode(catalogue, code);
    if (converterLeadsBack(catalogue, code, previousCode)) {
        return otherSystem(own);
    }
    return known(own);
}

std::optional<TrackSystem> systemOfSelected(const PieceTable& catalogue, std::string_view code,
                                            std::string_view previousCode) {
    const TrackSystem own = systemOfCode(catalogue, code);
    const PieceRecord* row = catalogue.row(code);
    if (row != nullptr && row->converter) {
        const TrackSystem before = systemOfCode(catalogue, previousCode);
        // With own as Ninco, a Scalextric code before it gives Scalextric, while Ninco or None
        // before it falls through to Ninco.
        if (before != TrackSystem::None && before != own) {
            return before;
        }
    }
    return known(own);
}

} // namespace pellorin
