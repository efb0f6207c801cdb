// Helpers shared by the chart tests.
#pragma once

#include "chart/birth_chart.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::chart::testing {

/// A chart from four pair texts, such as chartOf("丙寅", "庚寅", "乙卯", "丁亥").
inline BirthChart chartOf(std::string_view year, std::string_view month, std::string_view day, std::string_view hour) {
    const auto chart = BirthChart::of({year, month, day, hour});
    EXPECT_TRUE(chart.has_value()) << year << month << day << hour;
    return chart.value_or(BirthChart{});
}

} // namespace xichen::chart::testing
