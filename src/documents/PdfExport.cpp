// SPDX-License-Identifier: GPL-3.0-or-later
// The plan on paper as a PDF file: one page at a scale, the plan sheet, or
// tiles at full size.
#include "documents/ExportFormats.h"
#include "documents/PlanFiles.h"
#include "storage/FileAccess.h"

#include <algorithm>

namespace pellorin {
namespace {

// Turns a plan into a PDF file for the list of export formats. The strings and takes() tell the
// caller how to offer the format and which settings apply to it. write() plans the pages first,
// refuses a plan with too many of them, and hands the same page plan on to be painted and saved.
class PdfExport : public ExportFormat {
public:
    std::string_view name() const override { return "pdf"; }
    std::string_view title() const override { return "PDF"; }
    std::string_view menuText() const override { return "P&DF..."; }
    std::string_view filter() const override { return "PDF files (*.pdf)|*.pdf"; }
    std::string_view extension() const override { return ".pdf"; }
    bool takes(ExportSetting setting) const override {
        switch (setting) {
        case ExportSetting::ShownTrack:
        case ExportSetting::Scale:
        case ExportSetting::FullSize:
        case ExportSetting::Paper:
        case ExportSetting::Sheet:
        case ExportSetting::ScreenColours:
            return true;
        default:
            return false;
        }
    }

    FileResult write(const State& state, const std::string& target,
                     const ExportOptions& options) const override {
        const PagePlan pages = planPages(state, options.request, printableArea(options.paper));
        // The larger of the two limits counts, so pagesAgreed can raise the limit but never lower
        // it.
        if (pages.pageCount() > std::max<long long>(maxPaperPages, options.pagesAgreed)) {
            return FileResult::failure(couldNotSave(target, tooManyPagesMessage(pages.pageCount())));
        }
        // Passes the pages along instead of calling the overload that plans for itself: that one
        // would refuse more than maxPaperPages even when they were agreed to.
        return writePlanPdf(target, state, options.request, options.paper, pages);
    }
};

} // namespace

std::unique_ptr<ExportFormat> makePdfExport() {
    return std::make_unique<PdfExport>();
}

} // namespace pellorin
