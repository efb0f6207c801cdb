/*
 * Spells the sexagenary vocabulary from fixed strings of three-byte UTF-8 characters. Each name is
 * the substring at index × 3, or index × 6 for the two-character term names. Text is turned back
 * into numbers by scanning those strings in three-byte steps. The sixty pair names are built once
 * at compile time from the stem and branch strings, and the lunar day names are built once on
 * their first use.
 */
#include "calendar/vocabulary.h"

#include <array>

namespace xichen::calendar {
namespace {

constexpr std::string_view kElementText = "金木水火土";
// 寅 正, 卯 二 … 亥 十, 子 冬, 丑 腊: the month names in branch order from 子.
constexpr std::string_view kMonthNameByBranch = "冬腊正二三四五六七八九十";
constexpr std::string_view kLunarMonthNames = "正二三四五六七八九十冬腊";
constexpr std::string_view kTermNames =
    "小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至";

// 纳音: one name for each two consecutive pairs, 甲子乙丑 海中金 … 壬戌癸亥 大海水.
constexpr std::array<std::string_view, 30> kSoundElements = {
    "海中金", "炉中火", "大林木", "路边土", "剑锋金", "山头火", "涧下水", "城墙土", "白蜡金", "杨柳木",
    "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金泊金",
    "佛灯火", "天河水", "大驿土", "钗钏金", "桑松木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

// Each pair name is six bytes: the stem at i % 10 followed by the branch at i % 12. For example, i
// = 10 gives 甲 and 戌, which is pair 11, 甲戌.
struct PairNames {
    std::array<std::array<char, 6>, 60> text{};
    constexpr PairNames() {
        for (int i = 0; i < 60; ++i) {
            for (int b = 0; b < 3; ++b) {
                text[i][b] = kStemText[(i % 10) * 3 + b];
                text[i][3 + b] = kBranchText[(i % 12) * 3 + b];
            }
        }
    }
};
constexpr PairNames kPairNames;

// Finds a one-character text among the characters of `list`; returns its 0-based position.
std::optional<int> indexIn(std::string_view list, std::string_view oneChar) {
    // Every character in the lists is three bytes, so only a three-byte text can match. The scan
    // moves by whole characters, so a match never straddles two of them.
    if (oneChar.size() != 3)
        return std::nullopt;
    for (std::size_t i = 0; i + 3 <= list.size(); i += 3)
        if (list.substr(i, 3) == oneChar)
            return static_cast<int>(i / 3);
    return std::nullopt;
}

} // namespace

std::string_view name(Element e) {
    // The enum's order matches kElementText, so Metal (0) gives 金 and Earth (4) gives 土.
    return kElementText.substr(static_cast<std::size_t>(e) * 3, 3);
}

std::optional<Stem> Stem::fromText(std::string_view oneChar) {
    if (auto i = indexIn(kStemText, oneChar))
        return Stem(*i + 1);
    return std::nullopt;
}

// 甲乙木, 丙丁火, 戊己土, 庚辛金, 壬癸水.
Element Stem::element() const {
    constexpr std::array<Element, 5> byPair = {Element::Wood, Element::Fire, Element::Earth, Element::Metal,
                                               Element::Water};
    // Stems pair off by index, so index / 2 picks the element: 丙 has index 2, which gives 1 and so
    // Fire.
    return byPair[m_index / 2];
}

std::optional<Branch> Branch::fromText(std::string_view oneChar) {
    if (auto i = indexIn(kBranchText, oneChar))
        return Branch(*i + 1);
    return std::nullopt;
}

std::string_view Branch::monthName() const {
    return kMonthNameByBranch.substr(m_index * 3u, 3);
}

std::optional<CyclePair> CyclePair::of(Stem stem, Branch branch) {
    // The pair number n satisfies n ≡ stem (mod 10) and n ≡ branch (mod 12).
    for (int n = stem.number(); n <= 60; n += 10)
        if ((n - 1) % 12 + 1 == branch.number())
            return CyclePair(n);
    return std::nullopt;
}

std::optional<CyclePair> CyclePair::fromText(std::string_view twoChars) {
    if (twoChars.size() != 6)
        return std::nullopt;
    auto stem = Stem::fromText(twoChars.substr(0, 3));
    auto branch = Branch::fromText(twoChars.substr(3, 3));
    if (!stem || !branch)
        return std::nullopt;
    return of(*stem, *branch);
}

std::string_view CyclePair::name() const {
    // The view points into the compile-time table, so it stays valid for the whole run.
    return {kPairNames.text[m_index].data(), 6};
}

std::string_view CyclePair::soundElement() const {
    // Two consecutive pairs share one sound element: indexes 0 and 1 (甲子, 乙丑) both give 海中金.
    return kSoundElements[m_index / 2];
}

std::string_view SolarTerm::name() const {
    // Term names are two characters, six bytes each, in the order 小寒 first.
    return kTermNames.substr(m_index * 6u, 6);
}

std::string_view stemOf(std::string_view pair) {
    // A text shorter than one character is returned whole rather than cut past its end.
    return pair.substr(0, std::min<std::size_t>(3, pair.size()));
}

std::string_view branchOf(std::string_view pair) {
    // Needs both characters; anything shorter than six bytes gives empty.
    return pair.size() >= 6 ? pair.substr(3, 3) : std::string_view{};
}

std::string_view monthNameOfBranch(std::string_view branch) {
    if (auto b = Branch::fromText(branch))
        return b->monthName();
    return {};
}

Branch hourPeriod(int hour) {
    // Hours 23 and 0 share 子. The other hours pair off from 1: hour 1 gives 0 / 2 + 2 = 2 (丑), and
    // hour 22 gives 21 / 2 + 2 = 12 (亥).
    if (hour == 23 || hour == 0)
        return Branch(1);
    return Branch((hour - 1) / 2 + 2);
}

std::string lunarMonthName(int month, bool leap) {
    std::string text = leap ? "闰" : "";
    // month must lie in 1–12; its name starts at byte (month − 1) × 3.
    text += kLunarMonthNames.substr(static_cast<std::size_t>(month - 1) * 3, 3);
    text += "月";
    return text;
}

std::string_view lunarDayName(int day) {
    // 初一 … 初十 十一 … 十九 廿十 廿一 … 廿九 三十: days 20 and 30 take the tens character of day / 10.
    static const std::array<std::string, 30> names = [] {
        constexpr std::string_view tens = "初十廿三";
        constexpr std::string_view units = "一二三四五六七八九十";
        std::array<std::string, 30> out;
        for (int d = 1; d <= 30; ++d) {
            // Days 20 and 30 take their tens character from d / 10 (廿, 三), so they read 廿十 and 三十.
            // Other days use (d − 1) / 10, so day 10 stays 初十 and day 21 becomes 廿一.
            const int ten = (d == 20 || d == 30) ? d / 10 : (d - 1) / 10;
            out[d - 1] = std::string(tens.substr(ten * 3, 3)) + std::string(units.substr(((d - 1) % 10) * 3, 3));
        }
        return out;
    }();
    // Any day outside 1–30 gives an empty name rather than indexing past the table.
    if (day < 1 || day > 30)
        return {};
    return names[day - 1];
}

std::string_view soundElementOf(std::string_view pair) {
    if (auto p = CyclePair::fromText(pair))
        return p->soundElement();
    return {};
}

std::size_t charCount(std::string_view text) {
    std::size_t count = 0;
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), which is one per
    // character.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace xichen::calendar
