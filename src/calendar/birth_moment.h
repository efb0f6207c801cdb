// Births as people record them: where a birth moment's pillars hang on minutes (a 节, an odd hour,
// 23:00), and the clock the moment was read from.
#pragma once

#include "calendar/civil_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace xichen::calendar {

/// How close to a pillar's edge a birth must be for a warning.
inline constexpr LocalSeconds kTermMargin = 2 * 3600; // a 节 instant: the month pillar (and at 立春 the year)
inline constexpr LocalSeconds kHourMargin = 10 * 60;  // an odd hour (the hour pillar; at 23:00 the day too)

/// One sentence for each edge the birth lies within the margin of (edge included), saying what the
/// pillars would be on the other side: "出生时刻距小暑 14:56:12 仅 59 分钟：若实际出生晚于该时刻，月柱为丁未
/// 而非丙午。". `who` begins each sentence ("新郎", or empty). None outside the calendar's range.
std::vector<std::string> BoundaryWarnings(const Moment& birth, std::string_view who = {});

} // namespace xichen::calendar
