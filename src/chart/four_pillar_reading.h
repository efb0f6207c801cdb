// The four-pillar reading (`FourPillarReading`): the whole chart report of one birth, from the chart
// through element strength, luck pillars, wealth scale, relations and marriage note to the stars.
#pragma once

#include "calendar/birth.h"
#include "calendar/birth_moment.h"
#include "calendar/civil_time.h"
#include "chart/luck.h"

#include <optional>
#include <string>
#include <vector>

namespace xichen::chart {

/// What the four-pillar page holds when the reading runs: the birth as a typed record (its calendar, its
/// time to the second, its birthplace and whether the time is a summer clock's), read once by the front end.
struct FourPillarReadingRequest {
    calendar::Birth birth;     // the window's birth-date box and 时2, 分2, 秒1; the tool's --birth
    Sex sex = Sex::Male;       // 性别
    bool customUseful = false; // 自定义用神选择框 ticked
    std::string usefulText;    // the text of 定义用神 before the run
    calendar::Moment now;      // the current moment (the window passes the clock)
};

/// What the reading leaves on the page.
struct FourPillarReadingResult {
    /// Why no reading could be made (an impossible or out-of-range input); empty on success, and then
    /// the fields below hold the reading. On failure they are empty and the page is left alone.
    std::string error;
    std::string report;                // the text of 八字编辑框3, lines ending in "\r\n"
    std::optional<std::string> useful; // the new text of 定义用神; nullopt when the box is left unchanged
    calendar::Date boxDate;            // the day the birth-date box shows afterwards
    /// Where the pillars hang on minutes (the birth near a 节, an odd hour or 23:00), one sentence each.
    std::vector<std::string> warnings;
    /// With true solar time: which moment is used and why (a line to show before the report), and that moment.
    std::string solarLine;
    std::optional<calendar::Moment> solarMoment;
    bool summerTime = false; // read as standard time, the birth could be a clock time of the summer time
    /// The moment the pillars belong to (the summer clock time converted, true solar time applied) and
    /// its pillars: what the reading used.
    calendar::Moment used;
    calendar::FourPillars pillars;
    calendar::ResolvedBirth birth; // the birth as entered and as resolved, notes included

    bool ok() const { return error.empty(); }
};

FourPillarReadingResult FourPillarReading(const FourPillarReadingRequest& request);

} // namespace xichen::chart
