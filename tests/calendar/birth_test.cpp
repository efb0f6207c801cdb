// A birth resolved: a lunar date (a leap month too) placed, a summer-time clock reading, true solar time
// at a place of the list or a typed longitude, and every entry that cannot be placed refused in words.
#include "calendar/birth.h"

#include "calendar/input_error.h"

#include <gtest/gtest.h>

#include <string>

using namespace xichen::calendar;

// Each case resolves a birth labelled 新郎 and checks five things: the entry kept as given, the
// standard-time moment, the moment used for the chart, the four pillars, and whether a
// true-solar-time line and the summer-time flag appear.
TEST(ResolveBirth, CalendarKindsClocksAndPlaces) {
    Birth urumqi = gregorianBirth(1990, 4, 7, 8, 30);
    // The listed city and a bare typed longitude of the same value expect the same used moment,
    // 06:18:04, so a typed longitude counts the same as the place it matches.
    urumqi.place = Birthplace{"乌鲁木齐", 87.60046};
    Birth typed = gregorianBirth(1990, 4, 7, 8, 30);
    typed.place = Birthplace{{}, 87.60046};
    // With clockTime set, 10:30 inside the 1988 summer is read one hour back, as 09:30. The last
    // case gives the same 10:30 without clockTime: it stays 10:30, but summerTime is raised.
    Birth summerClock = gregorianBirth(1988, 7, 1, 10, 30);
    summerClock.clockTime = true;
    const struct {
        const char* what;
        Birth birth;
        std::string standard, used, pillars;
        bool solarLine, summerTime;
    } cases[] = {
        // 农历 1990 三月十二 is 1990-04-07: read as a Gregorian 1990-03-12 it would be 庚午 己卯 丙子 壬辰.
        {"lunar", lunarBirth(1990, 3, 12, 8, 30), "1990-04-07 08:30:00", "1990-04-07 08:30:00", "庚午 庚辰 壬寅 甲辰",
         false, false},
        {"same day, Gregorian", gregorianBirth(1990, 4, 7, 8, 30), "1990-04-07 08:30:00", "1990-04-07 08:30:00",
         "庚午 庚辰 壬寅 甲辰", false, false},
        // 农历 2023 闰二月初四 is 2023-03-25, a month after 二月初四 (2023-02-23).
        {"leap month", lunarBirth(2023, 2, 4, 12, 0, true), "2023-03-25 12:00:00", "2023-03-25 12:00:00",
         "癸卯 乙卯 壬午 丙午", false, false},
        {"plain month of a leap year", lunarBirth(2023, 2, 4, 12, 0), "2023-02-23 12:00:00", "2023-02-23 12:00:00",
         "癸卯 甲寅 壬子 丙午", false, false},
        // Urumqi lies 32.4° west of 120°: about 2 h 10 min earlier by the sun, an hour pillar back.
        {"place", urumqi, "1990-04-07 08:30:00", "1990-04-07 06:18:04", "庚午 庚辰 壬寅 癸卯", true, false},
        {"typed longitude", typed, "1990-04-07 08:30:00", "1990-04-07 06:18:04", "庚午 庚辰 壬寅 癸卯", true, false},
        {"summer clock", summerClock, "1988-07-01 09:30:00", "1988-07-01 09:30:00", "戊辰 戊午 丁巳 乙巳", false,
         false},
        {"summer time read as standard", gregorianBirth(1988, 7, 1, 10, 30), "1988-07-01 10:30:00",
         "1988-07-01 10:30:00", "戊辰 戊午 丁巳 乙巳", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ResolvedBirth r = resolveBirth(c.birth, "新郎");
        EXPECT_EQ(r.entered, c.birth);
        EXPECT_EQ(isoText(r.standard), c.standard);
        EXPECT_EQ(isoText(r.used), c.used);
        EXPECT_EQ(pillarsText(r.pillars), c.pillars);
        // Only the presence of the solar line is compared for every case; for the solar cases, its
        // opening words are checked too.
        EXPECT_EQ(!r.solarLine.empty(), c.solarLine);
        if (c.solarLine) {
            EXPECT_TRUE(r.solarLine.starts_with("新郎出生时刻按真太阳时计算：出生地")) << r.solarLine;
        }
        EXPECT_EQ(r.summerTime, c.summerTime);
    }
    // With no label, the line still names the city and its longitude rounded to two decimals, so
    // 87.60046 shows as 87.60.
    EXPECT_NE(resolveBirth(urumqi).solarLine.find("乌鲁木齐（东经87.60°）"), std::string::npos);
    // The clock-time reading is the first warning, and it starts with the label passed in, here
    // 新娘.
    EXPECT_EQ(resolveBirth(summerClock, "新娘").warnings.front(),
              "新娘出生时刻1988年7月1日10时30分按夏令时的钟表时间读，换算为北京标准时间1988年7月1日9时30分。");
}

// Every entry must throw InputError. Reaching ADD_FAILURE means the entry was accepted.
TEST(ResolveBirth, EntriesThatCannotBePlaced) {
    // At 2:30 on 1988-04-17, read as clock time, the birth falls in the hour the clocks skipped
    // when summer time began at 2:00.
    Birth skipped = gregorianBirth(1988, 4, 17, 2, 30);
    skipped.clockTime = true;
    Birth offEarth = gregorianBirth(1990, 4, 6, 8, 30);
    offEarth.place = Birthplace{{}, 200};
    Birth gregorianLeap = gregorianBirth(1990, 4, 6, 8, 30);
    gregorianLeap.leapMonth = true;
    // The date itself is in range. At 87.6°, the solar correction of about two hours moves 00:10
    // back to 1901-02-18, before the first day that can be computed. The exact message is not
    // pinned.
    Birth early = gregorianBirth(1901, 2, 19, 0, 10);
    early.place = Birthplace{{}, 87.6};
    const struct {
        Birth birth;
        std::string message;
    } cases[] = {
        {lunarBirth(2024, 2, 4, 8, 0, true), "新郎出生日期农历2024年闰二月不存在：农历2024年没有闰月"},
        {lunarBirth(2023, 4, 4, 8, 0, true),
         "新郎出生日期农历2023年闰四月不存在：农历2023年的闰月是闰二月，没有闰四月"},
        {lunarBirth(2023, 1, 30, 8, 0), "新郎出生日期农历2023年正月三十不存在：农历2023年正月只有29天"},
        {gregorianBirth(2023, 2, 30, 8, 0), "新郎出生日期2023年2月30日不存在"},
        {gregorianBirth(2049, 1, 1, 8, 0), "新郎出生日期2049年1月1日超出可计算的范围（1901年2月19日至2048年12月31日）"},
        {gregorianBirth(1990, 4, 6, 24, 0), "新郎出生时间的小时“24”无效，应为0至23"},
        {gregorianLeap, "新郎出生日期是公历，没有闰月"},
        {skipped, ""},
        {offEarth, "新郎出生地经度无效，应为 -180 至 180 的度数（东经为正）"},
        {early, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            resolveBirth(c.birth, "新郎");
            ADD_FAILURE() << "accepted";
        } catch (const InputError& e) {
            // An empty expected message means only the label prefix below is checked.
            if (!c.message.empty()) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
            EXPECT_TRUE(std::string(e.what()).starts_with("新郎")) << e.what();
        }
    }
}

// The places and words a front end reads, as typed in either script.
TEST(BirthEntries, PlacesLongitudesAndAnimalsInEitherScript) {
    const struct {
        std::string text;
        std::optional<Birthplace> place;
    } places[] = {
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"台北", Birthplace{"台北", 121.52639}},
        {"臺北", Birthplace{"台北", 121.52639}},
        {"烏魯木齊", Birthplace{"乌鲁木齐", 87.60046}},
        {" 瀋陽 ", Birthplace{"沈阳", 123.43278}},
        {"87.6", Birthplace{{}, 87.6}},
        {"-0.5", Birthplace{{}, -0.5}},
    };
    // Blank text gives no place. Traditional spellings map to the simplified city name,
    // surrounding spaces are trimmed, and a plain number becomes an unnamed longitude.
    for (const auto& c : places) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(birthplaceOf(c.text), c.place);
    }
    for (const char* bad : {"火星", "200", "87.6E"})
        EXPECT_THROW(birthplaceOf(std::string("x") + bad, "新娘"), InputError) << bad;
    // A longitude out of range throws even when no label is given.
    EXPECT_THROW(birthplaceOf("200"), InputError);
    // Only traditional characters are simplified. Digits, dashes, spaces and 於 pass through
    // unchanged.
    EXPECT_EQ(simplifiedEntry("2023-閏2-4 龍 雞 臺北 於"), "2023-闰2-4 龙 鸡 台北 於");
    // Animals map to branches counted from 1: 龙 is 5 and 猪 is 12, in either script.
    EXPECT_EQ(animalOf("龍"), Branch(5));
    EXPECT_EQ(animalOf("龙"), Branch(5));
    EXPECT_EQ(animalOf("豬"), Branch(12));
    // Rejected inputs: empty text, a doubled animal, non-animal words, and a lone byte that is not
    // complete UTF-8.
    for (const char* bad : {"", "龙龙", "x", "不详", "\xE9"})
        EXPECT_EQ(animalOf(bad), std::nullopt) << bad;
}
