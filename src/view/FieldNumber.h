#pragma once

#include <optional>
#include <string_view>

namespace pellorin {

// The number a dialog's text box holds: the whole text, spaces and tabs
// around it aside, must be a decimal number ("12", "-12.7", ".5", "1E+3").
// Nothing for empty text, letters, trailing rubbish or a number beyond the
// range of a double ("1e400").
std::optional<double> fieldNumber(std::string_view text);

} // namespace pellorin
