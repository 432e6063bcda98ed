// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "documents/ExportFormat.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pellorin {

// Every export format, in the order the Export menu lists them.
const std::vector<const ExportFormat*>& exportFormats();

// The format of that name (in any case), or null.
const ExportFormat* exportFormatNamed(std::string_view name);

// The format whose extension the path ends in (in any case), or null.
const ExportFormat* exportFormatOf(const std::string& path);

// The formats that take a setting.
std::vector<const ExportFormat*> formatsTaking(ExportSetting setting);

// "bmp, png, gif, pdf, svg, xtc or dxf"; ".bmp, .png ..." with extensions.
std::string formatNamesText(const std::vector<const ExportFormat*>& formats);
std::string extensionsText(const std::vector<const ExportFormat*>& formats);

// Each format's own file makes it.
std::vector<std::unique_ptr<ExportFormat>> makePictureExports();
std::unique_ptr<ExportFormat> makePdfExport();
std::unique_ptr<ExportFormat> makeSvgExport();
std::unique_ptr<ExportFormat> makeXtcExport();
std::unique_ptr<ExportFormat> makeDxfExport();

} // namespace pellorin
