// The almanac day page: every day of 2020-2030 against the answers of lunar-javascript (tools/almanac_peer_dump.js
// wrote them into tests/data/almanac), the book's worked example, and whole months worked by hand.
#include "almanac/almanac.h"
#include "almanac/almanac_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace xichen;
using almanac::Standing;

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        out.push_back(f);
    return out;
}

std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> out;
    if (text == "-")
        return out;
    std::stringstream in(text);
    for (std::string f; std::getline(in, f, ',');)
        out.push_back(f);
    return out;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string f; in >> f;)
        out.push_back(f);
    return out;
}

calendar::Date date(const std::string& text) {
    return *calendar::parseDate(text);
}

almanac::DayPage page(const std::string& text) {
    auto p = almanac::dayPage(date(text));
    EXPECT_TRUE(p.has_value()) << text;
    return *p;
}

struct PeerDay {
    std::vector<std::string> f; // the D line's fields
};

struct Peer {
    std::map<int, std::string> names;
    std::map<std::string, std::vector<std::string>> pairs; // P lines by day pair
    std::vector<std::vector<std::string>> days;            // D lines
};

const Peer& peer() {
    static const Peer p = [] {
        Peer out;
        std::ifstream in(XICHEN_TEST_DATA_DIR "/almanac/lunar_javascript_2020_2030.tsv");
        EXPECT_TRUE(in) << "the reference file is missing";
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#')
                continue;
            auto f = fields(line);
            if (f[0] == "N")
                out.names[std::stoi(f[1])] = f[2];
            else if (f[0] == "P")
                out.pairs[f[1]] = f;
            else if (f[0] == "D")
                out.days.push_back(f);
        }
        return out;
    }();
    return p;
}

