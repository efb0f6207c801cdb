/*
 * Turns a birth moment into ten luck pillars. The direction decides whether the count runs to the
 * next month-opening solar term or from the previous one, and the whole hours of that gap become a
 * start age. The pillars then step one pair at a time away from the birth's month pillar.
 * computeLuckPillars drives these helpers in that order and returns nullopt when the month pillar
 * or the terms cannot be found. The two text functions only read the finished block.
 */
#include "chart/luck.h"

#include "calendar/calendar_component.h"
#include "chart/chart_tables.h"

#include <algorithm>

namespace xichen::chart {

using calendar::CalendarComponent;
using calendar::CyclePair;
using calendar::LocalSeconds;
using calendar::Moment;

Sex sexOfText(std::string_view text) {
    return text == "男" ? Sex::Male : Sex::Female;
}

LuckDirection luckDirection(Sex sex, calendar::Stem yearStem) {
    // Both sides are booleans, so a yang-stem man and a yin-stem woman both compare equal and go
    // forward.
    return (sex == Sex::Male) == yearStem.yang() ? LuckDirection::Forward : LuckDirection::Backward;
}

StartAge startAgeOfHours(int hours) {
    StartAge age;
    age.years = hours / 72;
    // Example: 100 hours give 1 year, then 5 × 28 = 140 days, which split into 4 months and 20
    // days.
    const int days = 5 * (hours - 72 * age.years);
    age.months = days / 30;
    age.days = days - 30 * age.months;
    return age;
}

std::optional<int> hoursToMonthTerm(const Moment& birth, int birthYear, LuckDirection direction) {
    // The month-opening terms 立春, 惊蛰 … 大雪 and the January 小寒 of three years, in time order.
    std::array<LocalSeconds, 36> terms{};
    std::size_t count = 0;
    for (int year = birthYear - 1; year <= birthYear + 1; ++year) {
        for (int n = 1; n <= 23; n += 2) {
            const auto instant = CalendarComponent::SolarTermInstant(year, n);
            if (!instant)
                return std::nullopt;
            terms[count++] = calendar::secondsOf(*instant);
        }
    }
    // Sorting makes both scans below walk the terms in time order, whatever order the loop
    // produced them in.
    std::sort(terms.begin(), terms.end());

    const LocalSeconds born = calendar::secondsOf(birth);
    if (direction == LuckDirection::Forward) {
        for (LocalSeconds t : terms)
            if (t - born >= 3600)
                return static_cast<int>((t - born) / 3600);
        return std::nullopt;
    }
    for (auto it = terms.rbegin(); it != terms.rend(); ++it)
        if (*it < born)
            return static_cast<int>((born - *it) / 3600);
    return std::nullopt;
}

int currentLuckIndex(int startYears, int age) {
    for (int n = 1; n <= 9; ++n)
        if (age < startYears + 10 * n)
            return n - 1;
    return 9;
}

std::optional<LuckPillarBlock> computeLuckPillars(const Moment& birth, int birthYear, LuckDirection direction,
                                                  const Moment& now) {
    const auto monthPillar =
        CyclePair::fromText(CalendarComponent::FourPillarsOf(birth, CalendarComponent::Pillars::MonthOnly).month);
    if (!monthPillar)
        return std::nullopt;
    const auto hours = hoursToMonthTerm(birth, birthYear, direction);
    if (!hours)
        return std::nullopt;

    LuckPillarBlock block;
    block.direction = direction;
    block.hours = *hours;
    block.startAge = startAgeOfHours(*hours);
    const int step = direction == LuckDirection::Forward ? 1 : -1;
    for (int i = 0; i < 10; ++i) {
        block.ages[i] = block.startAge.years + 10 * i;
        block.years[i] = birthYear + block.startAge.years + 10 * i;
        // The first luck pillar is already one step away from the month pillar, never the month
        // pillar itself.
        block.pillars[i] = monthPillar->next(step * (i + 1));
    }
    block.currentIndex = currentLuckIndex(block.startAge.years, now.year - birthYear);
    return block;
}

std::string luckBlockText(const LuckPillarBlock& block) {
    std::string text = "行大运时间是" + std::to_string(block.startAge.years) + "岁" +
                       std::to_string(block.startAge.months) + "月" + std::to_string(block.startAge.days) +
                       "天\r\n\r\n";
    text += "年龄：";
    for (int age : block.ages)
        text += std::to_string(age) + "岁    ";
    text += "\r\n年份：";
    for (int year : block.years)
        text += std::to_string(year) + "    ";
    text += "\r\n大运：";
    for (std::size_t i = 0; i < block.pillars.size(); ++i) {
        if (i != 0)
            text += "    ";
        text += block.pillars[i].name();
    }
    text += "\r\n";
    return text;
}

std::string luckStageLines(const LuckPillarBlock& block, calendar::Stem dayStem) {
    std::string stages = "旺衰：";
    std::string gods = "十神：";
    for (CyclePair pillar : block.pillars) {
        const std::string_view stage = GrowthStageTable::of(dayStem, pillar.branch());
        stages += stage;
        // A one-character stage gets two more spaces than a two-character one, so the columns line
        // up.
        stages += calendar::charCount(stage) == 1 ? "      " : "    ";
        gods += TenGodTable::of(dayStem, pillar.stem());
        gods += "    ";
    }
    return stages + "\r\n\r\n" + gods + "\r\n\r\n";
}

} // namespace xichen::chart
