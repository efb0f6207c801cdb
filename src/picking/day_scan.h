// The day scan: every day of a span of months judged by the rule catalogue, scored from 100 downwards,
// and kept when it scores above the threshold and passes the filters; and the side-by-side comparison
// of a few days.
#pragma once

#include "analysis/findings.h"
#include "analysis/records.h"
#include "calendar/holidays.h"

#include <array>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::picking {

/// The one-year scan's year and span of months (挑选结婚年, 挑选结婚月 and 挑选结婚月至).
struct ScanRange {
    int year = 0;
    int firstMonth = 0;
    int lastMonth = 0;
};

/// The check box 选择框1 and the list 显示分数界线: a day is listed only when its score is strictly
/// above the limit. A limit outside [kLowestLimit, kHighestLimit] is bad input.
struct ScoreThreshold {
    bool enabled = true;
    int limit = 95;
};

/// The one-year scan's inputs: the span, the couple (lunar births converted as the analyses convert them,
/// the groom's parents' animals; names are not read) and the threshold.
struct ScanRequest {
    ScanRange range;
    calendar::Couple couple;
    ScoreThreshold threshold;
};

inline constexpr int kLowestLimit = 0;
inline constexpr int kHighestLimit = 100;

/// The note of a scan that lists no day.
inline constexpr std::string_view kNoDayAboveLimit = "所选范围内没有评分高于界线的日子。";

inline constexpr int kPickedDayColumnCount = 36;

/// Columns of the picked-day list 超级列表框2: titles and widths in pixels, in order. Columns 2-35 are
/// those the rule catalogue names.
struct PickedDayColumn {
    std::string_view title;
    int width;
};
extern const std::array<PickedDayColumn, kPickedDayColumnCount> kPickedDayColumns;

/// One row of the picked-day list: 0 the date ("3月5日"), 1 the score, 2-35 the rules' cells (each its
/// rule and verdict, written as text only where the row is shown).
struct PickedDayRow {
    std::array<std::optional<analysis::ScanCell>, kPickedDayColumnCount>
        cells; // 0 and 1 empty; 2-35 where a rule wrote
    int score = 100;
    calendar::Date date; // the day of the row
    /// The text of a column as the list shows it: "3月5日", the score, a cell's text (analysis::cellText) or "".
    std::string text(std::size_t column) const;
    /// The texts of all the columns, in order.
    std::array<std::string, kPickedDayColumnCount> texts() const;
};

/// What is wrong with a one-year request (the couple, the months, the score limit, in that order), or the
/// empty text; a front end then runs the year as a span (`ScanSpan`) and keeps these messages.
std::string YearScanError(const ScanRequest& request);

// ---- Spans across years ----

