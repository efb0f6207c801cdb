// Births near a pillar's edge: each warning on both sides of its edge, and the moments just outside.
#include "calendar/birth_moment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace xichen::calendar;

// 2024-03-20 is far from any 节; 小暑 2024 is at 07-06 22:20:03, 立春 2024 at 02-04 16:27:08.
TEST(BoundaryWarnings, EachEdgeOnBothSidesAndJustOutside) {
    const struct {
        Moment birth;
        std::vector<std::string> warnings;
    } cases[] = {
        {{2024, 3, 20, 10, 50, 0}, {"出生时刻距 11:00 仅 10 分钟：若实际出生晚于该时刻，时柱为戊午而非丁巳。"}},
        {{2024, 3, 20, 10, 49, 59}, {}},
        {{2024, 3, 20, 11, 10, 0}, {"出生时刻距 11:00 仅 10 分钟：若实际出生早于该时刻，时柱为丁巳而非戊午。"}},
        {{2024, 3, 20, 11, 10, 1}, {}},
        {{2024, 3, 20, 0, 59, 30}, {"出生时刻距 01:00 不足 1 分钟：若实际出生晚于该时刻，时柱为癸丑而非壬子。"}},
        {{2024, 3, 20, 12, 0, 0}, {}}, // an even hour is no edge
        {{2024, 3, 20, 0, 5, 0}, {}},  // nor is midnight: the day turned at 23:00
        {{2024, 3, 20, 22, 50, 0},
         {"出生时刻距 23:00 仅 10 分钟（本程序的日柱在 23:00 "
          "换日）：若实际出生晚于该时刻，日柱为甲申、时柱为甲子而非癸未、"
          "癸亥。"}},
        {{2024, 3, 20, 23, 10, 0},
         {"出生时刻距 23:00 仅 10 分钟（本程序的日柱在 23:00 "
          "换日）：若实际出生早于该时刻，日柱为癸未、时柱为癸亥而非甲申、"
          "甲子。"}},
        {{2024, 3, 20, 23, 10, 1}, {}},
        {{2024, 7, 6, 20, 20, 3}, {"出生时刻距小暑 22:20:03 仅 120 分钟：若实际出生晚于该时刻，月柱为辛未而非庚午。"}},
        {{2024, 7, 6, 20, 20, 2}, {}},
        {{2024, 7, 7, 0, 20, 3}, {"出生时刻距小暑 22:20:03 仅 120 分钟：若实际出生早于该时刻，月柱为庚午而非辛未。"}},
        {{2024, 7, 7, 0, 20, 4}, {}},
        {{2024, 7, 6, 22, 20, 3}, {"出生时刻恰在小暑 22:20:03：若实际出生早于该时刻，月柱为庚午而非辛未。"}},
        {{2024, 2, 4, 16, 0, 0},
         {"出生时刻距立春 16:27:08 仅 27 分钟：若实际出生晚于该时刻，年柱为甲辰、月柱为丙寅而非癸卯、乙丑。"}},
        // Two edges at once: 立春 and the hour that begins at 17:00.
        {{2024, 2, 4, 17, 0, 0},
         {"出生时刻距立春 16:27:08 仅 32 分钟：若实际出生早于该时刻，年柱为癸卯、月柱为乙丑而非甲辰、丙寅。",
          "出生时刻恰在 17:00：若实际出生早于该时刻，时柱为庚申而非辛酉。"}},
        {{1901, 2, 18, 22, 55, 0}, {}}, // outside the range
        // Before 1970, where moments count backwards: the calendar's first day, the eve of the epoch, an
        // odd hour, and 立春 1949 at 11:22:50 (11:22:50.218) from both sides.
        {{1901, 2, 19, 22, 50, 0},
         {"出生时刻距 23:00 仅 10 分钟（本程序的日柱在 23:00 "
          "换日）：若实际出生晚于该时刻，日柱为己巳、时柱为甲子而非戊辰、"
          "癸亥。"}},
        {{1969, 12, 31, 22, 55, 0},
         {"出生时刻距 23:00 仅 5 分钟（本程序的日柱在 23:00 "
          "换日）：若实际出生晚于该时刻，日柱为辛巳、时柱为戊子而非庚辰、"
          "丁亥。"}},
        {{1969, 12, 31, 23, 5, 0},
         {"出生时刻距 23:00 仅 5 分钟（本程序的日柱在 23:00 "
          "换日）：若实际出生早于该时刻，日柱为庚辰、时柱为丁亥而非辛巳、"
          "戊子。"}},
        {{1966, 5, 16, 10, 50, 0}, {"出生时刻距 11:00 仅 10 分钟：若实际出生晚于该时刻，时柱为壬午而非辛巳。"}},
        {{1966, 5, 16, 10, 49, 59}, {}},
        {{1949, 2, 4, 10, 0, 0},
         {"出生时刻距立春 11:22:50 仅 82 分钟：若实际出生晚于该时刻，年柱为己丑、月柱为丙寅而非戊子、乙丑。"}},
        {{1949, 2, 4, 13, 22, 50},
         {"出生时刻距立春 11:22:50 仅 120 分钟：若实际出生早于该时刻，年柱为戊子、月柱为乙丑而非己丑、丙寅。"}},
        {{1949, 2, 4, 13, 22, 51}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoText(c.birth));
        EXPECT_EQ(BoundaryWarnings(c.birth), c.warnings);
    }
    EXPECT_EQ(BoundaryWarnings({2024, 3, 20, 10, 55, 0}, "新郎"),
              std::vector<std::string>{"新郎出生时刻距 11:00 仅 5 分钟：若实际出生晚于该时刻，时柱为戊午而非丁巳。"});
}

