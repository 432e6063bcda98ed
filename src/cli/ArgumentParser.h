// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Command.h"

#include <string>
#include <vector>

namespace pellorin::cli {

// Options are "--name VALUE" or "--name=VALUE"; a switch takes no value. They
// may come before, between or after the positional arguments; after "--"
// everything is positional. "--help" anywhere asks for the help and nothing
// else is checked. Throws UsageError.
ParsedArgs parseArguments(const CommandSyntax& syntax, const std::vector<std::string>& args);

// The number an option gives, fallback without it. Whatever the option,
// anything but a number in the range is refused in one form of words:
// "--max-pieces takes a number from 1 to 6, not 7". A whole number is
// decimal digits, with a "-" before them for a negative one.
int wholeOption(const ParsedArgs& args, std::string_view name, int fallback, int least, int most);
double numberOption(const ParsedArgs& args, std::string_view name, double fallback, double least,
                    double most);

// "usage: pellorin-cli render TRACKFILE --out FILE [--settings FILE] ...",
// wrapped at 78 columns, each line ended.
std::string usageLines(const CommandSyntax& syntax);

// The whole help of a subcommand.
std::string commandHelp(const CommandSyntax& syntax);

// Options laid out as a two-column list, each line indented by two spaces.
std::string optionList(const std::vector<OptionSyntax>& options);

// Wraps text at the given width; blank lines separate paragraphs, and lines
// that start with a space are kept as they are.
std::string wrapText(const std::string& text, std::size_t width = 78);

} // namespace pellorin::cli
