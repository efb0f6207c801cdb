// Saves the settings file over and over until it is killed, turning it from the bytes of one file into
// those of another and back, and writes one byte to its standard output as each save starts writing.
//
//   save_loop SETTINGS JOURNAL-FOLDER FIRST SECOND
#include "app/settings_store.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string contents(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: save_loop SETTINGS JOURNAL-FOLDER FIRST SECOND\n");
        return 2;
    }
    const std::string first = contents(argv[3]);
    const std::string second = contents(argv[4]);
    for (;;) {
        const std::string problem = xichen::app::writeSettingsFile(argv[1], argv[2], [&](std::string_view bytes) {
            const std::string& next = bytes == first ? second : first;
            const char started = 's';
            if (::write(STDOUT_FILENO, &started, 1) != 1)
                ::_exit(3);
            return next;
        });
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
    }
}
