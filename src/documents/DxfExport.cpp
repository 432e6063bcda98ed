// SPDX-License-Identifier: GPL-3.0-or-later
// The plan as a DXF drawing, for CAD and cutting programs.
#include "documents/ExportFormats.h"
#include "exchange/DxfDrawing.h"
#include "storage/FileAccess.h"

namespace pellorin {
namespace {

// Passes the whole drawing, made from the state, to one atomic file write, behind the interface
// that menus and command lines use.
class DxfExport : public ExportFormat {
public:
    std::string_view name() const override { return "dxf"; }
    std::string_view title() const override { return "DXF"; }
    std::string_view menuText() const override { return "D&XF..."; }
    std::string_view filter() const override { return "DXF drawings (*.dxf)|*.dxf"; }
    std::string_view extension() const override { return ".dxf"; }
    // No setting changes the drawing, which is why write ignores its options too.
    bool takes(ExportSetting /*setting*/) const override { return false; }

    FileResult write(const State& state, const std::string& target,
                     const ExportOptions& /*options*/) const override {
        return writeFileAtomically(target, dxfDrawing(state));
    }
};

} // namespace

// The class is local to this file, so callers get one only through this factory.
std::unique_ptr<ExportFormat> makeDxfExport() {
    return std::make_unique<DxfExport>();
}

} // namespace pellorin
