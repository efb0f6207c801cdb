/*
 * Turns the three almanac data files into the Tables that tables() hands out. gods.tsv gives each
 * 神煞 a row number, which is its bit in every GodSet, and marks it in the month-by-day-pair cells.
 * acts.tsv is then read against those names into each act's 宜 and 忌 sets, and grades.tsv into one
 * GradeRow per month branch with its reasons already written. The gods are read first because the
 * other two files name them. Any malformed row throws std::logic_error.
 */
#include "almanac/almanac_tables.h"

#include "calendar/table_rows.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace xichen::almanac {
namespace data {
std::optional<std::string_view> almanacFile(std::string_view path);
}

namespace {

using calendar::Branch;
using calendar::CyclePair;
using calendar::Stem;

// Empty pieces are dropped, so "甲,,乙" or a doubled space yields two items. The loop runs while
// from is at most the size so that the last piece is kept.
std::vector<std::string_view> split(std::string_view text, char by) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t at = text.find(by, from);
        if (at == std::string_view::npos)
            at = text.size();
        if (at > from)
            out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return out;
}

// Every table error ends here, and the message carries the offending text so that the bad row can
// be found.
[[noreturn]] void broken(std::string_view what) {
    throw std::logic_error("almanac table: " + std::string(what));
}

// Whether a day pair matches one item of a cell: a stem, a branch or a pair.
bool matches(std::string_view item, CyclePair day) {
    // Six bytes is two UTF-8 CJK characters, a whole pair such as 甲子, and it is compared by name.
    // A single character is tried as a stem before a branch, and anything else throws.
    if (item.size() == 6)
        return day.name() == item;
    if (auto s = Stem::fromText(item))
        return day.stem() == *s;
    if (auto b = Branch::fromText(item))
        return day.branch() == *b;
    broken(item);
}

Grade gradeOf(std::string_view text) {
    // Positions follow the Grade enumerators, so the index is the enum value: "中" at 2 gives
    // Grade::Middle. Grade::None has no name, and unlisted text throws.
    static constexpr std::string_view names[] = {"上", "上次", "中", "中次", "下", "下下"};
    for (int i = 0; i < 6; ++i)
        if (names[i] == text)
            return static_cast<Grade>(i);
    broken(text);
}

