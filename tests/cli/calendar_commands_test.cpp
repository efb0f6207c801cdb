/*
 * Runs the calendar subcommands (terms, pillars, lunar, solar) through `run` and checks their exit
 * code, stdout and stderr. JSON output is compared byte for byte, so key order and field order are
 * part of what is checked. A "-" argument makes a subcommand read one input per line from standard
 * input and answer with one output line each. Bad input of any kind must exit 2, with stdout empty
 * and a single stderr line starting "xichen: error: ". Help requests exit 0.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;

// One whole JSON line of each calendar subcommand, keys and their order included: scripts read them.
TEST(CalendarCommands, TermsJson) {
    // n counts terms from 立春 = 1, and the list runs in that order. So 小寒 and 大寒 (23 and 24) close
    // the list even though they fall in January 2017. Each instant is printed to the second.
    const auto r = run({"terms", "2017", "--json"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(
        r.out,
        R"([{"n":1,"name":"立春","instant":"2017-02-03 23:34:04"},{"n":2,"name":"雨水","instant":"2017-02-18 19:31:20"},{"n":3,"name":"惊蛰","instant":"2017-03-05 17:32:44"},)"
        R"({"n":4,"name":"春分","instant":"2017-03-20 18:28:38"},{"n":5,"name":"清明","instant":"2017-04-04 22:17:20"},{"n":6,"name":"谷雨","instant":"2017-04-20 05:27:01"},)"
        R"({"n":7,"name":"立夏","instant":"2017-05-05 15:31:03"},{"n":8,"name":"小满","instant":"2017-05-21 04:30:56"},{"n":9,"name":"芒种","instant":"2017-06-05 19:36:37"},)"
        R"({"n":10,"name":"夏至","instant":"2017-06-21 12:24:09"},{"n":11,"name":"小暑","instant":"2017-07-07 05:50:42"},{"n":12,"name":"大暑","instant":"2017-07-22 23:15:22"},)"
        R"({"n":13,"name":"立秋","instant":"2017-08-07 15:40:00"},{"n":14,"name":"处暑","instant":"2017-08-23 06:20:13"},{"n":15,"name":"白露","instant":"2017-09-07 18:38:37"},)"
        R"({"n":16,"name":"秋分","instant":"2017-09-23 04:01:48"},{"n":17,"name":"寒露","instant":"2017-10-08 10:22:08"},{"n":18,"name":"霜降","instant":"2017-10-23 13:26:41"},)"
        R"({"n":19,"name":"立冬","instant":"2017-11-07 13:37:49"},{"n":20,"name":"小雪","instant":"2017-11-22 11:04:39"},{"n":21,"name":"大雪","instant":"2017-12-07 06:32:39"},)"
        R"({"n":22,"name":"冬至","instant":"2017-12-22 00:27:57"},{"n":23,"name":"小寒","instant":"2017-01-05 11:55:45"},{"n":24,"name":"大寒","instant":"2017-01-20 05:23:37"}])"
        "\n");
}

TEST(CalendarCommands, PillarsAndLunar) {
    auto r = run({"pillars", "2000-02-04 20:40:23", "--json"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, R"({"moment":"2000-02-04 20:40:23","year":"庚辰","month":"戊寅","day":"壬辰","hour":"庚戌"})"
                     "\n");
    // For this date termMonthByPillar (三) and termMonthByWalk (四) differ, so both are pinned.
    // weekday runs from 1 for Monday to 7 for Sunday, as 2024-02-04 (7) below also shows.
    r = run({"lunar", "1911-05-06", "--json"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, R"({"date":"1911-05-06","lunarYear":1911,"lunarMonth":4,"leap":false,"lunarDay":8,)"
                     R"("monthDays":29,"yearPillar":"辛亥","monthName":"四月","dayName":"初八","animal":"猪",)"
                     R"("text":"辛亥年四月初八   属相：猪","termMonthByPillar":"三","termMonthByWalk":"四",)"
                     R"("weekday":6,"term":null,"holiday":null})"
                     "\n");
    // solar maps a lunar year, month and day to the Gregorian date: 正月初一 of 1990 is 1990-01-27.
    r = run({"solar", "1990", "1", "1", "--json"});
    EXPECT_EQ(r.out, "{\"date\":\"1990-01-27\"}\n");
}

// Day 29 of a 29-day month and day 30 of a 30-day month are both accepted. Day 30 of 2024's 正月 is
// refused with exit 2.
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
        // Guards the substr below. If the output were shorter than tail, the start index would
        // wrap around and substr would throw instead of failing the test.
        ASSERT_GE(r.out.size(), tail.size());
        EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
    }
}

TEST(CalendarCommands, BatchIsOneLineOutPerLineIn) {
    // The first input line ends in \r\n and must still parse. Two lines in give two lines out, the
    // second for 2024-02-11, 初二.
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
    // Covers bad dates, a malformed time, out-of-range arguments, an unknown command, no arguments
    // at all, an unknown option and a missing date.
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
        // Exactly one newline: the error message is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    }
}

TEST(CalendarCommands, Help) {
    // Top-level help and per-subcommand help both exit 0, and the latter names the subcommand it
    // describes.
    EXPECT_EQ(run({"--help"}).code, 0);
    const auto r = run({"lunar", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("xichen lunar"), std::string::npos);
}
