// Births on the command line beside a report: how an entered time is read (--clock-time, a birthplace or
// a longitude for true solar time), and what the tool says about it: the lines on true solar time before
// the report, the core's warnings after it under 注意：, and in --json "warnings" and "solarMoment".
#pragma once

#include "calendar/birth_moment.h"
#include "cli/command.h"
#include "cli/json.h"

#include <optional>

#include <string>
#include <vector>

namespace xichen::cli {

/// How a person's entered time is read: --clock-time for every birth, and `--PREFIXplace` or
/// `--PREFIXlongitude` ("place", "man-place", "groom-longitude" …) for true solar time.
inline calendar::BirthClock birthClock(Arguments& args, const std::string& prefix, bool clockTime) {
    calendar::BirthClock clock;
    clock.clockTime = clockTime;
    clock.place = args.value(prefix + "place").value_or("");
    clock.longitude = args.value(prefix + "longitude").value_or("");
    return clock;
}

/// The lines on true solar time, each followed by a blank line; empty when it is off.
inline std::string solarTimeLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n\n";
    return out;
}

/// The lines on true solar time of two resolved births, the groom's first; empty when it is off.
inline std::vector<std::string> solarLinesOf(const calendar::ResolvedBirth& groom,
                                             const calendar::ResolvedBirth& bride) {
    std::vector<std::string> lines;
    for (const calendar::ResolvedBirth* b : {&groom, &bride})
        if (!b->solarLine.empty())
            lines.push_back(b->solarLine);
    return lines;
}

/// A moment used with true solar time ("YYYY-MM-DD HH:MM:SS"), or null when it is off.
inline void solarMomentValue(JsonWriter& w, const std::optional<calendar::Moment>& moment) {
    if (moment)
        w.value(calendar::isoText(*moment));
    else
        w.null();
}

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
