// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <cstddef>
#include <limits>
#include <string>

namespace pellorin {

// "not enough memory for a W x H picture".
std::string notEnoughMemoryFor(QSize size);

// Whether a picture of size, with room to encode it into a file, fits into
// memory now; the message above when it does not, empty when it does. Asked
// before anything is drawn: a picture that cannot be had shows otherwise only
// as an empty one, after the drawing and the font loading, whose own errors
// would come first. limitBytes caps what may be taken below what the system
// gives.
std::string pictureMemoryProblem(QSize size,
                                 std::size_t limitBytes = std::numeric_limits<std::size_t>::max());

} // namespace pellorin
