// The sexagenary vocabulary: stems, branches, animals, elements, the sixty pairs, the 24 solar terms,
// month names, lunar day names, two-hour periods and sound elements, spelled as every table of the
// system spells them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace xichen::calendar {

inline constexpr std::string_view kStemText = "甲乙丙丁戊己庚辛壬癸";
inline constexpr std::string_view kBranchText = "子丑寅卯辰巳午未申酉戌亥";
inline constexpr std::string_view kAnimalText = "鼠牛虎兔龙蛇马羊猴鸡狗猪";
inline constexpr std::string_view kYangStemText = "甲丙戊庚壬";

/// One of the five elements, in the order the system lists them: 金 木 水 火 土.
enum class Element : std::uint8_t { Metal, Wood, Water, Fire, Earth };
std::string_view name(Element e);

/// A heavenly stem (天干), numbered 1 (甲) to 10 (癸).
class Stem {
public:
    constexpr explicit Stem(int number) : m_index(static_cast<std::uint8_t>(number - 1)) {}
    static std::optional<Stem> fromText(std::string_view oneChar);
    constexpr int number() const { return m_index + 1; }
    constexpr bool ok() const { return m_index < 10; }
    constexpr bool yang() const { return m_index % 2 == 0; }
    std::string_view name() const { return kStemText.substr(m_index * 3u, 3); }
    Element element() const;
    friend constexpr bool operator==(Stem, Stem) = default;

private:
    std::uint8_t m_index; // [0, 9]
};

/// An earthly branch (地支), numbered 1 (子) to 12 (亥).
class Branch {
public:
    constexpr explicit Branch(int number) : m_index(static_cast<std::uint8_t>(number - 1)) {}
    static std::optional<Branch> fromText(std::string_view oneChar);
    constexpr int number() const { return m_index + 1; }
    constexpr bool ok() const { return m_index < 12; }
    std::string_view name() const { return kBranchText.substr(m_index * 3u, 3); }
    /// The zodiac animal (属相) of the branch, the bare character.
    std::string_view animal() const { return kAnimalText.substr(m_index * 3u, 3); }
    /// The solar-term month name of a month branch: 寅 正 … 亥 十, 子 冬, 丑 腊.
    std::string_view monthName() const;
    friend constexpr bool operator==(Branch, Branch) = default;

private:
    std::uint8_t m_index; // [0, 11]
};

/// One of the sixty stem-branch pairs (干支), numbered 1 (甲子) to 60 (癸亥). An impossible pair
/// such as 甲丑 cannot be made.
class CyclePair {
public:
    constexpr explicit CyclePair(int number) : m_index(static_cast<std::uint8_t>(number - 1)) {}
    /// The one pair with both; none when one is yang and the other yin.
    static std::optional<CyclePair> of(Stem stem, Branch branch);
    static std::optional<CyclePair> fromText(std::string_view twoChars);
    constexpr int number() const { return m_index + 1; }
    constexpr bool ok() const { return m_index < 60; }
    constexpr Stem stem() const { return Stem(m_index % 10 + 1); }
    constexpr Branch branch() const { return Branch(m_index % 12 + 1); }
    /// The pair `steps` places further along the cycle (negative steps go back).
    constexpr CyclePair next(int steps = 1) const { return CyclePair(((m_index + steps) % 60 + 60) % 60 + 1); }
    std::string_view name() const;
    /// The sound element (纳音) of the pair, three characters.
    std::string_view soundElement() const;
    friend constexpr bool operator==(CyclePair, CyclePair) = default;

private:
    std::uint8_t m_index; // [0, 59]
};

/// One of the 24 solar terms (节气), numbered in the calendar's Gregorian order: 1 小寒, 2 大寒,
/// 3 立春 … 24 冬至. The odd-numbered terms open the solar-term months.
class SolarTerm {
public:
    constexpr explicit SolarTerm(int number) : m_index(static_cast<std::uint8_t>(number - 1)) {}
    constexpr int number() const { return m_index + 1; }
    constexpr bool ok() const { return m_index < 24; }
    constexpr bool opensMonth() const { return m_index % 2 == 0; }
    /// The Sun's apparent ecliptic longitude at the term, in degrees: 小寒 285 … 春分 0 … 冬至 270.
    constexpr int longitude() const { return (285 + 15 * m_index) % 360; }
    /// The branch of the month a month-opening term opens (小寒 丑, 立春 寅 … 大雪 子).
    constexpr Branch monthBranch() const { return Branch((m_index / 2 + 1) % 12 + 1); }
    std::string_view name() const;
    friend constexpr bool operator==(SolarTerm, SolarTerm) = default;

private:
    std::uint8_t m_index; // [0, 23]
};

static_assert(std::is_trivially_copyable_v<CyclePair> && !std::is_convertible_v<int, CyclePair>);
static_assert(std::is_trivially_copyable_v<Stem> && !std::is_convertible_v<int, Stem>);
static_assert(std::is_trivially_copyable_v<Branch> && !std::is_convertible_v<int, Branch>);
static_assert(SolarTerm(3).monthBranch() == Branch(3) && SolarTerm(1).monthBranch() == Branch(2) &&
              SolarTerm(23).monthBranch() == Branch(1));

/// The stem of a pair text (its left character) and its branch (its right character).
std::string_view stemOf(std::string_view pair);
std::string_view branchOf(std::string_view pair);

/// Month name of a month branch text ("寅" → "正"); empty for any other text.
std::string_view monthNameOfBranch(std::string_view branch);

/// The two-hour period (时辰) of a clock hour 0-23: 23 and 0 give 子, 1-2 丑 … 21-22 亥.
Branch hourPeriod(int hour);

/// Lunar month name: "正月" … "十月", "冬月", "腊月", with "闰" before a leap month.
std::string lunarMonthName(int month, bool leap);

/// Lunar day name, day 1-30: 初一 … 初十, 十一 … 十九, 廿十, 廿一 … 廿九, 三十.
std::string_view lunarDayName(int day);

/// The sound element of a pair text; empty for a text that is not one of the sixty pairs.
std::string_view soundElementOf(std::string_view pair);

/// The number of whole characters in a UTF-8 text.
std::size_t charCount(std::string_view text);

} // namespace xichen::calendar