// The peer's names for the twelve gods in the order of its hour digits; it calls 宝光 天德.
const std::vector<std::string> kPeerTwelve = {"青龙", "明堂", "天刑", "朱雀", "金匮", "宝光",
                                              "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};

TEST(AlmanacPeer, EveryDayOfElevenYearsAgreesOnTheFixedItems) {
    const Peer& p = peer();
    ASSERT_EQ(p.days.size(), 4018u);
    int checked = 0;
    for (const auto& f : p.days) {
        SCOPED_TRACE(f[1]);
        const auto d = page(f[1]);
        EXPECT_EQ(d.dutyName, f[2]);
        EXPECT_EQ(d.dayGod, f[3] == "天德" ? "宝光" : f[3]);
        EXPECT_EQ(d.dayGodYellow, f[4] == "黄道");
        EXPECT_EQ(d.clashPillar.name(), f[5]);
        EXPECT_EQ(d.clash.animal(), f[6]);
        EXPECT_EQ(d.sha, f[7]);
        EXPECT_EQ(d.mansionName, f[8]);
        EXPECT_EQ(d.mansionLucky, f[9] == "吉");
        ASSERT_EQ(f[10].size(), 12u);
        for (int h = 0; h < 12; ++h) {
            const int god = std::stoi(f[10].substr(h, 1), nullptr, 16);
            EXPECT_EQ(d.hours[h].god, kPeerTwelve[god]) << "hour " << h;
            EXPECT_EQ(d.hours[h].yellow, god == 0 || god == 1 || god == 4 || god == 5 || god == 7 || god == 10);
        }
        const auto& pair = p.pairs.at(std::string(d.day.name()));
        EXPECT_EQ(d.pengzuStem, pair[2]);
        EXPECT_EQ(d.pengzuBranch, pair[3]);
        EXPECT_EQ(d.directions.joy, pair[4]);
        EXPECT_EQ(d.directions.fortune, pair[5]);
        EXPECT_EQ(d.directions.wealth, pair[6]);
        EXPECT_EQ(d.directions.yangNoble, pair[7]);
        EXPECT_EQ(d.directions.yinNoble, pair[8]);
        EXPECT_EQ(d.fetus, pair[9]);
        ++checked;
    }
    EXPECT_EQ(checked, 4018);
}

// 神煞 the peer places by another rule than the book, left out of the comparison:
// 王日 and 官日: the book swaps the old names (卷五: 王日 "春寅夏巳秋申冬亥 今易为官日"), the peer keeps them;
// 守日: the book's 春酉 夏子 秋卯 冬午 (卷五), which the peer's cells never follow;
// 天狗: the 满日 under another name (卷四 "建除同位异名"), which the peer never marks on 满日;
// 四离: the day before 二分 and 二至 (卷六), worked from the solar terms here; the peer has it only in a table cell.
const std::set<std::string> kOtherRule = {"王日", "官日", "守日", "天狗", "四离"};

// The peer's cells that differ from the book's placement (month branch, day pair, 神煞). Every one is decided by
// the rule of its 神煞 as the book gives it (卷四-卷六): the month's officer (建 土府 小时; 满 天巫 福德; 平 死神;
// 定 时阴; 执 小耗; 开 时阳 生气; 闭 血支), 月德 and 月空 by the 三合 group, 月德合, 天德 (丁 坤 壬 辛 乾 甲 癸 艮 丙
// 乙 巽 庚), 月恩 (丙 丁 庚 己 戊 辛 壬 癸 庚 乙 甲 辛), 时德 (春午 夏辰 秋子 冬寅), 相日 (春巳 夏申 秋亥 冬寅), 天恩
// (甲子- 戊辰, 己卯-癸未, 己酉-癸丑), 月厌 (戌 逆行), 六合, 月刑, 劫煞 灾煞 天火 月煞 月虚 by the 三合 group, 天吏
// 致死, 五富 (亥 寅 巳 申), 九空 (辰 逆行四季), 天仓 (寅 逆行), 天贼 (丑 逆行), 解神 (申 申 戌 戌 子 子 …), 除神 and
// 五合 (申酉, 寅卯 days), 归忌 (丑 寅 子), 八专 (丁未 己未 庚申 甲寅 癸丑), 不将 (卷四's list for the month). Most are
// whole cells of the peer's 60-day month tables written for a neighbouring day (亥月己丑, 申月壬申).
const std::set<std::string> kPeerBadCells = {
    "丑丁亥时阳", "丑丁亥时阴", "丑丙寅时德", "丑丙寅月德", "丑甲申生气",   "丑甲辰死神", "丑甲辰致死", "丑癸巳时阴",
    "亥乙亥月德", "亥乙亥月恩", "亥乙亥血支", "亥己丑不将", "亥己丑九空",   "亥己丑五合", "亥己丑五富", "亥己丑六合",
    "亥己丑地火", "亥己丑天巫", "亥己丑归忌", "亥己丑时德", "亥己丑月厌",   "亥己丑月空", "亥己丑死神", "亥己丑相日",
    "亥己丑福德", "亥己卯天德", "亥己卯天恩", "亥己酉月德", "亥己酉月德合", "亥庚申除神", "午戊午月德", "午戊午月恩",
    "卯丁丑天仓", "卯壬申除神", "卯甲寅八专", "子丁卯天吏", "子丁卯月刑",   "子庚午五富", "子庚子土府", "子戊子小时",
    "子戊子小耗", "子甲午解神", "寅丙戌天恩", "寅丙戌月恩", "寅乙酉天恩",   "寅辛未解神", "巳乙卯时阳", "巳乙卯时阴",
    "巳辛卯时阳", "巳辛卯时阴", "戌庚戌月德", "戌庚戌月恩", "戌甲子天巫",   "戌辛丑福德", "未癸酉劫煞", "未癸酉天火",
    "未癸酉天贼", "未癸酉灾煞", "申壬午天德", "申壬午天恩", "申壬申不将",   "申壬申土府", "申壬申天仓", "申壬申除神",
    "申庚寅解神", "申戊午天火", "申戊午灾煞", "申戊申除神", "申甲子时德",   "申甲子时阳", "辰壬寅天德", "辰辛未月虚",
    "酉己酉月刑", "酉己酉月厌",
};

TEST(AlmanacPeer, EachGodFallsWhereThePeerPutsItSaveItsKnownBadCells) {
    const Peer& p = peer();
    std::set<std::string> peerNames;
    for (const auto& [i, n] : p.names)
        peerNames.insert(n);
    std::map<std::string, int> misses;
    std::set<std::string> unusedAllowed = kPeerBadCells;
    for (const auto& f : p.days) {
        const auto d = page(f[1]);
        std::set<std::string> theirs;
        for (const auto& list : {f[11], f[12]})
            for (const auto& i : splitComma(list))
                theirs.insert(p.names.at(std::stoi(i)));
        std::set<std::string> ours;
        for (const auto& list : {d.goodGods, d.badGods})
            for (const auto& g : list)
                ours.insert(std::string(g.name));
        for (const auto& g : almanac::tables().gods) {
            const std::string name(g.name);
            if ((g.kind != almanac::GodKind::Good && g.kind != almanac::GodKind::Bad) || !peerNames.count(name) ||
                kOtherRule.count(name))
                continue;
            if (ours.count(name) == theirs.count(name))
                continue;
            const std::string cell = std::string(d.month.branch().name()) + std::string(d.day.name()) + name;
            if (kPeerBadCells.count(cell)) {
                unusedAllowed.erase(cell);
                continue;
            }
            ++misses[name];
            ADD_FAILURE() << f[1] << " " << cell << (ours.count(name) ? " ours only" : " peer only");
        }
    }
    EXPECT_TRUE(unusedAllowed.empty()) << "allowed cells the peer no longer gets wrong: " << *unusedAllowed.begin();
}

} // namespace

