// The almanac day page (黄历): what a printed almanac shows for one day — its officer (建除), the day's god of
// the twelve (黄道/黑道), the 神煞 present, 冲 and 煞, 彭祖百忌, the lunar mansion, 胎神, the directions of the
// five gods — and its 宜 and 忌 over the 通书六十事 by the method of 《钦定协纪辨方书》: each 神煞's acts, the
// grade of the day (宜忌等第表) and the 铺注条例, every verdict with its reasons. Also the twelve hours of the
// day and the ceremony hours (吉时) for a couple.
//
// The page takes the whole day of a month-opening term (节) as the new month, as printed almanacs do; the
// wedding rules of the analysis keep their own moment of change.
#pragma once

#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::almanac {

/// The grade of a day in the 宜忌等第表, from 上 down to 下下; `None` when no key 神煞 falls on the day.
enum class Grade { Top, TopNext, Middle, MiddleNext, Low, Lowest, None };
std::string_view gradeName(Grade g);

/// How a day stands for one act: marked 宜, marked 忌, or neither.
enum class Standing { Yi, Ji, Neither };

/// An act of the 通书六十事 marked 宜 or 忌, with the reasons: the 神煞 that made it so, and the grade row or
/// rule of the 铺注条例 that settled a conflict.
struct ActVerdict {
    std::string_view act;
    std::vector<std::string_view> why;
};

/// A 神煞 on the day, with where it falls (the month's cell it was found in).
struct GodOnDay {
    std::string_view name;
    std::string_view source; // the volume of the book that places it
};

/// One two-hour period of the day.
struct HourPage {
    calendar::Branch branch{1};
    calendar::CyclePair pillar{1};
    std::string_view god; // one of the twelve: 青龙 … 勾陈
    bool yellow = false;  // 黄道 (else 黑道)
    calendar::Branch clash{1};
    calendar::CyclePair clashPillar{1};
    std::string_view sha;    // 煞 direction: 东 南 西 北
    bool noble = false;      // 天乙贵人 (阳贵 or 阴贵)
    bool salary = false;     // 日禄
    bool dayBreak = false;   // 日破: clashes the day's branch
    bool roadEmpty = false;  // 截路空亡
    bool fiveMiss = false;   // 五不遇: the hour's stem controls the day's stem
    bool voidHour = false;   // 旬空
    bool heavenGate = false; // 贵人登天门
    /// "23:00" … "21:00", and the end "01:00" … "23:00".
    std::string_view from() const;
    std::string_view to() const;
};

/// The directions of the five gods of the day, as trigram names.
struct Directions {
    std::string_view joy;       // 喜神
    std::string_view fortune;   // 福神
    std::string_view wealth;    // 财神
    std::string_view yangNoble; // 阳贵
    std::string_view yinNoble;  // 阴贵
};

/// The whole page of one day.
struct DayPage {
    calendar::Date date;
    calendar::CyclePair day{1};
    calendar::CyclePair month{1}; // the month by 节, the 节 day counting wholly as the new month
    bool termDay = false;         // the day of a month-opening term
    std::string_view termName;    // its name on that day
    int duty = 0;                 // 建除: 0 建 … 11 闭
    std::string_view dutyName;
    std::string_view dayGod;
    bool dayGodYellow = false;
    calendar::Branch clash{1};
    calendar::CyclePair clashPillar{1};
    std::string_view sha;
    std::string_view pengzuStem;
    std::string_view pengzuBranch;
    int mansion = 0; // 0 角 … 27 轸
    std::string_view mansionName;
    bool mansionLucky = false;
    Directions directions;
    std::string fetus; // 胎神
    std::vector<GodOnDay> goodGods;
    std::vector<GodOnDay> badGods;
    Grade grade = Grade::None;
    std::string_view gradeReason; // the key 神煞 and the row that fixed the grade ("月厌 寅申 成日 中")
    bool virtue = false;          // a 德 (天德, 月德, 天德合 or 月德合) is present
    std::vector<ActVerdict> yi;
    std::vector<ActVerdict> ji;
    std::array<HourPage, 12> hours;

    /// Where the page stands on an act, by its name in the 通书六十事.
    Standing standing(std::string_view act) const;
};

/// The first and last days the page can be made for.
calendar::Date firstDay();
calendar::Date lastDay();

/// The page of a day; nullopt outside firstDay() … lastDay().
std::optional<DayPage> dayPage(const calendar::Date& d);

/// The 通书六十事 in the book's order.
const std::vector<std::string_view>& acts();

/// A ceremony hour for a couple: a 黄道 hour that is not the day's 日破 hour, passes 截路空亡 and 五不遇, and
/// clashes neither partner's year branch; ranked with 登天门, 贵人 and 日禄 first and daylight before night.
struct LuckyHour {
    calendar::Branch branch{1};
    std::string_view from;
    std::string_view to;
    std::vector<std::string_view> why;
};

/// The ranked ceremony hours of a page for partners of the given year branches (either may be absent).
std::vector<LuckyHour> luckyHours(const DayPage& page, std::optional<calendar::Branch> first,
                                  std::optional<calendar::Branch> second);

/// One of the almanac's rows of a comparison of days: a title and one cell per day, in the order of the days.
struct ComparedAlmanacRow {
    std::string_view title;
    std::vector<std::string> cells;
};

/// The almanac's rows that a comparison of days shows after its own: 黄历建除 ("成"), 黄历日神 ("司命（黄道）"),
/// 黄历嫁娶 ("宜：" or "忌：" and the reasons, "—" when the page marks neither) and 吉时 ("巳时、午时", "—" for none)
/// for partners of the given year branches. A day outside the almanac's days has "—" in every row.
std::vector<ComparedAlmanacRow> comparedRows(const std::vector<calendar::Date>& days,
                                             std::optional<calendar::Branch> first,
                                             std::optional<calendar::Branch> second);

/// The note the page carries on the month it counts by.
inline constexpr std::string_view kMonthNote = "黄历页以节日全日为新月（婚期规则仍以交节时刻为准）";

} // namespace xichen::almanac
