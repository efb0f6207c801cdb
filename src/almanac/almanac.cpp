#include "almanac/almanac.h"

#include "almanac/almanac_tables.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"

#include <algorithm>
#include <bit>

namespace xichen::almanac {
namespace {

using calendar::Branch;
using calendar::CyclePair;
using calendar::DayNumber;
using calendar::Stem;

int mod(int a, int m) {
    return (a % m + m) % m;
}

// The space-separated words of a table text, split at compile time.
template <std::size_t N> constexpr std::array<std::string_view, N> words(std::string_view text) {
    std::array<std::string_view, N> out{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string_view::npos)
            end = text.size();
        out[i] = text.substr(pos, end - pos);
        pos = end + 1;
    }
    return out;
}

template <std::size_t N> std::string_view pick(const std::array<std::string_view, N>& table, int index) {
    return table[index];
}

// The twelve gods of day and hour, 青龙 first; 黄道 are 青龙 明堂 金匮 宝光 玉堂 司命 ("青龙明堂与天刑，朱雀金匮宝光
// 临，白虎玉堂天牢黑，玄武司命勾陈轮"). The book names the sixth 宝光 (天德 in some almanacs).
constexpr auto kTwelveGods = words<12>("青龙 明堂 天刑 朱雀 金匮 宝光 白虎 玉堂 天牢 玄武 司命 勾陈");
constexpr bool kTwelveYellow[12] = {true, true, false, false, true, true, false, true, false, false, true, false};

// 青龙 starts on 子 for a 寅 or 申 base, 寅 for 卯酉, 辰 for 辰戌, 午 for 巳亥, 申 for 子午, 戌 for 丑未
// ("寅申需加子，卯酉却居寅，辰戌龙位上，巳亥午中寻，子午临申位，丑未戌上行").
int twelveGodIndex(int baseBranch, int branch) { // branches 0 子 … 11 亥
    const int start = mod(2 * (baseBranch - 2), 12);
    return mod(branch - start, 12);
}

constexpr auto kDuties = words<12>("建 除 满 平 定 执 破 危 成 收 开 闭");

// 煞 of a branch by its 三合 group: 寅午戌 北, 亥卯未 西, 申子辰 南, 巳酉丑 东.
std::string_view shaOf(int branch) {
    static constexpr auto sha = words<12>("南 东 北 西 南 东 北 西 南 东 北 西");
    return sha[branch];
}

// 彭祖百忌, the stem sentence and the branch sentence.
constexpr auto kPengzuStems = words<10>("甲不开仓财物耗散 乙不栽植千株不长 丙不修灶必见灾殃 丁不剃头头必生疮 "
                                        "戊不受田田主不祥 己不破券二比并亡 庚不经络织机虚张 辛不合酱主人不尝 "
                                        "壬不泱水更难提防 癸不词讼理弱敌强");
constexpr auto kPengzuBranches = words<12>("子不问卜自惹祸殃 丑不冠带主不还乡 寅不祭祀神鬼不尝 卯不穿井水泉不香 "
                                           "辰不哭泣必主重丧 巳不远行财物伏藏 午不苫盖屋主更张 未不服药毒气入肠 "
                                           "申不安床鬼祟入房 酉不会客醉坐颠狂 戌不吃犬作怪上床 亥不嫁娶不利新郎");

// The 28 lunar mansions, a cycle locked to the week (2020-01-01, a Wednesday, is 壁); 吉 are 角房尾箕斗室壁娄
// 胃毕参井张轸.
constexpr auto kMansions =
    words<28>("角 亢 氐 房 心 尾 箕 斗 牛 女 虚 危 室 壁 奎 娄 胃 昴 毕 觜 参 井 鬼 柳 星 张 翼 轸");
constexpr std::string_view kLuckyMansions = "角房尾箕斗室壁娄胃毕参井张轸";
constexpr calendar::Date kMansionEpoch{2020, 1, 1};
constexpr int kMansionAtEpoch = 13; // 壁

// The trigram of the palace a branch lies in (后天八卦): 子 坎, 丑寅 艮, 卯 震, 辰巳 巽, 午 离, 未申 坤, 酉 兑,
// 戌亥 乾.
std::string_view trigramOf(int branch) {
    static constexpr auto trigrams = words<12>("坎 艮 艮 震 巽 巽 离 坤 坤 兑 乾 乾");
    return trigrams[branch];
}

// 天乙贵人 by day stem, 阳贵 and 阴贵 ("甲戊庚牛羊" in the book's 日表 form): 甲 未/丑, 乙 申/子, 丙 酉/亥,
// 丁 亥/酉, 戊 丑/未, 己 子/申, 庚 丑/未, 辛 寅/午, 壬 卯/巳, 癸 巳/卯.
constexpr int kYangNoble[10] = {7, 8, 9, 11, 1, 0, 1, 2, 3, 5};
constexpr int kYinNoble[10] = {1, 0, 11, 9, 7, 8, 7, 6, 5, 3};
// The seats of the 贵神 the day page shows as directions, as printed almanacs give them: the 天乙贵人 above but
// for 庚, whose 阳贵 sits at 午 and 阴贵 at 丑 ("庚辛逢马虎" for the first).
constexpr int kYangNobleSeat[10] = {7, 8, 9, 11, 1, 0, 6, 2, 3, 5};
constexpr int kYinNobleSeat[10] = {1, 0, 11, 9, 7, 8, 1, 6, 5, 3};
// 日禄: 甲寅 乙卯 丙戊巳 丁己午 庚申 辛酉 壬亥 癸子.
constexpr int kSalary[10] = {2, 3, 5, 6, 5, 6, 8, 9, 11, 0};

// 喜神: 甲己 艮, 乙庚 乾, 丙辛 坤, 丁壬 离, 戊癸 巽 ("甲己在艮乙庚乾，丙辛坤位喜神安，丁壬只在离宫坐，戊癸原在巽
// 上眠").
constexpr auto kJoy = words<10>("艮 乾 坤 离 巽 艮 乾 坤 离 巽");
// 福神: "甲己正北是福神，丙辛西北乾宫存，乙庚坤位戊癸艮，丁壬巽上好追寻".
constexpr auto kFortune = words<10>("坎 坤 乾 巽 艮 坎 坤 乾 巽 艮");
// 财神: 甲乙 艮, 丙丁 坤, 戊己 坎, 庚辛 震, 壬癸 离.
constexpr auto kWealth = words<10>("艮 艮 坤 坤 坎 坎 震 震 离 离");

// 胎神 by the verses of the 通书 (the 《象吉通书》 form): the stem part "甲己之日占在门，乙庚碓磨休移动，丙辛
// 厨灶莫相干，丁壬仓库忌修弄，戊癸房床若移整" and the branch part "子午二日碓须忌，丑未厕道莫修移，寅申火炉
// 休要动，卯酉大门修当避，辰戌鸡栖巳亥床".
constexpr auto kFetusStem = words<5>("门 碓磨 厨灶 仓库 房床");
constexpr auto kFetusBranch = words<6>("碓 厕 炉 门 栖 床");

constexpr auto kHourFrom = words<12>("23:00 01:00 03:00 05:00 07:00 09:00 11:00 13:00 15:00 17:00 19:00 21:00");

// The days of the terms of a year and its neighbours, 0-based index 0 小寒 … 23 冬至.
struct TermDays {
    int year = 0;
    std::array<std::array<DayNumber, 24>, 3> days{}; // year − 1, year, year + 1