namespace {

std::vector<std::string_view> why(const almanac::DayPage& p, std::string_view act) {
    for (const auto& list : {p.yi, p.ji})
        for (const auto& v : list)
            if (v.act == act)
                return v.why;
    return {};
}

template <typename Text> bool has(const std::vector<Text>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// 2026-02-17, 寅月 壬戌, a 成日: 天德合, 三合 and 天喜 are 宜嫁娶, 月厌 忌嫁娶; the 月厌 row "寅申 成日" grades the
// day 中, and with a 德 present the 宜 stands.
TEST(AlmanacBook, WorkedExampleIsYiForWeddingsByTheGradeRow) {
    const auto p = page("2026-02-17");
    EXPECT_EQ(p.day.name(), "壬戌");
    EXPECT_EQ(p.month.name(), "庚寅");
    EXPECT_EQ(p.dutyName, "成");
    EXPECT_EQ(p.dayGod, "司命");
    EXPECT_TRUE(p.dayGodYellow);
    EXPECT_EQ(p.clashPillar.name(), "丙辰");
    EXPECT_EQ(p.sha, "北");
    EXPECT_EQ(p.mansionName, "室");
    EXPECT_EQ(p.directions.joy, "离");
    EXPECT_EQ(p.grade, almanac::Grade::Middle);
    EXPECT_TRUE(p.virtue);
    EXPECT_EQ(p.standing("嫁娶"), Standing::Yi);
    const auto reasons = why(p, "嫁娶");
    for (const char* r : {"天德合", "三合", "天喜", "月厌 寅申 成日 中，有德，从宜不从忌"})
        EXPECT_TRUE(has(reasons, r)) << r;
    // 月厌 alone decides the acts it forbids that no 宜 god favours.
    EXPECT_EQ(p.standing("破土"), Standing::Ji);
    EXPECT_TRUE(has(why(p, "破土"), "月厌"));
}

// Cells of the book's 日表 (卷三十二, 六十日时辰定局): for a day, the hours that hold each mark.
struct HourCase {
    const char* date;
    const char* pair;
    const char* noble;     // 天乙贵人
    const char* salary;    // 日禄
    const char* dayBreak;  // 日破
    const char* roadEmpty; // 路空
    const char* fiveMiss;  // 五不遇
    const char* voidHours; // 旬空
    const char* yellow;    // 黄道 hours
};

const HourCase kHourCases[] = {
    {"2026-02-20", "乙丑", "子申", "卯", "未", "午未", "巳", "戌亥", "寅卯巳申戌亥"},
    {"2026-03-01", "甲戌", "丑未", "寅", "辰", "申酉", "午", "申酉", "寅辰巳申酉亥"},
    {"2026-03-07", "庚辰", "丑未", "申", "戌", "午未", "子戌", "申酉", "寅辰巳申酉亥"},
    {"2026-02-23", "戊辰", "丑未", "巳", "戌", "子丑戌亥", "寅", "戌亥", "寅辰巳申酉亥"},
    {"2026-02-22", "丁卯", "酉亥", "午", "酉", "寅卯", "卯", "戌亥", "子寅卯午未酉"},
};

std::string marked(const almanac::DayPage& p, bool almanac::HourPage::*mark) {
    std::string out;
    for (const auto& h : p.hours)
        if (h.*mark)
            out += h.branch.name();
    return out;
}

std::string sorted(std::string branches) {
    std::string out;
    for (std::string_view b : {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"})
        if (branches.find(b) != std::string::npos)
            out += b;
    return out;
}

TEST(AlmanacBook, HoursAsTheDayTableMarksThem) {
    for (const auto& c : kHourCases) {
        SCOPED_TRACE(c.date);
        const auto p = page(c.date);
        EXPECT_EQ(p.day.name(), c.pair);
        EXPECT_EQ(marked(p, &almanac::HourPage::noble), sorted(c.noble));
        EXPECT_EQ(marked(p, &almanac::HourPage::salary), sorted(c.salary));
        EXPECT_EQ(marked(p, &almanac::HourPage::dayBreak), sorted(c.dayBreak));
        EXPECT_EQ(marked(p, &almanac::HourPage::roadEmpty), sorted(c.roadEmpty));
        EXPECT_EQ(marked(p, &almanac::HourPage::fiveMiss), sorted(c.fiveMiss));
        EXPECT_EQ(marked(p, &almanac::HourPage::voidHour), sorted(c.voidHours));
        EXPECT_EQ(marked(p, &almanac::HourPage::yellow), sorted(c.yellow));
    }
}

std::string luckyText(const std::vector<almanac::LuckyHour>& hours) {
    std::string out;
    for (const auto& h : hours)
        out += h.branch.name();
    return out;
}

TEST(AlmanacHours, LuckyHoursKeepYellowHoursThatClashNeitherPartnerAndRankNoblesFirst) {
    // 壬戌: 黄道 寅 辰 巳 申 酉 亥; 辰 is the 日破 hour, 申 五不遇, 寅 路空.
    const auto p = page("2026-02-17");
    EXPECT_EQ(luckyText(almanac::luckyHours(p, std::nullopt, std::nullopt)), "巳亥酉");
    // A partner born in a 亥 year is clashed by the 巳 hour, one born in a 卯 year by the 酉 hour.
    EXPECT_EQ(luckyText(almanac::luckyHours(p, calendar::Branch(12), calendar::Branch(4))), "亥");
    const auto first = almanac::luckyHours(p, std::nullopt, std::nullopt).front();
    EXPECT_EQ(first.from, "09:00");
    EXPECT_EQ(first.to, "11:00");
    EXPECT_TRUE(has(first.why, "天乙贵人"));
    // The 日破 hour never stands, even where it is 黄道: 午 is 司命 on a 子 day.
    for (const char* d : {"2026-02-11", "2026-03-01"}) {
        const auto q = page(d);
        for (const auto& h : almanac::luckyHours(q, std::nullopt, std::nullopt))
            EXPECT_NE(h.branch, q.clash) << d;
    }
}

TEST(AlmanacMonth, TheWholeTermDayCountsAsTheNewMonth) {
    // 立春 2026 falls at 04:02 on 02-04; 惊蛰 at 21:59 on 03-05, late in the day.
    struct Case {
        const char* date;
        const char* month;
        bool termDay;
    };
    for (const Case& c :
         {Case{"2026-02-03", "己丑", false}, Case{"2026-02-04", "庚寅", true}, Case{"2026-03-04", "庚寅", false},
          Case{"2026-03-05", "辛卯", true}, Case{"2026-12-31", "庚子", false}, Case{"2027-01-05", "辛丑", true}}) {
        SCOPED_TRACE(c.date);
        const auto p = page(c.date);
        EXPECT_EQ(p.month.name(), c.month);
        EXPECT_EQ(p.termDay, c.termDay);
        EXPECT_EQ(p.duty, 0 + ((p.day.branch().number() - p.month.branch().number()) % 12 + 12) % 12);
    }
    EXPECT_FALSE(almanac::dayPage({1901, 2, 18}));
    EXPECT_FALSE(almanac::dayPage({2049, 1, 1}));
    EXPECT_FALSE(almanac::dayPage({2026, 2, 30}));
}

} // namespace

namespace {

// Two whole months of 嫁娶 worked from the book (tests/data/almanac/wedding_months_2026.tsv).
TEST(AlmanacBook, TwoMonthsOfWeddingDaysWorkedFromTheBook) {
    std::ifstream in(XICHEN_TEST_DATA_DIR "/almanac/wedding_months_2026.tsv");
    ASSERT_TRUE(in);
    const std::set<std::string> weddingGods = {"天德", "月德", "天德合", "月德合", "天赦",   "天愿", "三合",
                                               "天喜", "六合", "不将",   "月破",   "劫煞",   "灾煞", "月煞",
                                               "月刑", "月害", "月厌",   "厌对",   "大时",   "天吏", "四废",
                                               "四忌", "四穷", "五墓",   "往亡",   "气往亡", "八专"};
    int days = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const auto f = fields(line);
        ASSERT_EQ(f.size(), 8u) << line;
        SCOPED_TRACE(f[0]);
        const auto p = page(f[0]);
        EXPECT_EQ(p.day.name(), f[1]);
        EXPECT_EQ(p.month.branch().name(), f[2]);
        EXPECT_EQ(p.dutyName, f[3]);
        const Standing expected = f[4] == "宜" ? Standing::Yi : f[4] == "忌" ? Standing::Ji : Standing::Neither;
        EXPECT_EQ(p.standing("嫁娶"), expected);
        std::string yi, ji;
        for (const auto& g : p.goodGods)
            if (weddingGods.count(std::string(g.name)))
                (yi += yi.empty() ? "" : " ") += g.name;
        for (const auto& g : p.badGods)
            if (weddingGods.count(std::string(g.name)))
                (ji += ji.empty() ? "" : " ") += g.name;
        // 平日 收日 闭日 and 亥日 are days, not gods, on the page.
        std::string expectedJi;
        for (const auto& name : splitWords(f[6]))
            if (weddingGods.count(name))
                (expectedJi += expectedJi.empty() ? "" : " ") += name;
        EXPECT_EQ(yi, f[5] == "-" ? "" : f[5]);
        EXPECT_EQ(ji, expectedJi);
        EXPECT_EQ(almanac::gradeName(p.grade), f[7]);
        ++days;
    }
    EXPECT_EQ(days, 29 + 31);
}

} // namespace