// Each summer of 1986-1991 read as clock time: outside, inside, the hour the clocks skipped (no such
// clock time) and the hour they showed twice (ambiguous: the first, summer-time reading is used).
TEST(SummerTime, EachYearInsideOutsideSkippedAndRepeatedHour) {
    const struct {
        int year, startMonth, startDay, endMonth, endDay;
    } summers[] = {{1986, 5, 4, 9, 14},  {1987, 4, 12, 9, 13}, {1988, 4, 17, 9, 11},
                   {1989, 4, 16, 9, 17}, {1990, 4, 15, 9, 16}, {1991, 4, 14, 9, 15}};
    ASSERT_EQ(ChinaSummerTimes().size(), 6u);
    for (const auto& s : summers) {
        SCOPED_TRACE(s.year);
        const auto read = [](Moment m) { return ReadClockTime(m); };
        // Before the start and after the end (standard time): unchanged, no warning.
        for (const Moment m :
             {Moment{s.year, s.startMonth, s.startDay, 1, 59, 59}, Moment{s.year, s.endMonth, s.endDay, 2, 0, 0}}) {
            EXPECT_EQ(read(m).standard, m);
            EXPECT_TRUE(read(m).error.empty() && read(m).note.empty());
            EXPECT_FALSE(SummerTimeWarning(m).has_value());
        }
        // The skipped hour: no such clock time.
        const Moment skipped{s.year, s.startMonth, s.startDay, 2, 30, 0};
        EXPECT_NE(read(skipped).error.find("作为钟表时间不存在"), std::string::npos);
        EXPECT_NE(SummerTimeWarning(skipped).value_or("").find("跳过的一小时"), std::string::npos);
        // Inside: one hour back, from the first clock second to the last one before the repeated hour.
        for (const Moment m : {Moment{s.year, s.startMonth, s.startDay, 3, 0, 0}, Moment{s.year, 7, 1, 10, 0, 0},
                               Moment{s.year, s.endMonth, s.endDay, 0, 59, 59}}) {
            const ClockReading r = read(m);
            EXPECT_EQ(secondsOf(r.standard), secondsOf(m) - 3600) << isoText(m);
            EXPECT_NE(r.note.find("按夏令时的钟表时间读"), std::string::npos);
            EXPECT_NE(SummerTimeWarning(m).value_or("").find("若所记为当时的钟表时间，北京标准时间为"),
                      std::string::npos);
        }
        // The repeated hour: ambiguous; the summer-time reading is used and the other one named.
        const Moment twice{s.year, s.endMonth, s.endDay, 1, 30, 0};
        const ClockReading r = read(twice);
        EXPECT_EQ(r.standard, (Moment{s.year, s.endMonth, s.endDay, 0, 30, 0}));
        EXPECT_NE(r.note.find("有两种可能"), std::string::npos);
        EXPECT_NE(SummerTimeWarning(twice).value_or("").find("重复走过的一小时"), std::string::npos);
    }
    EXPECT_EQ(*SummerTimeWarning({1988, 7, 1, 10, 0, 0}, "新郎"),
              "新郎出生时刻1988年7月1日10时在1988年夏令时（4月17日2时至9月11日2时，钟表比北京标准时间快 1 "
              "小时）期间：若所记为当时的钟表时间，北京标准时间为1988年7月1日9时。");
    EXPECT_FALSE(SummerTimeWarning({1992, 7, 1, 10, 0, 0}).has_value());
    EXPECT_FALSE(SummerTimeWarning({1985, 7, 1, 10, 0, 0}).has_value());
}