    bool load(int y) {
        year = y;
        for (int i = 0; i < 3; ++i) {
            const calendar::YearTerms* terms = calendar::calendar_data::terms(y - 1 + i);
            if (!terms)
                return false;
            for (int k = 0; k < 24; ++k) {
                const calendar::LocalSeconds s = (*terms)[k];
                days[i][k] = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
            }
        }
        return true;
    }
    DayNumber at(int y, int k) const { return days[y - year + 1][k]; }
};

struct MonthByTerm {
    int branch = 0;        // 0 子 … 11 亥
    DayNumber termDay = 0; // the day of the month's 节
    int termIndex = 0;     // 0-based, even
};

MonthByTerm monthOf(const TermDays& terms, int year, DayNumber n) {
    MonthByTerm found{0, terms.at(year - 1, 22), 22}; // 大雪 of the year before
    for (int y : {year - 1, year})
        for (int k = 0; k < 24; k += 2)
            if (terms.at(y, k) <= n)
                found = MonthByTerm{calendar::SolarTerm(k + 1).monthBranch().number() - 1, terms.at(y, k), k};
    return found;
}

// Calls fn with the row of each 神煞 of the set, in table order.
template <typename Fn> void forEachGod(const GodSet& set, Fn fn) {
    static const GodSet low(~0ULL);
    const unsigned long long words[2] = {(set & low).to_ullong(), (set >> 64).to_ullong()};
    for (int w = 0; w < 2; ++w)
        for (unsigned long long bits = words[w]; bits != 0; bits &= bits - 1)
            fn(static_cast<std::size_t>(w * 64 + std::countr_zero(bits)));
}

void addNames(std::vector<std::string_view>& why, const GodSet& set, const Tables& t) {
    forEachGod(set, [&](std::size_t i) { why.push_back(t.gods[i].name); });
}

} // namespace

