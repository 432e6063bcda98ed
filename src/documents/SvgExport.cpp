// SPDX-License-Identifier: GPL-3.0-or-later
// The plan alone as an SVG file, at its real size or at a scale.
#include "documents/ExportFormats.h"
#include "documents/PlanFiles.h"

namespace pellorin {
namespace {

// Describes SVG to the export code and passes the writing on to writePlanSvg; the class keeps no
// state, and makeSvgExport is how other files obtain it.
class SvgExport : public ExportFormat {
public:
    std::string_view name() const override { return "svg"; }
    std::string_view title() const override { return "SVG"; }
    std::string_view menuText() const override { return "S&VG..."; }
    std::string_view filter() const override { return "SVG files (*.svg)|*.svg"; }
    std::string_view extension() const override { return ".svg"; }
    // True for these three settings alone; a newly added ExportSetting is refused until it is
    // listed here.
    bool takes(ExportSetting setting) const override {
        return setting == ExportSetting::ShownTrack || setting == ExportSetting::Scale ||
               setting == ExportSetting::ScreenColours;
    }

    FileResult write(const State& state, const std::string& target,
                     const ExportOptions& options) const override {
        // Without a requested scale the plan is written at 1:1; a request of 20 gives 1:20.
        return writePlanSvg(target, state, options.request.look,
                            options.request.scale.value_or(1));
    }
};

} // namespace

std::unique_ptr<ExportFormat> makeSvgExport() {
    return std::make_unique<SvgExport>();
}

} // namespace pellorin
