// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"
#include "documents/ExportFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace pellorin::cli {

inline constexpr int nominalPictureSize = 337; // the main window's picture
inline constexpr int maxPictureSize = 4096;

// The options of the formats' settings, each with the setting it belongs
// to, as export offers them.
struct SettingOption {
    ExportSetting setting;
    OptionSyntax syntax;
};
std::vector<SettingOption> settingOptions();

// The setting an option of settingOptions() or drawOptionSpecs() belongs
// to, or nothing for another option.
std::optional<ExportSetting> settingOf(std::string_view option);

// The options given, checked and read: picture size, PNG compression,
// overlap marks, scale, full size and the room's tiles, paper, sheet and
// colours; the PDF's title from trackFile's name and today's date. A
// malformed value is a UsageError.
ExportOptions exportOptions(const ParsedArgs& args, const std::string& trackFile);

// What render and export share once the format is chosen: the options read
// before anything is loaded, the track file named first loaded as the window
// loads it, and the plan written through format to out. A failed write is
// an InputError with the writer's message.
void writeLayout(const ParsedArgs& args, const ExportFormat& format, const std::string& out,
                 CommandOutput& output);

} // namespace pellorin::cli
