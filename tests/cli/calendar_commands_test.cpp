#include "cli_run.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;

TEST(CalendarCommands, TermsJson) {
    const auto r = run({"terms", "2017", "--json"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind(R"([{"n":1,"name":"立春","instant":"2017-02-03 23:34:04"},)", 0), 0u);
    EXPECT_NE(r.out.find(R"({"n":24,"name":"大寒","instant":"2017-01-20 )"), std::string::npos);
}

TEST(CalendarCommands, PillarsAndLunar) {
    auto r = run({"pillars", "2000-02-04 20:40:23", "--json"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, R"({"moment":"2000-02-04 20:40:23","year":"庚辰","month":"戊寅","day":"壬辰","hour":"庚戌"})"
                     "\n");
    r = run({"lunar", "1911-05-06", "--json"});
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find(R"("termMonthByPillar":"三","termMonthByWalk":"四")"), std::string::npos);
    EXPECT_NE(r.out.find(R"("text":"辛亥年四月初八   属相：猪")"), std::string::npos);
    r = run({"solar", "1990", "1", "1", "--json"});
    EXPECT_EQ(r.out, "{\"date\":\"1990-01-27\"}\n");
}

TEST(CalendarCommands, SolarTakesTheLastDayOfEveryMonthLength) {
    // 2024: 正月 has 29 days, 二月 30.
    EXPECT_EQ(run({"solar", "2024", "1", "29"}).out, "2024-03-09\n");
    EXPECT_EQ(run({"solar", "2024", "2", "30", "--json"}).out, "{\"date\":\"2024-04-08\"}\n");
    EXPECT_EQ(run({"solar", "2024", "1", "30"}).code, 2);
}

// The weekday, the term of the day and the holiday mark follow the older fields, in that order.
TEST(CalendarCommands, LunarJsonEndsWithWeekdayTermAndHoliday) {
    const struct {
        const char* date;
        const char* tail;
    } cases[] = {
        {"2024-02-04", R"("termMonthByWalk":"正","weekday":7,"term":"立春","holiday":{"name":"春节","kind":"班"}})"},
        {"2024-02-10", R"("weekday":6,"term":null,"holiday":{"name":"春节","kind":"休"}})"},
        {"2025-10-06", R"("weekday":1,"term":null,"holiday":{"name":"国庆节、中秋节","kind":"休"}})"},
        {"2024-12-21", R"("weekday":6,"term":"冬至","holiday":null})"},
        {"2027-02-06", R"("weekday":6,"term":null,"holiday":null})"}, // a year not yet published
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const auto r = run({"lunar", c.date, "--json"});
        ASSERT_EQ(r.code, 0);
        const std::string tail = std::string(c.tail) + "\n";
        ASSERT_GE(r.out.size(), tail.size());
        EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    }
}

TEST(CalendarCommands, BatchIsOneLineOutPerLineIn) {
    const auto r = run({"lunar", "-", "--json"}, "2024-02-10\r\n2024-02-11\n");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_NE(r.out.find("\"dayName\":\"初二\""), std::string::npos);
    // A bad line keeps its place with an error object, and the run ends with exit 2.
    const auto bad = run({"pillars", "-", "--json"}, "2024-02-10 10:00\n2024-02-30 10:00\n2024-02-11 10:00\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 3);
    EXPECT_NE(bad.out.find("\"error\""), std::string::npos);
    EXPECT_EQ(bad.err.rfind("xichen: error: ", 0), 0u);
}

TEST(CalendarCommands, BadInputExitsTwoWithOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"lunar", "2023-02-30"},
        {"lunar", "1901-02-18"},
        {"pillars", "2024-02-10 10:ab"},
        {"terms", "1879"},
        {"solar", "2023", "1", "30"},
        {"solar", "2020", "13", "1"},
        {"nosuchcommand"},
        {},
        {"lunar", "--bogus", "2024-01-01"},
        {"lunar"},
    };
    for (const auto& args : cases) {
        std::string words;
        for (const std::string& arg : args)
            words += arg + " ";
        SCOPED_TRACE(words);
        const auto r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

TEST(CalendarCommands, Help) {
    EXPECT_EQ(run({"--help"}).code, 0);
    const auto r = run({"lunar", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("xichen lunar"), std::string::npos);
}
