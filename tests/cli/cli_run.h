// Runs the xichen tool in-process, with string streams for its input and output.
#pragma once

#include "cli/command.h"

#include <sstream>
#include <string>
#include <vector>

namespace xichen::cli::testing {

struct RunResult {
    int code;
    std::string out;
    std::string err;
};

inline RunResult run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    Io io{in, out, err};
    const int code = runXichen(args, io);
    return {code, out.str(), err.str()};
}

} // namespace xichen::cli::testing
