// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"
#include "layout/Session.h"

#include <string>
#include <vector>

namespace pellorin {

// The name the guide's heading shows: the window caption's name, "new
// project" or the track file's name without its extension.
std::string guideProjectName(const Session& session);

// The lines of guide.html: the heading with the project name, the picture
// of the plan, then for every track with elements its heading ("Track 2")
// and one line per element in laying order, each followed by an arrow: the
// picture of a catalogue piece, or the code as text for any other code (the
// guide has no picture of it, and a code is no address to load). The
// project name and the codes are HTML-escaped.
std::vector<std::string> guideLines(const std::string& projectName, const Document& document,
                                    const PieceTable& catalogue);

// The lines as the file's text, each ended by CR LF.
std::string guideText(const std::vector<std::string>& lines);

// Text with &, <, > and " as character references.
std::string escapeHtml(const std::string& text);

} // namespace pellorin