// The seconds on each side of every edge of each summer, read as the clock showed them and warned of as
// standard time: the last second before the skipped hour, its first and last seconds, the first summer
// second; the last summer second, the first and last seconds of the hour shown twice, the first second after.
TEST(SummerTime, EveryEdgeSecondOfEachSummer) {
    enum class Kind { Standard, Skipped, Summer, Twice };
    const struct {
        bool endDay; // the day the summer ends, else the day it starts
        int hour, minute, second;
        Kind kind;
        int standardHour; // the hour of the standard-time reading (Summer and Twice)
    } edges[] = {
        {false, 1, 59, 59, Kind::Standard, 1}, {false, 2, 0, 0, Kind::Skipped, 0},
        {false, 2, 59, 59, Kind::Skipped, 0},  {false, 3, 0, 0, Kind::Summer, 2},
        {true, 0, 59, 59, Kind::Summer, 23},   {true, 1, 0, 0, Kind::Twice, 0},
        {true, 1, 59, 59, Kind::Twice, 0},     {true, 2, 0, 0, Kind::Standard, 2},
    };
    for (const SummerTime& summer : ChinaSummerTimes()) {
        for (const auto& e : edges) {
            const Date day = momentOf(e.endDay ? summer.end : summer.start).date();
            const Moment clock = Moment::at(day, e.hour, e.minute, e.second);
            SCOPED_TRACE(isoText(clock));
            const ClockReading r = ReadClockTime(clock);
            const std::string warning = SummerTimeWarning(clock).value_or("");
            switch (e.kind) {
            case Kind::Standard:
                EXPECT_EQ(r.standard, clock);
                EXPECT_TRUE(r.error.empty() && r.note.empty()) << r.error << r.note;
                EXPECT_EQ(warning, "");
                break;
            case Kind::Skipped:
                EXPECT_NE(r.error.find("作为钟表时间不存在"), std::string::npos) << r.error;
                EXPECT_NE(warning.find("跳过的一小时"), std::string::npos) << warning;
                break;
            case Kind::Summer:
            case Kind::Twice:
                EXPECT_TRUE(r.error.empty()) << r.error;
                EXPECT_EQ(secondsOf(r.standard), secondsOf(clock) - 3600);
                EXPECT_EQ(r.standard.hour, e.standardHour);
                EXPECT_NE(r.note.find(e.kind == Kind::Twice ? "有两种可能" : "按夏令时的钟表时间读"), std::string::npos)
                    << r.note;
                EXPECT_NE(warning.find(e.kind == Kind::Twice ? "重复走过的一小时" : "若所记为当时的钟表时间"),
                          std::string::npos)
                    << warning;
                break;
            }
        }
    }
}