/// A month of the Gregorian calendar.
struct YearMonth {
    int year = 0;
    int month = 0; // [1, 12]
    /// Months counted from year 0, for stepping: index() + 1 is the next month.
    constexpr int index() const { return year * 12 + month - 1; }
    static constexpr YearMonth ofIndex(int index) { return {index / 12, index % 12 + 1}; }
    friend constexpr auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

/// "2025年9月".
std::string yearMonthText(const YearMonth& m);

/// The message of a span whose first month comes after its last, for both scans.
std::string reversedSpanMessage(const YearMonth& first, const YearMonth& last);

/// The longest span a scan takes, in months.
inline constexpr int kMaxSpanMonths = 36;

/// Filters on top of the threshold, all off by default. A day is kept only when it passes every one.
struct DayFilters {
    bool daysOffOnly = false;  // Saturdays and Sundays that are not 班 days, and 休 days
    bool holidaysOnly = false; // 休 days only
    std::vector<calendar::Date> excluded;
};

/// A span scan: whole months from `first` to `last` (at most kMaxSpanMonths), the couple as in
/// ScanRequest, the threshold and the filters.
struct SpanScanRequest {
    YearMonth first;
    YearMonth last;
    calendar::Couple couple;
    ScoreThreshold threshold;
    DayFilters filters;
};

/// One day as the scan judged it.
struct ScannedDay {
    calendar::Date date;
    int weekday = 1;       // 1 = Monday … 7 = Sunday
    std::string lunarDate; // the lunar day ("初五"); the month's name on 初一 ("八月"), the term's on a term day
    std::string_view dayPillar;
    int score = 100;
    bool kept = false; // above the threshold and through the filters
    /// The rules the day hits, in catalogue order: the rows the detailed analysis of the day marks 凶. Each is
    /// named by its findings row (`analysis::ruleRow`: "新郎禁婚年", "月厌日分析") where it is shown.
    std::vector<analysis::RuleId> rulesHit;
    std::optional<calendar::Holiday> holiday; // 休 or 班, when the holiday table has the day
    PickedDayRow row;                         // the day's cells in the picked-day list
};

/// The findings rows of the rules the day hits, in catalogue order, as lists and documents name them.
std::vector<std::string_view> hitRows(const ScannedDay& day);

/// A span scan's result: every day of the span, kept or not, in date order. When `error` is not empty
/// nothing else is set.
struct SpanScanResult {
    std::string error;
    std::string report; // 八字编辑框1: the couple's pillars
    YearMonth first;    // the months scanned: the request's, clipped to the calendar's range
    YearMonth last;
    std::string notice; // says what was clipped; empty when nothing was
    /// Says that the span reaches a year whose public holidays are not published yet; empty when it does not.
    std::string holidayNotice;
    calendar::FourPillars groomPillars;
    calendar::FourPillars bridePillars;
    std::vector<ScannedDay> days;
    calendar::ResolvedBirth groomBirth, brideBirth; // what was used, notes included
    std::string groomName, brideName;               // as typed
    calendar::ParentAnimals parents;
    /// What was asked beside the span: the threshold and the filters the days were kept by.
    ScoreThreshold threshold;
    DayFilters filters;
    bool ok() const { return error.empty(); }
};

/// Scans a span of months. A span reaching before 1901-02-19 or after 2048-12-31 is clipped to those days
/// (and `notice` says so); a reversed, empty, too long or wholly outside span is an error.
SpanScanResult ScanSpan(const SpanScanRequest& request);

/// What a scan that keeps no day says, with the best score it found: "所选范围内没有评分高于界线的日子（最高评分
/// 90）。" (without the score when the span held no day).
std::string noDayKeptText(const SpanScanResult& result);

// ---- Side by side ----

inline constexpr int kMinComparedDays = 2;
inline constexpr int kMaxComparedDays = 4;

struct CompareRequest {
    calendar::Couple couple;           // as in ScanRequest
    std::vector<calendar::Date> dates; // 2 to 4 different days
};

/// One rule across the compared days: its verdict per day (吉, 凶, or 未判 for every day when the couple's
/// entries do not let it judge), in the order of the dates.
struct ComparedRule {
    std::string_view rule; // the findings row's name
    std::vector<analysis::Verdict> cells;
    analysis::RuleId id = analysis::RuleId::GroomForbiddenYear;
};

struct CompareResult {
    std::string error;
    std::string report;
    std::vector<ScannedDay> days;                   // in the order of the request (kept is always false)
    std::vector<ComparedRule> rules;                // every rule that judges 吉 or 凶, in catalogue order
    calendar::ResolvedBirth groomBirth, brideBirth; // what was used, notes included
    std::string groomName, brideName;               // as typed
    calendar::ParentAnimals parents;
    bool ok() const { return error.empty(); }
};

CompareResult CompareDays(const CompareRequest& request);

/// "星期一" … "星期日" of a weekday 1-7.
std::string_view weekdayText(int weekday);

/// A holiday mark as a list shows it: "国庆节（休）", "春节（班）"; empty for none.
std::string holidayText(const std::optional<calendar::Holiday>& holiday);

} // namespace xichen::picking
