// Writes the manual page xichentong(1) at build time from the hand-written page and the window's own
// help texts: xichentong_manual HAND_WRITTEN.1 OUT.1
#include "app/window_options.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: xichentong_manual HAND_WRITTEN.1 OUT.1\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream handWritten;
    handWritten << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary);
    out << xichen::app::windowManualPage(handWritten.str());
    out.close();
    if (!in || !out) {
        std::cerr << "xichentong_manual: cannot read " << argv[1] << " or write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
