// What the tool says about births beside a report: the core's warnings, after the report under 注意：
// and in --json as the array "warnings".
#pragma once

#include "cli/json.h"

#include <string>
#include <vector>

namespace xichen::cli {

/// "注意：" and one warning a line, after a blank line; empty when there are none.
inline std::string warningLines(const std::vector<std::string>& warnings) {
    if (warnings.empty())
        return {};
    std::string out = "\n注意：\n";
    for (const std::string& warning : warnings)
        out += "  " + warning + "\n";
    return out;
}

/// The field "warnings": an array of sentences, empty when there are none.
inline void warningsField(JsonWriter& w, const std::vector<std::string>& warnings) {
    w.key("warnings").beginArray();
    for (const std::string& warning : warnings)
        w.value(warning);
    w.endArray();
}

} // namespace xichen::cli
