#include "cli/Cli.h"
#include "cli/QtSession.h"

#include <iostream>

int main(int argc, char** argv) {
    pellorin::cli::silenceQtMessages();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return pellorin::cli::runCli(args, std::cout, std::cerr);
}
