// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"
#include "cli/QtSession.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past a file size limit (ulimit -f) a write fails with EFBIG and gets the
    // usual message, rather than the signal ending the program silently.
    std::signal(SIGXFSZ, SIG_IGN);
    pellorin::cli::silenceQtMessages();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return pellorin::cli::runCli(args, std::cout, std::cerr);
}
