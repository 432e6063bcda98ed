#pragma once

#include "catalogue/PieceTable.h"

#include <optional>
#include <string_view>

namespace pellorin {

// The converter joins the two systems. Laid after a piece of its own system
// it leads back out of it; anywhere else it leads into it.

// Whether `code`, laid after `previousCode` ("" for element 0), is a
// converter leading back out of its own system.
bool converterLeadsBack(const PieceTable& catalogue, std::string_view code,
                        std::string_view previousCode);

// The system a track continues in after `code`: the other system after a
// converter that leads back, else the code's own; nothing for a code of
// neither system.
std::optional<TrackSystem> systemAfter(const PieceTable& catalogue, std::string_view code,
                                       std::string_view previousCode);

// The system whose buttons belong with `code` selected: a converter entered
// from the other system counts as that system, else the code's own; nothing
// for a code of neither system.
std::optional<TrackSystem> systemOfSelected(const PieceTable& catalogue, std::string_view code,
                                            std::string_view previousCode);

} // namespace pellorin