std::string_view gradeName(Grade g) {
    static constexpr std::string_view names[] = {"上", "上次", "中", "中次", "下", "下下", "无"};
    return names[static_cast<int>(g)];
}

std::string_view HourPage::from() const {
    return pick(kHourFrom, branch.number() - 1);
}
std::string_view HourPage::to() const {
    return pick(kHourFrom, branch.number() % 12);
}

Standing DayPage::standing(std::string_view act) const {
    for (const auto& v : yi)
        if (v.act == act)
            return Standing::Yi;
    for (const auto& v : ji)
        if (v.act == act)
            return Standing::Ji;
    return Standing::Neither;
}

calendar::Date firstDay() {
    return {1901, 2, 19};
}
calendar::Date lastDay() {
    return {2048, 12, 31};
}

const std::vector<std::string_view>& acts() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& a : tables().acts)
            out.push_back(a.name);
        return out;
    }();
    return names;
}

std::optional<DayPage> dayPage(const calendar::Date& d) {
    if (!calendar::isValid(d) || d < firstDay() || d > lastDay())
        return std::nullopt;
    const Tables& t = tables();
    const DayNumber n = calendar::dayNumber(d);
    TermDays terms;
    if (!terms.load(d.year))
        return std::nullopt;
    const MonthByTerm month = monthOf(terms, d.year, n);

    DayPage p;
    p.date = d;
    // 1970-01-01 was 辛巳, the 18th pair.
    const int dayIndex = static_cast<int>(mod(static_cast<int>(n % 60) + 17, 60)); // [0, 59]
    p.day = CyclePair(dayIndex + 1);
    const int s = dayIndex % 10; // [0, 9] 甲 … 癸
    const int b = dayIndex % 12; // [0, 11] 子 … 亥
    const int m = month.branch;
    p.termDay = month.termDay == n;
    if (p.termDay)
        p.termName = calendar::SolarTerm(month.termIndex + 1).name();
    {
        // The month's stem follows the year's (五虎遁: 甲己之年丙作首); the year is the one whose 寅 month
        // holds the day.
        const int year = (m == 0 && d.month == 12) || (m != 0 && m != 1) ? d.year : d.year - 1;
        const int firstStem = (mod(year - 4, 10) % 5) * 2 + 2;
        const int monthStem = mod(firstStem + mod(m - 2, 12), 10);
        p.month = *CyclePair::of(Stem(monthStem + 1), Branch(m + 1));
    }

    p.duty = mod(b - m, 12);
    p.dutyName = pick(kDuties, p.duty);
    const int god = twelveGodIndex(m, b);
    p.dayGod = pick(kTwelveGods, god);
    p.dayGodYellow = kTwelveYellow[god];
    p.clash = Branch(mod(b + 6, 12) + 1);
    p.clashPillar = *CyclePair::of(Stem(mod(s + 4, 10) + 1), p.clash);
    p.sha = shaOf(b);
    p.pengzuStem = pick(kPengzuStems, s);
    p.pengzuBranch = pick(kPengzuBranches, b);
    p.mansion =
        static_cast<int>(mod(static_cast<int>((n - calendar::dayNumber(kMansionEpoch)) % 28) + kMansionAtEpoch, 28));
    p.mansionName = pick(kMansions, p.mansion);
    p.mansionLucky = kLuckyMansions.find(p.mansionName) != std::string_view::npos;
    p.directions = {pick(kJoy, s), pick(kFortune, s), pick(kWealth, s), trigramOf(kYangNobleSeat[s]),
                    trigramOf(kYinNobleSeat[s])};
    {
        // The two parts run together (碓磨厕); a part already named is said once with 占 before it (甲午 占门碓,
        // 庚午 占碓磨, 己卯 占大门), and so is a one-character stem part.
        const std::string_view stemPart = pick(kFetusStem, s % 5);
        const std::string_view branchPart = pick(kFetusBranch, b % 6);
        if (stemPart.find(branchPart) != std::string_view::npos)
            p.fetus = stemPart == "门" ? "占大门" : "占" + std::string(stemPart);
        else
            p.fetus = (stemPart.size() == 3 ? "占" : "") + std::string(stemPart) + std::string(branchPart);
    }

    // The 神煞 of the cell, then those of the solar terms and the lunar month.
    const int monthOrder = mod(m - 2, 12); // 0 寅 … 11 丑
    GodSet present = t.cells[monthOrder][dayIndex];
    const int daysAfterTerm = static_cast<int>(n - month.termDay);
    if (t.afterTermDays[monthOrder] == daysAfterTerm)
        present.set(t.index.afterTerm);
    auto dayBefore = [&](std::initializer_list<int> indices) {
        for (int year : {d.year, d.year + 1})
            for (int k : indices)
                if (terms.at(year, k) == n + 1)
                    return true;
        return false;
    };
    const bool solsticeEve = dayBefore({5, 11, 17, 23});
    const bool seasonEve = dayBefore({2, 8, 14, 20});
    if (solsticeEve)
        present.set(t.index.fourPartings);
    if (seasonEve)
        present.set(t.index.fourEndings);
    bool solsticeDay = false;
    for (int k : {5, 11, 17, 23})
        if (terms.at(d.year, k) == n)
            solsticeDay = true;
    if (auto lunar = calendar::calendar_data::lunarDateOf(n); lunar && lunar->day == lunar->monthDays)
        present.set(t.index.lastLunarDay);

    forEachGod(present, [&](std::size_t i) {
        if (t.gods[i].kind == GodKind::Good)
            p.goodGods.push_back({t.gods[i].name, t.gods[i].source});
        else if (t.gods[i].kind == GodKind::Bad)
            p.badGods.push_back({t.gods[i].name, t.gods[i].source});
    });
    p.virtue = (present & t.virtues).any();

    // The grade: the lowest among the key 神煞 present.
    const GradeRow* gradeRow = nullptr;
    for (const auto& row : t.grades) {
        if (!present.test(row.god) || row.monthBranch != m)
            continue;
        if (p.grade == Grade::None || static_cast<int>(row.grade) > static_cast<int>(p.grade)) {
            p.grade = row.grade;
            p.gradeReason = row.reason;
            gradeRow = &row;
        }
    }
    const Settle settle = settleOf(p.grade, p.virtue);
    const std::string_view settleWhy =
        gradeRow ? std::string_view(gradeRow->settled[p.virtue]) : std::string_view("无等第神煞，宜忌皆不注");

    // Each act by its 宜 and 忌 神煞, settled by the grade.
    std::vector<Standing> standing(t.acts.size(), Standing::Neither);
    std::vector<std::vector<std::string_view>> why(t.acts.size());
    for (std::size_t a = 0; a < t.acts.size(); ++a) {
        const ActRow& act = t.acts[a];
        const GodSet yiHits = present & act.yi;
        const GodSet jiHits = present & act.ji;
        const GodSet held = jiHits & (t.heldEvenWithVirtue | act.held);
        if (held.any()) {
            standing[a] = Standing::Ji;
            addNames(why[a], held, t);
            // Say why no grade lifts it: beside a 德 the book keeps it 忌; 亥日, 厌对 and the day taboos by the
            // 铺注条例.
            if ((held & t.heldEvenWithVirtue).any()) {
                if (p.virtue)
                    why[a].emplace_back("遇德犹忌");
            } else {
                why[a].emplace_back("铺注条例：仍忌");
            }
            continue;
        }
        if (yiHits.any() && jiHits.any()) {
            addNames(why[a], settle == Settle::FollowJi || settle == Settle::AllJi ? jiHits : yiHits, t);
            why[a].push_back(settleWhy);
            standing[a] = settle == Settle::FollowYi   ? Standing::Yi
                          : settle == Settle::DropBoth ? Standing::Neither
                                                       : Standing::Ji;
        } else if (yiHits.any()) {
            addNames(why[a], yiHits, t);
            if (settle == Settle::AllJi) {
                why[a].push_back(settleWhy);
                standing[a] = Standing::Ji;
            } else {
                standing[a] = Standing::Yi;
            }
        } else if (jiHits.any()) {
            addNames(why[a], jiHits, t);
            standing[a] = Standing::Ji;
        }
    }

    // The 铺注条例.
    auto actIndex = [&](std::string_view name) {
        for (std::size_t a = 0; a < t.acts.size(); ++a)
            if (t.acts[a].name == name)
                return a;
        return t.acts.size();
    };
    // On a 上次 day without a 德 the betrothal group moves together, but not past a 神煞 kept 忌 whatever the
    // grade, and a 不将 day keeps its 忌 on 嫁娶.
    if (p.grade == Grade::TopNext && !p.virtue) {
        const bool unmatched = present.test(t.index.unmatched);
        auto release = [&](std::string_view lead, std::initializer_list<std::string_view> group) {
            if (standing[actIndex(lead)] == Standing::Ji)
                return;
            for (auto name : group) {
                const std::size_t a = actIndex(name);
                const ActRow& act = t.acts[a];
                if (name == "嫁娶" && unmatched)
                    continue;
                if (standing[a] == Standing::Ji && (present & act.ji & (t.heldEvenWithVirtue | act.held)).none()) {
                    standing[a] = Standing::Neither;
                    why[a].clear();
                }
            }
        };
        release("结婚姻", {"冠带", "纳采问名", "嫁娶", "进人口"});
        release("嫁娶", {"结婚姻", "纳采问名", "进人口", "移徙", "安床"});
    }
    // On days of 德合, 赦愿, 月恩, 四相 or 时德, 进人口, 安床 and the trades are not marked 忌.
    if ((present & t.kindDays).any() && settle != Settle::FollowJi && settle != Settle::AllJi) {
        for (auto name : {"进人口", "安床", "经络", "酝酿", "开市", "立券交易", "纳财", "开仓库出货财"}) {
            const std::size_t a = actIndex(name);
            const ActRow& act = t.acts[a];
            if (standing[a] == Standing::Ji && (present & act.ji & (t.heldEvenWithVirtue | act.held)).none()) {
                standing[a] = (present & act.yi).any() ? Standing::Yi : Standing::Neither;
                why[a].clear();
                if (standing[a] == Standing::Yi) {
                    addNames(why[a], present & act.yi, t);
                    addNames(why[a], present & t.kindDays, t);
                    why[a].emplace_back("铺注条例：德合赦愿月恩四相时德之日不注忌");
                }
            }
        }
    }
    // 四离 and 四绝: every act but a few is 忌, even beside a 德. The lunar month's last day is milder: the same
    // acts stay unmarked 宜, though it adds no 忌 of its own ("余事虽不忌亦不注宜").
    if (solsticeEve || seasonEve) {
        const std::string_view cause = solsticeEve ? "四离" : "四绝";
        for (std::size_t a = 0; a < t.acts.size(); ++a) {
            if (t.acts[a].exemptOnParting)
                continue;
            standing[a] = Standing::Ji;
            why[a] = {cause, "余事皆忌，遇德犹忌"};
        }
    } else if (present.test(t.index.lastLunarDay)) {
        for (std::size_t a = 0; a < t.acts.size(); ++a)
            if (!t.acts[a].exemptOnParting && standing[a] == Standing::Yi) {
                standing[a] = Standing::Neither;
                why[a].clear();
            }
    }
    // The days of 二分 and 二至: the public acts are left unmarked.
    if (solsticeDay) {
        for (std::size_t a = 0; a < t.acts.size(); ++a)
            if (t.acts[a].unmarkedOnSolstice && standing[a] != Standing::Neither) {
                standing[a] = Standing::Neither;
                why[a].clear();
            }
    }

    p.yi.reserve(t.acts.size());
    p.ji.reserve(t.acts.size());
    for (std::size_t a = 0; a < t.acts.size(); ++a) {
        if (standing[a] == Standing::Yi)
            p.yi.push_back({t.acts[a].name, std::move(why[a])});
        else if (standing[a] == Standing::Ji)
            p.ji.push_back({t.acts[a].name, std::move(why[a])});
    }

    // The twelve hours.
    const int firstHourStem = (s % 5) * 2; // 甲己还加甲
    const int xunVoid = mod(b - s + 10, 12);
    // The 月将 changes at each 中气: 大寒 子, 雨水 亥, 春分 戌 … 冬至 丑.
    int general = 0;
    for (int year : {d.year - 1, d.year})
        for (int k = 1; k < 24; k += 2)
            if (terms.at(year, k) <= n)
                general = mod(-(k - 1) / 2, 12);
    const int yangGate = mod(11 - kYangNoble[s] + general, 12);
    const int yinGate = mod(11 - kYinNoble[s] + general, 12);
    const int controller = ((s / 2 + 3) % 5) * 2 + s % 2;
    for (int h = 0; h < 12; ++h) {
        HourPage& hour = p.hours[h];
        hour.branch = Branch(h + 1);
        const int hs = (firstHourStem + h) % 10;
        hour.pillar = *CyclePair::of(Stem(hs + 1), hour.branch);
        const int g = twelveGodIndex(b, h);
        hour.god = pick(kTwelveGods, g);
        hour.yellow = kTwelveYellow[g];
        hour.clash = Branch(mod(h + 6, 12) + 1);
        hour.clashPillar = *CyclePair::of(Stem(mod(hs + 4, 10) + 1), hour.clash);
        hour.sha = shaOf(h);
        hour.noble = h == kYangNoble[s] || h == kYinNoble[s];
        hour.salary = h == kSalary[s];
        hour.dayBreak = h == mod(b + 6, 12);
        // 截路空亡: the hours of stem 壬 or 癸 ("甲己申酉 … 戊癸子丑", and on 戊 and 癸 days 戌亥 as well).
        hour.roadEmpty = hs >= 8;
        hour.fiveMiss = hs == controller;
        hour.voidHour = h == xunVoid || h == mod(xunVoid + 1, 12);
        const bool daytime = h >= 3 && h <= 8;
        hour.heavenGate = (daytime && h == yangGate) || (!daytime && h == yinGate);
    }
    return p;
}

