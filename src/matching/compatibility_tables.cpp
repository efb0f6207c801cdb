/*
 * Holds the stem-relation and life-palace tables as text with one "key=value" row a line, and
 * looks them up by joining the names of the two stems or branches into the key. The star sign,
 * house group, mismatched-day and branch-season checks search the constant lists declared beside
 * them. firstChildSex combines the ten-god table with stemRelation as its fallback.
 */
#include "matching/compatibility_tables.h"

#include "calendar/text_lookup.h"
#include "chart/chart_tables.h"

namespace xichen::matching {

using calendar::Branch;
using calendar::CyclePair;
using calendar::Stem;

// clang-format off
const std::string_view kStemRelationTable = R"(甲甲=助
甲乙=弱助
甲丙=泄
甲丁=弱泄
甲戊=耗
甲己=弱耗
甲庚=克
甲辛=克
甲壬=生
甲癸=弱生

乙甲=弱助
乙乙=助
乙丙=弱泄
乙丁=泄
乙戊=弱耗
乙己=耗
乙庚=克
乙辛=克
乙壬=弱生
乙癸=生

丙甲=生
丙乙=弱生
丙丙=助
丙丁=弱助
丙戊=泄
丙己=弱泄
丙庚=耗
丙辛=弱耗
丙壬=克
丙癸=克

丁甲=弱生
丁乙=生
丁丙=弱助
丁丁=助
丁戊=弱泄
丁己=泄
丁庚=弱耗
丁辛=耗
丁壬=克
丁癸=克

戊甲=克
戊乙=克
戊丙=生
戊丁=弱生
戊戊=助
戊己=弱助
戊庚=泄
戊辛=弱泄
戊壬=耗
戊癸=弱耗

己甲=克
己乙=克
己丙=弱生
己丁=生
己戊=弱助
己己=助
己庚=弱泄
己辛=泄
己壬=弱耗
己癸=耗

庚甲=耗
庚乙=弱耗
庚丙=克
庚丁=克
庚戊=生
庚己=弱生
庚庚=助
庚辛=弱助
庚壬=泄
庚癸=弱泄

辛甲=弱耗
辛乙=耗
辛丙=克
辛丁=克
辛戊=弱生
辛己=生
辛庚=弱助
辛辛=助
辛壬=弱泄
辛癸=泄

壬甲=泄
壬乙=弱泄
壬丙=耗
壬丁=弱耗
壬戊=克
壬己=克
壬庚=生
壬辛=弱生
壬壬=助
壬癸=弱助

癸甲=弱泄
癸乙=泄
癸丙=弱耗
癸丁=耗
癸戊=克
癸己=克
癸庚=弱生
癸辛=生
癸壬=弱助
癸癸=助
)";

const std::string_view kLifePalaceTable = R"(寅子=卯宫
寅丑=寅宫
寅寅=丑宫
寅卯=子宫
寅辰=亥宫
寅巳=戌宫
寅午=酉宫
寅未=申宫
寅申=未宫
寅酉=午宫
寅戌=巳宫
寅亥=辰宫

************************
卯子=寅宫
卯丑=丑宫
卯寅=子宫
卯卯=亥宫
卯辰=戌宫
卯巳=酉宫
卯午=申宫
卯未=未宫
卯申=午宫
卯酉=巳宫
卯戌=辰宫
卯亥=卯宫

************************
辰子=丑宫
辰丑=子宫
辰寅=亥宫
辰卯=戌宫
辰辰=酉宫
辰巳=申宫
辰午=未宫
辰未=午宫
辰申=巳宫
辰酉=辰宫
辰戌=卯宫
辰亥=寅宫

************************
巳子=子宫
巳丑=亥宫
巳寅=戌宫
巳卯=酉宫
巳辰=申宫
巳巳=未宫
巳午=午宫
巳未=巳宫
巳申=辰宫
巳酉=卯宫
巳戌=寅宫
巳亥=丑宫

************************
午子=亥宫
午丑=戌宫
午寅=酉宫
午卯=申宫
午辰=未宫
午巳=午宫
午午=巳宫
午未=辰宫
午申=卯宫
午酉=寅宫
午戌=丑宫
午亥=子宫

************************
未子=戌宫
未丑=酉宫
未寅=申宫
未卯=未宫
未辰=午宫
未巳=巳宫
未午=辰宫
未未=卯宫
未申=寅宫
未酉=丑宫
未戌=子宫
未亥=亥宫

************************
申子=酉宫
申丑=申宫
申寅=未宫
申卯=午宫
申辰=巳宫
申巳=辰宫
申午=卯宫
申未=寅宫
申申=丑宫
申酉=子宫
申戌=亥宫
申亥=戌宫

************************
酉子=申宫
酉丑=未宫
酉寅=午宫
酉卯=巳宫
酉辰=辰宫
酉巳=卯宫
酉午=寅宫
酉未=丑宫
酉申=子宫
酉酉=亥宫
酉戌=戌宫
酉亥=酉宫

