// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pellorin::cli {

inline constexpr int exitSuccess = 0;
inline constexpr int exitBadInput = 1;
inline constexpr int exitBadCommandLine = 2;
inline constexpr int exitWarnings = 3; // check found something to warn about

// Runs the tool on its arguments (without the program name): the
// subcommand's output goes to out, warnings and errors to err, one line
// each. Returns the exit status.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The tool's own help.
std::string toolHelp();

// text as one line: tabs and line ends become spaces, trailing spaces go,
// and other control characters are escaped (escapedControls).
std::string oneLine(std::string text);

} // namespace pellorin::cli
