// The four pillars of one birth and the chart positions named from them (年干 … 时柱).
#pragma once

#include "calendar/calendar_component.h"
#include "calendar/vocabulary.h"

#include <array>
#include <optional>
#include <string_view>

namespace xichen::chart {

/// A position of the chart: the four stems, the four branches and the four pillars.
enum class Position {
    YearStem,
    MonthStem,
    DayStem,
    HourStem,
    YearBranch,
    MonthBranch,
    DayBranch,
    HourBranch,
    YearPillar,
    MonthPillar,
    DayPillar,
    HourPillar
};

/// The year, month, day and hour pillars of a birth.
struct BirthChart {
    std::array<calendar::CyclePair, 4> pillars{calendar::CyclePair(1), calendar::CyclePair(1), calendar::CyclePair(1),
                                               calendar::CyclePair(1)};

    /// nullopt when any of the four texts is not a pair (a moment outside the calendar's range).
    static std::optional<BirthChart> of(const calendar::FourPillars& texts);

    calendar::CyclePair year() const { return pillars[0]; }
    calendar::CyclePair month() const { return pillars[1]; }
    calendar::CyclePair day() const { return pillars[2]; }
    calendar::CyclePair hour() const { return pillars[3]; }
    calendar::Stem dayStem() const { return pillars[2].stem(); }

    /// The one- or two-character text at a position.
    std::string_view text(Position p) const;
};

} // namespace xichen::chart
