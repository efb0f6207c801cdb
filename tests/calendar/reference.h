// Readers of the calendar reference tables in tests/data/calendar (tab-separated, '#' comments, one
// header row).
#pragma once

#include "calendar/civil_time.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace xichen::calendar::testing {

/// The rows of a table; throws when the table cannot be read, so that a missing table fails the test.
inline std::vector<std::vector<std::string>> readTable(const std::string& name) {
    const std::string path = std::string(XICHEN_TEST_DATA_DIR) + "/calendar/" + name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t'))
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

/// "YYYY-MM-DDTHH:MM:SS.mmm" as fractional local seconds since 1970-01-01.
inline double instantSeconds(const std::string& text) {
    Moment m;
    double seconds = 0;
    std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &m.year, &m.month, &m.day, &m.hour, &m.minute, &seconds);
    m.second = 0;
    return static_cast<double>(secondsOf(m)) + seconds;
}

} // namespace xichen::calendar::testing
