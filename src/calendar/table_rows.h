// The tab-separated tables compiled into the calendar (ΔT, holidays, summer times, places): one reader of
// their lines.
#pragma once

#include <string_view>
#include <vector>

namespace xichen::calendar {

/// The lines of a table's text that are neither empty nor comments ("#"), each without its "\r" and split
/// at its tabs.
inline std::vector<std::vector<std::string_view>> tableRows(std::string_view text) {
    std::vector<std::vector<std::string_view>> rows;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string_view> fields;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

} // namespace xichen::calendar