Tables load() {
    Tables t;
    std::vector<std::vector<std::string_view>> cellsOf;
    // The columns are name, kind, source volume, month cells and an optional 犹忌. A missing file is
    // read as empty text.
    for (const auto& row : calendar::tableRows(data::almanacFile("gods.tsv").value_or(""))) {
        if (row.size() < 4)
            broken("gods.tsv row");
        GodRow g{row[0], GodKind::Good, row[2]};
        // 吉, 凶 and 日 pick Good, Bad and DayTaboo; any other kind text counts as Officer.
        g.kind = row[1] == "吉"   ? GodKind::Good
                 : row[1] == "凶" ? GodKind::Bad
                 : row[1] == "日" ? GodKind::DayTaboo
                                  : GodKind::Officer;
        // The god's position in t.gods becomes its bit in every GodSet, so it is taken before the
        // push.
        const std::size_t i = t.gods.size();
        t.gods.push_back(g);
        if (row.size() > 4 && row[4] == "犹忌")
            t.heldEvenWithVirtue.set(i);
        const std::string_view cells = row[3];
        // This god is placed by a day count after the 节, one number per month, and not by cells.
        // Fewer than twelve numbers, or a non-number, throws.
        if (cells.starts_with("节后:")) {
            t.index.afterTerm = i;
            const auto days = split(cells.substr(std::string_view("节后:").size()), ' ');
            for (int k = 0; k < 12; ++k)
                t.afterTermDays[k] = std::stoi(std::string(days.at(k)));
            continue;
        }
        // 四离, 四绝 and 晦日 only have their index recorded; their cell text is not read, and they get
        // no cell bits.
        if (g.name == "四离") {
            t.index.fourPartings = i;
            continue;
        }
        if (g.name == "四绝") {
            t.index.fourEndings = i;
            continue;
        }
        if (g.name == "晦日") {
            t.index.lastLunarDay = i;
            continue;
        }
        std::vector<std::string_view> months = split(cells, ' ');
        // A single 每月: cell stands for all twelve months and is copied into each.
        if (months.size() == 1 && months[0].starts_with("每月:"))
            months = std::vector<std::string_view>(12, months[0].substr(std::string_view("每月:").size()));
        if (months.size() != 12)
            broken(g.name);
        for (int m = 0; m < 12; ++m) {
            if (months[m] == "-")
                continue;
            const auto items = split(months[m], ',');
            // Each item is tested against all sixty pairs: a branch such as "子" marks five days, a
            // stem marks six, and "甲子" marks one.
            for (int d = 0; d < 60; ++d)
                for (auto item : items)
                    if (matches(item, CyclePair(d + 1)))
                        t.cells[m][d].set(i);
        }
    }
    if (t.gods.size() > GodSet().size())
        broken("too many gods");
    auto godIndex = [&](std::string_view name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < t.gods.size(); ++i)
            if (t.gods[i].name == name)
                return i;
        return std::nullopt;
    };
    // Names with no row are skipped without error, and "-" gives the empty set.
    auto setOf = [&](std::string_view names) {
        GodSet set;
        if (names == "-")
            return set;
        for (auto name : split(names, ' '))
            if (auto i = godIndex(name))
                set.set(*i);
        // 神煞 not placed yet never match.
        return set;
    };
    t.virtues = setOf("天德 月德 天德合 月德合");
    // Falls back to row 0 when no 不将 row exists.
    t.index.unmatched = godIndex("不将").value_or(0);
    t.kindDays = setOf("天德合 月德合 天赦 天愿 月恩 四相 时德");
    // 往亡 and 气往亡 share their acts (卷十: "往亡 气往亡 忌 …").
    const GodSet departure = setOf("往亡");
    // The acts still allowed on 四离, 四绝 and the last lunar day (卷十 铺注条例), and those left unmarked on
    // 二分 and 二至.
    const GodSet none;
    constexpr std::string_view kAllowedOnParting =
        " 祭祀 解除 沐浴 剃头 整手足甲 补垣塞穴 扫舍宇 修饰垣墙 平治道涂 破屋坏垣 伐木 ";
    constexpr std::string_view kUnmarkedOnSolstice = " 上册受封 上表章 会亲友 出行 上官赴任 临政亲民 结婚姻 纳采问名 "
                                                     "嫁娶 进人口 移徙 开市 立券交易 捕捉 畋猎 取鱼 ";
    for (const auto& row : calendar::tableRows(data::almanacFile("acts.tsv").value_or(""))) {
        if (row.size() < 3)
            broken("acts.tsv row");
        ActRow a;
        a.name = row[0];
        a.yi = setOf(row[1]);
        a.ji = setOf(row[2]);
        // An act that 往亡 forbids is also forbidden by the 节后 god, so its bit is added beside 往亡's.
        if ((a.ji & departure).any())
            a.ji.set(t.index.afterTerm);
        // Every DayTaboo 忌 of the act goes into held, the set that no grade lifts.
        for (std::size_t i = 0; i < t.gods.size(); ++i)
            if (t.gods[i].kind == GodKind::DayTaboo && a.ji.test(i))
                a.held.set(i);
        // 亥日, 厌对, 八专, 四忌 and 四穷 still mark 忌嫁娶 whatever the grade (铺注条例).
        if (a.name == "嫁娶")
            a.held |= setOf("亥日 厌对 八专 四忌 四穷");
        // The name is padded with spaces and looked for in lists that are also padded, so only a
        // whole name matches and a name that is part of a listed one does not.
        const std::string key = " " + std::string(a.name) + " ";
        a.exemptOnParting = kAllowedOnParting.find(key) != std::string_view::npos;
        a.unmarkedOnSolstice = kUnmarkedOnSolstice.find(key) != std::string_view::npos;
        t.acts.push_back(a);
    }
    (void)none;
    for (const auto& row : calendar::tableRows(data::almanacFile("grades.tsv").value_or(""))) {
        if (row.size() < 4)
            broken("grades.tsv row");
        auto god = godIndex(row[0]);
        if (!god)
            broken(row[0]);
        // The branch column is read three bytes, one UTF-8 character, at a time, giving one
        // GradeRow per branch: "寅申" gives two rows.
        for (std::size_t at = 0; at < row[1].size(); at += 3) {
            auto b = Branch::fromText(row[1].substr(at, 3));
            if (!b)
                broken(row[1]);
            // monthBranch counts from 子 at 0, so 寅 (Branch number 3) is stored as 2.
            GradeRow g{*god, b->number() - 1, gradeOf(row[2]), {}, {}};
            // The order is god, branches, fourth column, then grade, which gives "月厌 寅申 成日 中" when
            // the grade column is 中 and the fourth is 成日.
            g.reason =
                std::string(row[0]) + " " + std::string(row[1]) + " " + std::string(row[3]) + " " + std::string(row[2]);
            // settled[0] is the case without a 德 and settled[1] the case with one; for 中 they end
            // "，无德，从忌不从宜" and "，有德，从宜不从忌".
            for (bool virtue : {false, true})
                g.settled[virtue] =
                    g.reason + (virtue ? "，有德，" : "，无德，") + std::string(settleName(settleOf(g.grade, virtue)));
            t.grades.push_back(std::move(g));
        }
    }
    // No gods, or any count of acts other than sixty, means a file was absent or cut short.
    if (t.gods.empty() || t.acts.size() != 60)
        broken("missing rows");
    return t;
}

} // namespace

// 上 always follows 宜 and 下下 always marks every act 忌. The grades between turn on the 德: 中次 drops
// both with a 德 and follows 忌 without one. Grade::None leaves the switch and drops both.
Settle settleOf(Grade g, bool virtue) {
    switch (g) {
    case Grade::Top:
        return Settle::FollowYi;
    case Grade::TopNext:
        return virtue ? Settle::FollowYi : Settle::DropBoth;
    case Grade::Middle:
        return virtue ? Settle::FollowYi : Settle::FollowJi;
    case Grade::MiddleNext:
        return virtue ? Settle::DropBoth : Settle::FollowJi;
    case Grade::Low:
        return virtue ? Settle::FollowJi : Settle::AllJi;
    case Grade::Lowest:
        return Settle::AllJi;
    case Grade::None:
        break;
    }
    return Settle::DropBoth;
}

std::string_view settleName(Settle s) {
    switch (s) {
    case Settle::FollowYi:
        return "从宜不从忌";
    case Settle::DropBoth:
        return "宜忌皆不注";
    case Settle::FollowJi:
        return "从忌不从宜";
    case Settle::AllJi:
        break;
    }
    return "诸事皆忌";
}

// As a function-local static, load runs on the first call only. If it throws, the exception
// reaches the caller, and the next call tries again.
const Tables& tables() {
    static const Tables t = load();
    return t;
}

} // namespace xichen::almanac
