// The constant tables of the compatibility report and their lookups: the stem relations, the life
// palaces, the house trigrams, the mismatched days (阴差阳错日), the branch seasons and the star signs.
#pragma once

#include "calendar/vocabulary.h"
#include "chart/luck.h"

#include <array>
#include <string>
#include <string_view>

namespace xichen::matching {

using chart::Sex;

/// The relation of stem Y to stem X, one row "XY=value" a line, one block of ten rows per stem X.
/// Same element 助, X produces Y 泄, X overcomes Y 耗, Y produces X 生, each with 弱 when the two
/// differ in yin and yang; Y overcomes X 克.
extern const std::string_view kStemRelationTable;

/// 命宫: one row "month branch, hour branch=palace宫" a line, a block per month branch from 寅 to 丑,
/// each block closed by an empty line and 24 "*".
extern const std::string_view kLifePalaceTable;

/// The trigram of each remainder 1 … 9 of the house-group count (命卦); 5 is 坤 for a man, 艮 for a woman.
inline constexpr std::string_view kManTrigrams = "1坎 2坤 3震 4巽 5坤 6乾 7兑 8艮 9离 ";
inline constexpr std::string_view kWomanTrigrams = "1坎 2坤 3震 4巽 5艮 6乾 7兑 8艮 9离 ";
/// 东四命: the trigrams of the east group; the other four are the west group (西四命).
inline constexpr std::string_view kEastGroup = "坎震巽离";

/// 阴差阳错日: the twelve day pillars of the mismatched days.
inline constexpr std::string_view kMismatchedDays = "丙午 丙子 丁未 丁丑 戊申 戊寅 辛酉 辛卯 壬戌 壬辰 癸巳 癸亥";

/// 三会: 寅卯辰 东方木, 巳午未 南方火, 申酉戌 西方金, 亥子丑 北方水.
inline constexpr std::array<std::string_view, 4> kBranchSeasons = {"寅卯辰", "巳午未", "申酉戌", "亥子丑"};

/// A star sign and its first and last Gregorian day (month × 100 + day).
struct StarSignRow {
    std::string_view name;
    int from;
    int to;
};

// clang-format off
inline constexpr std::array<StarSignRow, 12> kStarSigns{{
    {"水瓶座", 121, 219}, {"双鱼座", 220, 320}, {"白羊座", 321, 420}, {"金牛座", 421, 521},
    {"双子座", 522, 621}, {"巨蟹座", 622, 722}, {"狮子座", 723, 823}, {"处女座", 824, 923},
    {"天秤座", 924, 1023}, {"天蝎座", 1024, 1122}, {"射手座", 1123, 1221}, {"魔羯座", 1222, 120},
}};
// clang-format on

/// The stem relation table's value for X and Y ("克", "弱生" …).
std::string_view stemRelation(calendar::Stem x, calendar::Stem y);

/// The life palace of a month branch and an hour branch, such as "卯宫".
std::string_view lifePalace(calendar::Branch month, calendar::Branch hour);

/// The star sign of a Gregorian month and day.
std::string_view starSign(int month, int day);

/// The house group (东四命 or 西四命 and the trigram's palace) of a birth year as entered: the last two
/// digits n give the remainder (100 − n) mod 9, 0 counting as 9, which picks the trigram.
std::string houseGroup(int enteredYear, Sex sex);

/// Whether a day pillar is one of the mismatched days.
bool isMismatchedDay(calendar::CyclePair day);

/// Whether two year branches lie in the same branch season.
bool sameSeason(calendar::Branch a, calendar::Branch b);

/// The sex of the first child (头胎), "男" or "女". The ten gods of the year, month and hour stems are
/// looked at in this order, the first match deciding: for a man 正官 means a girl and 偏官 a boy, for a
/// woman 伤官 a boy. Without a match the stem relation decides: X the day stem and Y the hour stem for a
/// man, the other way round for a woman; 克 means a boy.
std::string_view firstChildSex(Sex sex, calendar::Stem yearStem, calendar::Stem monthStem, calendar::Stem dayStem,
                               calendar::Stem hourStem);

} // namespace xichen::matching
