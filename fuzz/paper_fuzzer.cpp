// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings and track file on paper: the pages are worked out within the
// page limit, the PDF is one (header to end marker) and the SVG is
// well-formed XML with the plan's viewBox.
// The first byte picks the pages (sheet, full size, room tiles, screen
// colours, paper and orientation), the second the scale (0: fitted).
#include "FuzzGui.h"
#include "FuzzState.h"
#include "documents/PlanFiles.h"

#include <QXmlStreamReader>
#include <cstdint>

using namespace pellorin;

namespace {

// A PDF of many pages takes seconds; the page plan is checked for all.
constexpr long long mostPagesDrawn = 6;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto state = fuzz::startedState({reinterpret_cast<const char*>(data) + 2, size - 2});
    const std::uint8_t pick = data[0];
    PaperRequest request;
    request.sheet = (pick & 1U) != 0;
    request.fullSize = (pick & 2U) != 0;
    request.tileRoom = (pick & 4U) != 0;
    request.look.screenColours = (pick & 8U) != 0;
    request.title = "fuzz";
    if (data[1] != 0) {
        request.scale = data[1];
    }
    Paper paper;
    paper.size = (pick & 0x30U) == 0x10U ? PaperSize::A3
                 : (pick & 0x30U) == 0x20U ? PaperSize::Letter
                                           : PaperSize::A4;
    paper.landscape = (pick & 0x40U) != 0;
    const PagePlan pages = planPages(*state, request, printableArea(paper));
    fuzz::require(pages.pageCount() >= 1, "paper", "no page");
    if (pages.pageCount() <= mostPagesDrawn) {
        const QByteArray pdf = planPdf(*state, request, paper, pages);
        fuzz::require(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"), "paper",
                      "not a PDF");
    }
    const std::string svg = planSvg(*state, request.look, request.scale.value_or(1));
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    bool viewBox = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"svg") {
            viewBox = xml.attributes().hasAttribute(QStringLiteral("viewBox"));
        }
    }
    fuzz::require(!xml.hasError(), "paper", "the SVG is not well-formed");
    fuzz::require(viewBox, "paper", "the SVG has no viewBox");
    return 0;
}
