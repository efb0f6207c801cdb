// The day scan: every day of a span of months judged by the rule tests, scored from 100 downwards,
// and listed when it scores above the threshold.
#pragma once

#include "analysis/records.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::picking {

/// The year and the span of months, as the texts of 挑选结婚年, 挑选结婚月 and 挑选结婚月至.
struct ScanRange {
    std::string year;
    std::string firstMonth;
    std::string lastMonth;
};

/// The check box 选择框1 and the list 显示分数界线: a day is listed only when its score is strictly
/// above the limit (read as a number; a text that is no number counts as 0). A limit outside
/// [kLowestLimit, kHighestLimit] is bad input.
struct ScoreThreshold {
    bool enabled = true;
    std::string limit = "95";
};

/// The scan's inputs: the span, the couple of the analysis page (birth texts and the groom's parents'
/// animals; calendar kinds and names are not read) and the threshold.
struct ScanRequest {
    ScanRange range;
    analysis::BirthData groom;
    analysis::BirthData bride;
    ScoreThreshold threshold;
};

inline constexpr int kLowestLimit = 0;
inline constexpr int kHighestLimit = 100;

/// The message of a span whose first month comes after its last.
inline constexpr std::string_view kReversedSpan = "起始月份晚于结束月份，没有日子可挑选";
/// The note of a scan that lists no day.
inline constexpr std::string_view kNoDayAboveLimit = "所选范围内没有评分高于界线的日子。";

inline constexpr int kPickedDayColumnCount = 36;

/// Columns of the picked-day list 超级列表框2: titles and widths in pixels, in order.
struct PickedDayColumn {
    std::string_view title;
    int width;
};
extern const std::array<PickedDayColumn, kPickedDayColumnCount> kPickedDayColumns;

/// One row of the picked-day list: 0 the date ("3月5日"), 1 the score, 2-35 the verdicts.
struct PickedDayRow {
    std::array<std::string, kPickedDayColumnCount> cells;
    int score = 100;
    calendar::Date date; // the day of the row
};

/// What a scan leaves on the window. When `error` is not empty nothing else is set.
struct ScanResult {
    std::string error;
    std::string report;             // 八字编辑框1: the couple's pillars
    std::vector<PickedDayRow> rows; // 超级列表框2, in date order
    calendar::FourPillars groomPillars;
    calendar::FourPillars bridePillars;
    bool ok() const { return error.empty(); }
};

ScanResult DayScan(const ScanRequest& request);

} // namespace xichen::picking
