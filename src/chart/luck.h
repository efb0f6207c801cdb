// The luck pillars (大运): the counting direction, the start age from the distance to the nearest
// month-opening solar term, the ten luck pillars with their ages and years, the current one, and the
// lines that show them. Shared by the four-pillar reading and the compatibility report.
#pragma once

#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace xichen::chart {

/// The person's sex as the form gives it: "男" is male, any other text counts as female.
enum class Sex { Male, Female };
Sex sexOfText(std::string_view text);

/// Whether the luck pillars step forward or backward through the sixty pairs from the month pillar.
enum class LuckDirection { Forward, Backward };

/// 阳男阴女顺行, 阴男阳女逆行: forward for a man born in a yang-stem year (甲丙戊庚壬) and for a woman
/// born in a yin-stem year, backward otherwise.
LuckDirection luckDirection(Sex sex, calendar::Stem yearStem);

/// The age at which the first luck pillar begins.
struct StartAge {
    int years = 0;  // [0, 10]
    int months = 0; // [0, 11]
    int days = 0;   // [0, 29]
    friend bool operator==(const StartAge&, const StartAge&) = default;
};

/// 三天为一岁, 一时辰为十天: three days count as one year, so 72 hours make a year, one hour five days
/// and thirty days a month.
StartAge startAgeOfHours(int hours);

/// Whole hours (fraction dropped) between the birth and its month-opening term: forward, to the first
/// term at least one whole hour after the birth; backward, from the last term before it. The terms are
/// those of the years birthYear − 1 to birthYear + 1. nullopt when those terms are not known.
std::optional<int> hoursToMonthTerm(const calendar::Moment& birth, int birthYear, LuckDirection direction);

/// The index (0-9) of the current luck pillar for a current age: the first n from 1 to 9 with
/// age < startYears + 10n, so anyone younger than startYears + 10 is in the first; from startYears + 90
/// on, the tenth.
int currentLuckIndex(int startYears, int age);

/// The luck computation's result (`LuckPillarBlock`).
struct LuckPillarBlock {
    LuckDirection direction = LuckDirection::Forward;
    int hours = 0; // whole hours to the month-opening term
    StartAge startAge;
    std::array<int, 10> ages{};  // start years + 0, 10, … 90
    std::array<int, 10> years{}; // birth year + start years + 0, 10, … 90
    std::array<calendar::CyclePair, 10> pillars{calendar::CyclePair(1), calendar::CyclePair(1), calendar::CyclePair(1),
                                                calendar::CyclePair(1), calendar::CyclePair(1), calendar::CyclePair(1),
                                                calendar::CyclePair(1), calendar::CyclePair(1), calendar::CyclePair(1),
                                                calendar::CyclePair(1)};
    int currentIndex = 0; // [0, 9]: the luck pillar the current year falls in
    calendar::CyclePair current() const { return pillars[static_cast<std::size_t>(currentIndex)]; }
};

/// The luck pillars of a birth. `birthYear` is the lunar year number of the birth date (LunarYear of
/// the date box); `now` is the current moment, of which only the Gregorian year is used (current age =
/// now.year − birthYear). Past the last defined range (age ≥ start years + 90) the current pillar is
/// the tenth. nullopt for a birth outside the calendar's range.
std::optional<LuckPillarBlock> computeLuckPillars(const calendar::Moment& birth, int birthYear, LuckDirection direction,
                                                  const calendar::Moment& now);

/// The block's four lines: "行大运时间是…岁…月…天", "年龄：", "年份：", "大运：".
std::string luckBlockText(const LuckPillarBlock& block);

/// The two lines written after the block: "旺衰：" with each luck pillar's growth stage from the day
/// stem and "十神：" with each luck pillar stem's ten god, each line followed by a blank line.
std::string luckStageLines(const LuckPillarBlock& block, calendar::Stem dayStem);

} // namespace xichen::chart
