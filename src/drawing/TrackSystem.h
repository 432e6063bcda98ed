#pragma once

#include "catalogue/PieceRecord.h"

#include <optional>
#include <string_view>

namespace pellorin {

// The conversion piece joins the two systems. Laid after a piece whose code
// starts "N" it runs from Ninco back to Scalextric; anywhere else it runs from
// Scalextric to Ninco. Its code starts "N" either way.
inline constexpr std::string_view converterCode = "N10110";

// Whether `code`, laid after `previousCode` ("" for element 0), is the
// converter leading from Ninco back to Scalextric.
bool leadsBackToScalextric(std::string_view code, std::string_view previousCode);

// The system a track continues in after `code`: Scalextric after a
// converter that leads back, else by the code's first letter; nothing for a
// code of neither system.
std::optional<TrackSystem> systemAfter(std::string_view code, std::string_view previousCode);

// The system whose buttons belong with `code` selected: a converter entered
// from a Scalextric piece counts as Scalextric, else the code's first
// letter decides; nothing for a code of neither system.
std::optional<TrackSystem> systemOfSelected(std::string_view code, std::string_view previousCode);

} // namespace pellorin
