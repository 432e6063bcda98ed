#include "drawing/TrackSystem.h"

namespace pellorin {

namespace {

std::optional<TrackSystem> systemOfLetter(std::string_view code) {
    if (code.starts_with('C')) {
        return TrackSystem::Scalextric;
    }
    if (code.starts_with('N')) {
        return TrackSystem::Ninco;
    }
    return std::nullopt;
}

} // namespace

bool leadsBackToScalextric(std::string_view code, std::string_view previousCode) {
    return code == converterCode && previousCode.starts_with('N');
}

std::optional<TrackSystem> systemAfter(std::string_view code, std::string_view previousCode) {
    if (leadsBackToScalextric(code, previousCode)) {
        return TrackSystem::Scalextric;
    }
    return systemOfLetter(code);
}

std::optional<TrackSystem> systemOfSelected(std::string_view code, std::string_view previousCode) {
    if (code == converterCode && previousCode.starts_with('C')) {
        return TrackSystem::Scalextric;
    }
    return systemOfLetter(code);
}

} // namespace pellorin
