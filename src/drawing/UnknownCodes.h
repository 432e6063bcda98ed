// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue/PieceTable.h"
#include "layout/Document.h"

#include <string>
#include <vector>

namespace pellorin {

// An element whose code no piece routine knows: the file keeps it, the
// drawing passes over it.
struct UnknownCode {
    int track = 0;   // 0..2
    int element = 0; // the element's number, as the list and the plan show it
    std::string code;
};

std::vector<UnknownCode> unknownCodes(const PieceTable& catalogue, const Document& document);

// A code as the window names it: at most 40 bytes, cut between UTF-8
// characters, then "..."; every catalogue code is shown whole. Laying out
// the text of a code of megabytes in a list or a message box would keep
// the window from answering for seconds.
std::string shownCode(const std::string& code);

// "oval.trk: 1 piece code not in any installed track system, kept but not drawn: C9999X (track 1,
// element 6)." with the first five such elements listed, each code cut to
// 40 bytes and "...", then how many more; empty when there is none.
std::string unknownCodesMessage(const std::string& fileName,
                                const std::vector<UnknownCode>& unknown);

} // namespace pellorin