************************
戌子=未宫
戌丑=午宫
戌寅=巳宫
戌卯=辰宫
戌辰=卯宫
戌巳=寅宫
戌午=丑宫
戌未=子宫
戌申=亥宫
戌酉=戌宫
戌戌=酉宫
戌亥=申宫

************************
亥子=午宫
亥丑=巳宫
亥寅=辰宫
亥卯=卯宫
亥辰=寅宫
亥巳=丑宫
亥午=子宫
亥未=亥宫
亥申=戌宫
亥酉=酉宫
亥戌=申宫
亥亥=未宫

************************
子子=巳宫
子丑=辰宫
子寅=卯宫
子卯=寅宫
子辰=丑宫
子巳=子宫
子午=亥宫
子未=戌宫
子申=酉宫
子酉=申宫
子戌=未宫
子亥=午宫

************************
丑子=辰宫
丑丑=卯宫
丑寅=寅宫
丑卯=丑宫
丑辰=子宫
丑巳=亥宫
丑午=戌宫
丑未=酉宫
丑申=申宫
丑酉=未宫
丑戌=午宫
丑亥=巳宫

************************
)";
// clang-format on

namespace {

// The value of a row "key=value" of a table of one row a line.
std::string_view rowValue(std::string_view table, std::string key) {
    // The appended "=" puts the search on the row's separator, so the text returned runs from
    // after "XY=" up to the next line break. The last row of each table also ends in a line break,
    // so every value is closed.
    key += "=";
    return calendar::textBetween(table, key, "\n");
}

} // namespace

std::string_view stemRelation(Stem x, Stem y) {
    // For example, stemRelation(甲, 庚) reads the row "甲庚=克"; the order of the arguments matters, so
    // 甲乙 gives 弱助 just as 乙甲 does only because the table says so.
    return rowValue(kStemRelationTable, std::string(x.name()) + std::string(y.name()));
}

std::string_view lifePalace(Branch month, Branch hour) {
    // For example, month branch 寅 and hour branch 子 read the row "寅子=卯宫". The rows of stars have
    // no "=" and never match a key.
    return rowValue(kLifePalaceTable, std::string(month.name()) + std::string(hour.name()));
}

std::string_view starSign(int month, int day) {
    // The key orders days across the year, e.g. March 21 gives 321, the first day of 白羊座 (321 to
    // 420).
    const int key = 100 * month + day;
    for (const StarSignRow& row : kStarSigns) {
        // Only 魔羯座 (1222 to 120) has from > to, because it wraps over the year end: 1225 ≥ 1222
        // and 105 ≤ 120 both fall in it.
        const bool inside = row.from <= row.to ? row.from <= key && key <= row.to : key >= row.from || key <= row.to;
        if (inside)
            return row.name;
    }
    return {};
}

std::string houseGroup(int enteredYear, Sex sex) {
    const int n = enteredYear % 100;
    // Worked example: 1980 gives n = 80 and (100 − 80) mod 9 = 2; for a man "2坤" gives 坤, which is
    // not in kEastGroup, so the result is "西四命 坤宫". For 2000, n = 0 and 100 mod 9 = 1 gives 坎.
    int r = (100 - n) % 9;
    if (r == 0)
        r = 9;
    const std::string_view list = sex == Sex::Male ? kManTrigrams : kWomanTrigrams;
    // Each ASCII digit appears once in each list, so find lands on the entry of remainder r.
    const std::size_t digit = list.find(static_cast<char>('0' + r));
    // The three bytes after the digit are the trigram's single character in UTF-8.
    const std::string_view trigram = list.substr(digit + 1, 3);
    return (calendar::contains(kEastGroup, trigram) ? "东四命 " : "西四命 ") + std::string(trigram) + "宫";
}

bool isMismatchedDay(CyclePair day) {
    // The list entries are separated by spaces, so a two-character pillar name can only match a
    // whole entry.
    return calendar::contains(kMismatchedDays, day.name());
}

bool sameSeason(Branch a, Branch b) {
    // Both branches must lie in one three-branch string, e.g. 寅 and 辰 both lie in "寅卯辰"; a branch
    // found in no season gives false.
    for (std::string_view season : kBranchSeasons)
        if (calendar::contains(season, a.name()) && calendar::contains(season, b.name()))
            return true;
    return false;
}

std::string_view firstChildSex(Sex sex, Stem yearStem, Stem monthStem, Stem dayStem, Stem hourStem) {
    // The day stem is only the reference here and is not itself looked at; the first of the year,
    // month and hour stems whose ten god decides ends the search.
    for (Stem other : {yearStem, monthStem, hourStem}) {
        const std::string_view god = chart::TenGodTable::of(dayStem, other);
        if (sex == Sex::Male) {
            if (god == "正官") // 官为女
                return "女";
            if (god == "偏官") // 杀为男
                return "男";
        } else if (god == "伤官") { // 伤官为男; no ten-god name stands for a girl
            return "男";
        }
    }
    // Reached when no stem decided, which for a woman means none of the three was 伤官.
    const std::string_view relation =
        sex == Sex::Male ? stemRelation(dayStem, hourStem) : stemRelation(hourStem, dayStem);
    return relation == "克" ? "男" : "女";
}

} // namespace xichen::matching
