// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellorin::cli {

inline constexpr const char* outOptionName = "--out";

// Replaces the file at path by bytes atomically; an InputError when it
// cannot be written, and then no file, not even part of one, is left there.
void writeOutputFile(const std::string& path, std::string_view bytes);

// A UsageError when one of outputs is the same file as an input of args
// (its track file or its --settings file): the same device and inode, so
// that a symbolic or hard link to an input counts as the input. option and
// value are the option the outputs come from, for the message.
void refuseOutputsOnInputs(const std::string& option, const std::string& value,
                           const std::vector<std::string>& outputs, const ParsedArgs& args);

} // namespace pellorin::cli
