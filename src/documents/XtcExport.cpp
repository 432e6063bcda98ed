// SPDX-License-Identifier: GPL-3.0-or-later
// The plan as an XTrackCAD layout, for model railway planners.
#include "documents/ExportFormats.h"
#include "exchange/XtcLayout.h"
#include "storage/FileAccess.h"

namespace pellorin {
namespace {

// Offers the layout as an XTrackCAD file: fixed strings describe the format to the user, and write
// turns the state into the file's contents. It holds no data of its own, and callers reach it as
// an ExportFormat through makeXtcExport.
class XtcExport : public ExportFormat {
public:
    std::string_view name() const override { return "xtc"; }
    std::string_view title() const override { return "XTrackCAD layout"; }
    std::string_view menuText() const override { return "&XTrackCAD Layout..."; }
    std::string_view filter() const override { return "XTrackCAD layouts (*.xtc)|*.xtc"; }
    std::string_view extension() const override { return ".xtc"; }
    // Every setting is refused, which is why write can leave its options unread.
    bool takes(ExportSetting /*setting*/) const override { return false; }

    FileResult write(const State& state, const std::string& target,
                     const ExportOptions& /*options*/) const override {
        // The whole text exists before the write begins.
        return writeFileAtomically(target, xtcLayout(state));
    }
};

} // namespace

std::unique_ptr<ExportFormat> makeXtcExport() {
    return std::make_unique<XtcExport>();
}

} // namespace pellorin
