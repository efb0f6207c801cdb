#include "calendar/calendar_component.h"

#include "calendar/calendar_data.h"

namespace xichen::calendar {
namespace {

const DayNumber kFirstDayNumber = dayNumber(kFirstDay);
const DayNumber kLastDayNumber = dayNumber(kLastDay);

// 1901-01-01 is 己卯 (pair 16).
const DayNumber kDayPillarEpoch = dayNumber({1901, 1, 1});
constexpr int kDayPillarEpochIndex = 15;

struct MonthPosition {
    int pillarYear;  // the year of the year pillar
    int branchIndex; // 0 = 寅 … 11 = 丑
};

// The solar-term month of a moment: the last month-opening term at or before it.
MonthPosition monthPosition(LocalSeconds s, int year) {
    // Month-opening terms of `year` in order: 小寒(丑) 立春(寅) 惊蛰(卯) … 大雪(子).
    const YearTerms& t = *calendar_data::terms(year);
    int opened = -1; // how many of this year's month-opening terms have been reached
    for (int i = 0; i < 24; i += 2) {
        if (s >= t[i])
            opened = i / 2;
        else
            break;
    }
    // Before 小寒: still the 子 month opened by 大雪 of the year before.
    if (opened < 0)
        return {year - 1, 10};
    if (opened == 0)
        return {year - 1, 11};
    return {year, opened - 1};
}

} // namespace

bool inRange(const Date& d) {
    const DayNumber n = dayNumber(d);
    return isValid(d) && n >= kFirstDayNumber && n <= kLastDayNumber;
}

FourPillars CalendarComponent::FourPillarsOf(const Moment& m, Pillars which) {
    if (!isValid(m) || !inRange(m.date()))
        return {};
    const LocalSeconds s = secondsOf(m);
    const MonthPosition pos = monthPosition(s, m.year);
    // 甲 and 己 years open with 丙寅, 乙 and 庚 with 戊寅, and so on: 寅 month of year stem s is pair 12·(s mod 5) + 3.
    const CyclePair yearPair = CyclePair(((pos.pillarYear - 4) % 60 + 60) % 60 + 1);
    const int yearStem = yearPair.stem().number() - 1;
    const CyclePair monthPair = CyclePair(((yearStem % 5) * 12 + 2 + pos.branchIndex) % 60 + 1);
    FourPillars out;
    out.month = monthPair.name();
    if (which == Pillars::MonthOnly)
        return out;
    out.year = yearPair.name();
    const DayNumber day = dayNumber(m.date()) + (m.hour >= 23 ? 1 : 0);
    const CyclePair dayPair =
        CyclePair(static_cast<int>(((day - kDayPillarEpoch + kDayPillarEpochIndex) % 60 + 60) % 60) + 1);
    out.day = dayPair.name();
    // The 子 hour of a 甲 or 己 day is 甲子, of 乙 or 庚 丙子, … continuing in sequence.
    const int dayStem = dayPair.stem().number() - 1;
    const CyclePair hourPair = CyclePair(((dayStem % 5) * 12 + hourPeriod(m.hour).number() - 1) % 60 + 1);
    out.hour = hourPair.name();
    return out;
}

std::string pillarsText(const FourPillars& p) {
    std::string s(p.year);
    ((((s += ' ') += p.month) += ' ') += p.day) += ' ';
    return s += p.hour;
}

std::string_view CalendarComponent::AnimalOfYearNumber(int year) {
    return Branch(((year - 4) % 12 + 12) % 12 + 1).animal();
}

std::string_view CalendarComponent::AnimalOfMoment(const Moment& m) {
    const FourPillars p = FourPillarsOf(m);
    if (p.empty())
        return {};
    return Branch::fromText(branchOf(p.year))->animal();
}

std::string CalendarComponent::LunarText(const Moment& m, std::string_view format) {
    if (!isValid(m) || !inRange(m.date()))
        return {};
    const auto lunar = calendar_data::lunarDateOf(dayNumber(m.date()));
    if (!lunar)
        return {};
    const std::string_view yearPillar = FourPillarsOf(m).year;
    std::string out;
    out.reserve(format.size() + 24);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        switch (format[++i]) {
        case 'Y':
            out += yearPillar;
            break;
        case 'S':
            out += Branch::fromText(branchOf(yearPillar))->animal();
            break;
        case 'M':
            out += lunarMonthName(lunar->month, lunar->leap);
            break;
        case 'D':
            out += lunarDayName(lunar->day);
            break;
        case 'y':
            out += std::to_string(m.year);
            break;
        case 'm':
            out += std::to_string(m.month);
            break;
        case 'd':
            out += std::to_string(m.day);
            break;
        default:
            out += '%';
            out += format[i];
        }
    }
    return out;
}

std::optional<Moment> CalendarComponent::SolarTermInstant(int year, int n) {
    if (year < 1880 || year > 2079 || n < 1 || n > 24)
        return std::nullopt;
    // n = 1 立春 is the calendar's term 3; n = 23, 24 are 小寒 and 大寒, its terms 1 and 2.
    const int index = n <= 22 ? n + 2 : n - 22;
    return momentOf(*calendar_data::term(year, index));
}

std::optional<SolarTerm> CalendarComponent::SolarTermOn(const Date& d) {
    const YearTerms* terms = d.year >= 1880 && d.year <= 2079 ? calendar_data::terms(d.year) : nullptr;
    if (!terms)
        return std::nullopt;
    const LocalSeconds dayStart = dayNumber(d) * 86400;
    for (std::size_t i = 0; i < terms->size(); ++i)
        if ((*terms)[i] >= dayStart && (*terms)[i] < dayStart + 86400)
            return SolarTerm(static_cast<int>(i) + 1);
    return std::nullopt;
}

} // namespace xichen::calendar