// True solar time against an independent computation: the equation of time of the astronomy-engine
// library (geocentric apparent right ascension and apparent sidereal time), run outside the project, and
// the birthplaces' longitudes: 2024-11-03 has the year's largest equation of time (+16 min 27 s),
// 2024-02-11 nearly its lowest (−14 min 11 s).
TEST(SolarTime, ListedCitiesToTheSecond) {
    const struct {
        std::string_view place;
        Moment standard, solar;
    } cases[] = {
        {"乌鲁木齐", {2024, 11, 3, 12, 0, 0}, {2024, 11, 3, 10, 6, 51}},
        {"上海", {2024, 11, 3, 12, 0, 0}, {2024, 11, 3, 12, 22, 17}},
        {"北京", {2024, 2, 11, 8, 30, 0}, {2024, 2, 11, 8, 1, 24}},
        {"乌鲁木齐", {2024, 2, 11, 8, 30, 0}, {2024, 2, 11, 6, 6, 13}},
        {"上海", {2024, 2, 11, 8, 30, 0}, {2024, 2, 11, 8, 21, 39}},
        {"北京", {1990, 7, 21, 14, 5, 0}, {1990, 7, 21, 13, 44, 14}},
        {"乌鲁木齐", {1990, 7, 21, 14, 5, 0}, {1990, 7, 21, 11, 49, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + isoText(c.standard));
        BirthClock how;
        how.place = c.place;
        const BirthMomentUsed used = MomentUsed(c.standard, how);
        ASSERT_TRUE(used.ok()) << used.error;
        EXPECT_EQ(used.moment, c.solar);
        EXPECT_NE(used.solarLine.find("所用时刻为真太阳时" + chineseText(c.solar)), std::string::npos);
    }
    // The equation of time itself, at 04:00 UT (12:00 CST) of 2024-11-03: +987.14 s by the reference.
    EXPECT_NEAR(ApparentSolarTime({2024, 11, 3, 12, 0, 0}, 120).equationOfTime, 987.14, 0.2);
    EXPECT_EQ(BirthPlaces().size(), 34u);
}

TEST(SolarTime, BadBirthplacesAndLongitudes) {
    const struct {
        std::string place, longitude, error;
    } cases[] = {
        {"火星", "", "出生地“火星”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）"},
        {"", "abc", "出生地经度“abc”无效，应为 -180 至 180 的度数（东经为正），如 87.6"},
        {"", "181", "出生地经度“181”无效，应为 -180 至 180 的度数（东经为正），如 87.6"},
        {"", "87.6x", "出生地经度“87.6x”无效，应为 -180 至 180 的度数（东经为正），如 87.6"},
        {"北京", "116", "出生地与经度只能填一项"},
    };
    for (const auto& c : cases) {
        BirthClock how;
        how.place = c.place;
        how.longitude = c.longitude;
        EXPECT_EQ(MomentUsed({2024, 3, 20, 12, 0, 0}, how).error, c.error);
    }
    BirthClock typed;
    typed.longitude = " 87.60046 ";
    BirthClock listed;
    listed.place = "乌鲁木齐";
    EXPECT_EQ(MomentUsed({2024, 3, 20, 12, 0, 0}, typed).moment, MomentUsed({2024, 3, 20, 12, 0, 0}, listed).moment);
    // Off by default: the entered moment.
    EXPECT_EQ(MomentUsed({2024, 3, 20, 12, 0, 0}, {}).moment, (Moment{2024, 3, 20, 12, 0, 0}));
    EXPECT_TRUE(MomentUsed({2024, 3, 20, 12, 0, 0}, {}).solarLine.empty());
}
