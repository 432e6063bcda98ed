// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/SystemFile.h"

#include <string>

namespace pellorin {

// A definition as the text of a system file that reads back to the same
// system: every figure in the fewest digits that give it back exactly, with
// its status and source where they differ from the file's.
std::string systemFileText(const SystemDefinition& system);

} // namespace pellorin
