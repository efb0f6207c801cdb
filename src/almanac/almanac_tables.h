// The almanac's tables as read from data/almanac: the 神煞 and where each falls, the acts with their 宜 and 忌
// 神煞, and the grade table; worked into sets once, the first time they are needed.
#pragma once

#include "almanac/almanac.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::almanac {

/// A set of 神煞, by their row in the table.
using GodSet = std::bitset<128>;

enum class GodKind { Good, Bad, Officer, DayTaboo };

struct GodRow {
    std::string_view name;
    GodKind kind = GodKind::Good;
    std::string_view source;
};

struct ActRow {
    std::string_view name;
    GodSet yi;
    GodSet ji;
    GodSet held;                     // 忌 神煞 that no grade lifts for this act
    bool exemptOnParting = false;    // still allowed on 四离, 四绝 and the last lunar day
    bool unmarkedOnSolstice = false; // left unmarked on the days of 二分 and 二至
};

struct GradeRow {
    std::size_t god = 0;
    int monthBranch = 0; // 0 子 … 11 亥
    Grade grade = Grade::None;
    std::string reason;                 // "月厌 寅申 成日 中"
    std::array<std::string, 2> settled; // the reason with what it decides, without and with a 德
};

struct Tables {
    std::vector<GodRow> gods;
    std::vector<ActRow> acts;
    std::vector<GradeRow> grades;
    /// The 神煞 of each month (0 寅 … 11 丑) and day pair (0 甲子 … 59 癸亥).
    std::array<std::array<GodSet, 60>, 12> cells;
    /// 气往亡: the day after the month's 节 (the 节 day is 0).
    std::array<int, 12> afterTermDays{};
    struct {
        std::size_t afterTerm = 0, fourPartings = 0, fourEndings = 0, lastLunarDay = 0, unmatched = 0; // 不将
    } index;
    GodSet virtues;            // 天德 月德 天德合 月德合
    GodSet heldEvenWithVirtue; // 遇德犹忌
    GodSet kindDays;           // 天德合 月德合 天赦 天愿 月恩 四相 时德
};

const Tables& tables();

/// How an act both 宜 and 忌 is settled on a day of the grade, with or without a 德 (the 宜忌等第表).
enum class Settle { FollowYi, DropBoth, FollowJi, AllJi };
Settle settleOf(Grade g, bool virtue);
std::string_view settleName(Settle s);

} // namespace xichen::almanac
