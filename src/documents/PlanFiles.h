// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/PlanPages.h"
#include "storage/FileResult.h"

#include <QByteArray>
#include <string>

namespace pellorin {

// The PDF of the plan on paper of that size: the pages of planPages,
// fonts embedded. Empty when it cannot be made.
QByteArray planPdf(const State& state, const PaperRequest& request, const Paper& paper,
                   const PagePlan& pages);

// The plan alone as SVG at 1:N (1:1 without a scale): the viewBox in plan
// centimetres, width and height in centimetres on paper.
std::string planSvg(const State& state, const PaperLook& look, int scale);

// Both written as writeFileAtomically writes. A PDF of more pages than
// maxPaperPages is refused with tooManyPagesMessage before anything is drawn.
FileResult writePlanPdf(const std::string& path, const State& state, const PaperRequest& request,
                        const Paper& paper);
// The PDF of pages already planned (and agreed to, however many); running
// out of memory is a failure naming the file like any other.
FileResult writePlanPdf(const std::string& path, const State& state, const PaperRequest& request,
                        const Paper& paper, const PagePlan& pages);
FileResult writePlanSvg(const std::string& path, const State& state, const PaperLook& look,
                        int scale);

} // namespace pellorin
