// The detailed and the quick wedding-date analysis: from the couple and the wedding date as typed records
// to everything the window shows afterwards.
#pragma once

#include "analysis/records.h"
#include "calendar/civil_time.h"

#include <optional>
#include <string>
#include <vector>

namespace xichen::analysis {

/// Columns of the findings table 超级列表框1: titles and widths in pixels, in order.
struct FindingsColumn {
    std::string_view title;
    int width;
};
inline constexpr FindingsColumn kFindingsColumns[] = {
    {"分析项目", 199}, {"分析结果", 169},       {"影响力系数", 99},
    {"结果吉凶", 70},  {"是否有破解方法", 129}, {"名词解释", 380},
};

/// A column of the findings table whose width the analysis sets (column index from 0).
struct ColumnWidth {
    int column;
    int width;
};

/// What an analysis leaves on the window. When `error` is not empty the date could not be placed and
/// nothing else is set: no report, no rows, no labels.
struct AnalysisResult {
    std::string error;

    std::string header;                 // 透明标签3
    std::string report;                 // 八字编辑框1, "\r\n" line ends
    std::vector<RuleFinding> findings;  // rows of 超级列表框1, in catalogue order
    std::string advice;                 // 透明标签14
    std::optional<std::string> advice2; // 透明标签19 (quick analysis only; made visible)

    calendar::Date weddingBoxDate;              // what 农历日期框1 is left showing
    std::optional<calendar::Date> birthBoxDate; // what 农历日期框2 is left showing (quick analysis only)
    /// "分析结果" and "是否有破解方法" are narrowed to one pixel after the rows are written.
    std::vector<ColumnWidth> columnWidths;

    calendar::Date weddingDay;          // the analysed day, Gregorian
    calendar::FourPillars groomPillars; // the pillars the report names
    calendar::FourPillars bridePillars;
    calendar::FourPillars weddingPillars;
    /// Where the groom's or the bride's pillars hang on minutes, one sentence each ("新郎出生时刻距…").
    std::vector<std::string> warnings;
    /// With true solar time: which moment is used and why, one line a birth, to show before the report;
    /// and the moments used.
    std::vector<std::string> solarLines;
    std::optional<calendar::Moment> groomSolarMoment, brideSolarMoment;
    bool summerTime = false; // a birth read as standard time could be a clock time of the summer time

    /// What was used: both births resolved (as entered, the moments and the pillars, the notes) and the
    /// wedding date as entered.
    calendar::ResolvedBirth groomBirth, brideBirth;
    WeddingDay weddingEntered;
    std::string groomName, brideName; // as typed
    calendar::ParentAnimals parents;

    bool ok() const { return error.empty(); }
};

/// The 39-rule analysis of a couple and a wedding date as typed records. Lunar dates are converted first,
/// as in the quick analysis; birth moments have 0 seconds, the wedding moment is 09:30:30. A date or time
/// that does not exist or lies outside the calendar's range gives only the message.
AnalysisResult DetailedAnalysis(const CoupleRequest& request);

/// The 15-rule analysis. Lunar dates (a leap month among them) are converted first; birth moments have 30
/// seconds. Year numbers (the bride's animal, the wedding year's animal) are the years as entered.
AnalysisResult QuickAnalysis(const CoupleRequest& request);

} // namespace xichen::analysis