std::vector<LuckyHour> luckyHours(const DayPage& page, std::optional<calendar::Branch> first,
                                  std::optional<calendar::Branch> second) {
    struct Ranked {
        int score;
        int order;
        LuckyHour hour;
    };
    std::vector<Ranked> ranked;
    for (const HourPage& h : page.hours) {
        if (!h.yellow || h.dayBreak || h.roadEmpty || h.fiveMiss)
            continue;
        if ((first && h.clash == *first) || (second && h.clash == *second))
            continue;
        // clang-format off
        static constexpr auto yellowWhy = words<12>(
            "青龙黄道 明堂黄道 - - 金匮黄道 宝光黄道 - 玉堂黄道 - - 司命黄道 -");
        static constexpr auto spared = words<12>(
            "不冲属鼠 不冲属牛 不冲属虎 不冲属兔 不冲属龙 不冲属蛇 不冲属马 不冲属羊 不冲属猴 不冲属鸡 不冲属狗 不冲属猪");
        // clang-format on
        LuckyHour lucky{h.branch, h.from(), h.to(), {}};
        lucky.why.push_back(yellowWhy[twelveGodIndex(page.day.branch().number() - 1, h.branch.number() - 1)]);
        int score = 0;
        if (h.heavenGate) {
            score += 8;
            lucky.why.emplace_back("贵人登天门");
        }
        if (h.noble) {
            score += 4;
            lucky.why.emplace_back("天乙贵人");
        }
        if (h.salary) {
            score += 2;
            lucky.why.emplace_back("日禄");
        }
        const int b = h.branch.number() - 1;
        const bool daylight = b >= 3 && b <= 8;
        if (daylight) {
            score += 1;
            lucky.why.emplace_back("白昼");
        }
        if (h.voidHour)
            lucky.why.emplace_back("旬空（次之）");
        else
            score += 1;
        for (const auto& partner : {first, second})
            if (partner)
                lucky.why.push_back(spared[partner->number() - 1]);
        // Morning to afternoon first, then evening, then night (辰巳午未, 卯申, 酉戌亥, 子丑寅).
        const int order = daylight ? b : b + 12;
        ranked.push_back({score, order, std::move(lucky)});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) {
        return x.score != y.score ? x.score > y.score : x.order < y.order;
    });
    std::vector<LuckyHour> out;
    for (auto& r : ranked)
        out.push_back(std::move(r.hour));
    return out;
}

