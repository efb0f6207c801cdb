// Writes the manual page xichen(1) at build time from the hand-written page and the tool's own help texts:
// xichen_manual HAND_WRITTEN.1 OUT.1
#include "cli/command.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xichen_manual HAND_WRITTEN.1 OUT.1\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream handWritten;
    handWritten << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary);
    out << xichen::cli::manualPage(handWritten.str());
    out.close();
    if (!in || !out) {
        std::cerr << "xichen_manual: cannot read " << argv[1] << " or write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
