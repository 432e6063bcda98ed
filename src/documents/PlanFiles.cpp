// SPDX-License-Identifier: GPL-3.0-or-later
#include "documents/PlanFiles.h"

#include "drawing/vector/SvgSurface.h"
#include "storage/FileAccess.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <new>

namespace pellorin {
namespace {

// Fine enough that rounding to device units stays far below 0.1 mm.
constexpr int pdfResolution = 1200;

// A4 is also the answer for a value outside the enum, since it stands after the switch.
QPageSize::PageSizeId pageSizeId(PaperSize size) {
    switch (size) {
    case PaperSize::A3:
        return QPageSize::A3;
    case PaperSize::Letter:
        return QPageSize::Letter;
    case PaperSize::A4:
        break;
    }
    return QPageSize::A4;
}

} // namespace

// The pages must have been planned for the same paper as is passed here, because the page layout
// is built from that paper while the pages are taken as they come.
QByteArray planPdf(const State& state, const PaperRequest& request, const Paper& paper,
                   const PagePlan& pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in an inner scope, so it is finished and gone before the bytes are
        // returned.
        QPdfWriter writer(&buffer);
        // Set before painting starts, because the page painter derives its units per millimetre
        // from it: 1200 / 25.4 is about 47.2.
        writer.setResolution(pdfResolution);
        writer.setCreator(QStringLiteral("Pellorin"));
        writer.setTitle(QString::fromStdString(request.title));
        const QPageLayout layout(QPageSize(pageSizeId(paper.size)),
                                 paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                                 QPageLayout::Millimeter);
        writer.setPageLayout(layout);
        if (!paintPages(writer, state, request, pages)) {
            // Drops whatever was written so far, so an empty result always means failure;
            // writePlanPdf() tests for that.
            return {};
        }
    }
    return bytes;
}

std::string planSvg(const State& state, const PaperLook& look, int scale) {
    SvgSurface surface(mmPerCm(scale));
    // The window is the paper box around the whole layout, so the size of the drawing follows from
    // the plan and the scale, not from a sheet of paper.
    drawPlanOnPaper(state, look, surface, paperPlanBox(layoutBounds(state.catalogue, state.document)));
    return surface.document();
}

FileResult writePlanPdf(const std::string& path, const State& state, const PaperRequest& request,
                        const Paper& paper) {
    const PagePlan pages = planPages(state, request, printableArea(paper));
    // Checked on the page plan alone, before the costly painting.
    if (pages.pageCount() > maxPaperPages) {
        return FileResult::failure(couldNotSave(path, tooManyPagesMessage(pages.pageCount())));
    }
    return writePlanPdf(path, state, request, paper, pages);
}

FileResult writePlanPdf(const std::string& path, const State& state, const PaperRequest& request,
                        const Paper& paper, const PagePlan& pages) {
    QByteArray pdf;
    try {
        // paintPages() passes bad_alloc on, so memory that runs out while painting is caught here
        // too. Nothing has been written to the path at that point.
        pdf = planPdf(state, request, paper, pages);
    } catch (const std::bad_alloc&) {
        return FileResult::failure(couldNotSave(path, "not enough memory for the PDF"));
    }
    if (pdf.isEmpty()) {
        return FileResult::failure(couldNotSave(path, "the PDF could not be made"));
    }
    // The view points into pdf, which stays alive until the write has returned.
    return writeFileAtomically(
        path, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

FileResult writePlanSvg(const std::string& path, const State& state, const PaperLook& look,
                        int scale) {
    return writeFileAtomically(path, planSvg(state, look, scale));
}

} // namespace pellorin