std::vector<ComparedAlmanacRow> comparedRows(const std::vector<calendar::Date>& days,
                                             std::optional<calendar::Branch> first,
                                             std::optional<calendar::Branch> second) {
    std::vector<ComparedAlmanacRow> rows{{"黄历建除", {}}, {"黄历日神", {}}, {"黄历嫁娶", {}}, {"吉时", {}}};
    const auto joined = [](std::string head, const std::vector<std::string_view>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            (head += i == 0 ? "" : "、") += parts[i];
        return head;
    };
    for (const calendar::Date& day : days) {
        const std::optional<DayPage> page = dayPage(day);
        if (!page) {
            for (ComparedAlmanacRow& row : rows)
                row.cells.emplace_back("—");
            continue;
        }
        rows[0].cells.emplace_back(page->dutyName);
        rows[1].cells.push_back(std::string(page->dayGod) + (page->dayGodYellow ? "（黄道）" : "（黑道）"));
        std::string wedding = "—";
        const auto verdictOf = [](const std::vector<ActVerdict>& verdicts) -> const ActVerdict* {
            const auto it =
                std::find_if(verdicts.begin(), verdicts.end(), [](const ActVerdict& v) { return v.act == "嫁娶"; });
            return it == verdicts.end() ? nullptr : &*it;
        };
        if (const ActVerdict* yi = verdictOf(page->yi))
            wedding = joined("宜：", yi->why);
        else if (const ActVerdict* ji = verdictOf(page->ji))
            wedding = joined("忌：", ji->why);
        rows[2].cells.push_back(std::move(wedding));
        std::string hours;
        for (const LuckyHour& h : luckyHours(*page, first, second))
            (hours += hours.empty() ? "" : "、") += std::string(h.branch.name()) + "时";
        rows[3].cells.push_back(hours.empty() ? "—" : hours);
    }
    return rows;
}

} // namespace xichen::almanac
