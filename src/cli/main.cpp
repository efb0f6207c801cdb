// xichen: the command-line face of the 喜辰通 core.
#include "cli/command.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    xichen::cli::Io io{std::cin, std::cout, std::cerr};
    const int code = xichen::cli::runXichen(args, io);
    std::cout.flush();
    return code;
}
