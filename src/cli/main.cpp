// xichen: the command-line face of the 喜辰通 core.
#include "cli/command.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A reader that goes away (`xichen … | head -1`) is output that could not be written: the write fails
    // with EPIPE and the run ends with exit 1 and one error line, instead of dying by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    xichen::cli::Io io{std::cin, std::cout, std::cerr};
    const int code = xichen::cli::runXichen(args, io);
    std::cout.flush();
    return code;
}
