// The reading side of the golden reports: tests/golden/<module>/<case>/ holds a request.txt of
// "key=value" lines and the expected texts. A new case is a new folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace xichen::testing {

/// The folder of one module's golden cases.
inline std::filesystem::path goldenDir(const std::string& module) {
    return std::filesystem::path(XICHEN_SOURCE_DIR) / "tests" / "golden" / module;
}

/// A file's bytes, as they stand.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The "key=value" lines of a request file; lines starting with '#' and lines without '=' are skipped.
inline std::map<std::string, std::string> readFields(const std::filesystem::path& path) {
    std::map<std::string, std::string> fields;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        fields[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return fields;
}

/// The case folders below `dir`, sorted by name.
inline std::vector<std::string> caseNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace xichen::testing
