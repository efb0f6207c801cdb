#include "calendar/holidays.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace xichen::calendar;

namespace {

// One holiday of a notice as its text gives it: the break (first and last day off) and the weekend days worked.
struct Break {
    const char* name;
    Date first;
    Date last;
    std::initializer_list<Date> workDays;
};

struct Notice {
    int year;
    std::initializer_list<Break> breaks;
};

// The State Council General Office's notices on each year's public holidays (国务院办公厅关于YYYY年部分节假日
// 安排的通知), with the three notices that changed a year: 国务院关于中国人民抗日战争暨世界反法西斯战争胜利70周年
// 纪念日调休放假的通知 (2015), 国务院办公厅关于调整2019年劳动节假期安排的通知 and 国务院办公厅关于延长2020年春节
// 假期的通知. Written from the notices' own sentences, independently of the data file: "A至B放假" is the run A..B;
// "A放假，与周末连休" and "A放假，B补休" the whole run of days off with the weekend; "A放假" alone the day alone;
// "C（星期六）上班" a day worked. A notice may begin in the December before its year.
const Notice kNotices[] = {
    {2008,
     {{"元旦", {2007, 12, 30}, {2008, 1, 1}, {{2007, 12, 29}}},
      {"春节", {2008, 2, 6}, {2008, 2, 12}, {{2008, 2, 2}, {2008, 2, 3}}},
      {"清明节", {2008, 4, 4}, {2008, 4, 6}, {}},
      {"劳动节", {2008, 5, 1}, {2008, 5, 3}, {{2008, 5, 4}}},
      {"端午节", {2008, 6, 7}, {2008, 6, 9}, {}},
      {"中秋节", {2008, 9, 13}, {2008, 9, 15}, {}},
      {"国庆节", {2008, 9, 29}, {2008, 10, 5}, {{2008, 9, 27}, {2008, 9, 28}}}}},
    {2009,
     {{"元旦", {2009, 1, 1}, {2009, 1, 3}, {{2009, 1, 4}}},
      {"春节", {2009, 1, 25}, {2009, 1, 31}, {{2009, 1, 24}, {2009, 2, 1}}},
      {"清明节", {2009, 4, 4}, {2009, 4, 6}, {}},
      {"劳动节", {2009, 5, 1}, {2009, 5, 3}, {}},
      {"端午节", {2009, 5, 28}, {2009, 5, 30}, {{2009, 5, 31}}},
      {"国庆节、中秋节", {2009, 10, 1}, {2009, 10, 8}, {{2009, 9, 27}, {2009, 10, 10}}}}},
    {2010,
     {{"元旦", {2010, 1, 1}, {2010, 1, 3}, {}},
      {"春节", {2010, 2, 13}, {2010, 2, 19}, {{2010, 2, 20}, {2010, 2, 21}}},
      {"清明节", {2010, 4, 3}, {2010, 4, 5}, {}},
      {"劳动节", {2010, 5, 1}, {2010, 5, 3}, {}},
      {"端午节", {2010, 6, 14}, {2010, 6, 16}, {{2010, 6, 12}, {2010, 6, 13}}},
      {"中秋节", {2010, 9, 22}, {2010, 9, 24}, {{2010, 9, 19}, {2010, 9, 25}}},
      {"国庆节", {2010, 10, 1}, {2010, 10, 7}, {{2010, 9, 26}, {2010, 10, 9}}}}},
    {2011,
     {{"元旦", {2011, 1, 1}, {2011, 1, 3}, {}},
      {"春节", {2011, 2, 2}, {2011, 2, 8}, {{2011, 1, 30}, {2011, 2, 12}}},
      {"清明节", {2011, 4, 3}, {2011, 4, 5}, {{2011, 4, 2}}},
      {"劳动节", {2011, 4, 30}, {2011, 5, 2}, {}},
      {"端午节", {2011, 6, 4}, {2011, 6, 6}, {}},
      {"中秋节", {2011, 9, 10}, {2011, 9, 12}, {}},
      {"国庆节", {2011, 10, 1}, {2011, 10, 7}, {{2011, 10, 8}, {2011, 10, 9}}}}},
    {2012,
     {{"元旦", {2012, 1, 1}, {2012, 1, 3}, {{2011, 12, 31}}},
      {"春节", {2012, 1, 22}, {2012, 1, 28}, {{2012, 1, 21}, {2012, 1, 29}}},
      {"清明节", {2012, 4, 2}, {2012, 4, 4}, {{2012, 3, 31}, {2012, 4, 1}}},
      {"劳动节", {2012, 4, 29}, {2012, 5, 1}, {{2012, 4, 28}}},
      {"端午节", {2012, 6, 22}, {2012, 6, 24}, {}},
      {"中秋节、国庆节", {2012, 9, 30}, {2012, 10, 7}, {{2012, 9, 29}}}}},
    {2013,
     {{"元旦", {2013, 1, 1}, {2013, 1, 3}, {{2013, 1, 5}, {2013, 1, 6}}},
      {"春节", {2013, 2, 9}, {2013, 2, 15}, {{2013, 2, 16}, {2013, 2, 17}}},
      {"清明节", {2013, 4, 4}, {2013, 4, 6}, {{2013, 4, 7}}},
      {"劳动节", {2013, 4, 29}, {2013, 5, 1}, {{2013, 4, 27}, {2013, 4, 28}}},
      {"端午节", {2013, 6, 10}, {2013, 6, 12}, {{2013, 6, 8}, {2013, 6, 9}}},
      {"中秋节", {2013, 9, 19}, {2013, 9, 21}, {{2013, 9, 22}}},
      {"国庆节", {2013, 10, 1}, {2013, 10, 7}, {{2013, 9, 29}, {2013, 10, 12}}}}},
    {2014,
     {{"元旦", {2014, 1, 1}, {2014, 1, 1}, {}},
      {"春节", {2014, 1, 31}, {2014, 2, 6}, {{2014, 1, 26}, {2014, 2, 8}}},
      {"清明节", {2014, 4, 5}, {2014, 4, 7}, {}}, // "4月5日放假，4月7日（星期一）补休"
      {"劳动节", {2014, 5, 1}, {2014, 5, 3}, {{2014, 5, 4}}},
      {"端午节", {2014, 5, 31}, {2014, 6, 2}, {}}, // "6月2日放假，与周末连休"
      {"中秋节", {2014, 9, 6}, {2014, 9, 8}, {}},  // "9月8日放假，与周末连休"
      {"国庆节", {2014, 10, 1}, {2014, 10, 7}, {{2014, 9, 28}, {2014, 10, 11}}}}},
    {2015,
     {{"元旦", {2015, 1, 1}, {2015, 1, 3}, {{2015, 1, 4}}},
      {"春节", {2015, 2, 18}, {2015, 2, 24}, {{2015, 2, 15}, {2015, 2, 28}}},
      {"清明节", {2015, 4, 4}, {2015, 4, 6}, {}},   // "4月5日放假，4月6日（星期一）补休"
      {"劳动节", {2015, 5, 1}, {2015, 5, 3}, {}},   // "5月1日放假，与周末连休"
      {"端午节", {2015, 6, 20}, {2015, 6, 22}, {}}, // "6月20日放假，6月22日（星期一）补休"
      {"抗战胜利纪念日", {2015, 9, 3}, {2015, 9, 5}, {{2015, 9, 6}}},
      {"中秋节", {2015, 9, 27}, {2015, 9, 27}, {}}, // "9月27日放假", a Sunday
      {"国庆节", {2015, 10, 1}, {2015, 10, 7}, {{2015, 10, 10}}}}},
    {2016,
     {{"元旦", {2016, 1, 1}, {2016, 1, 3}, {}}, // "1月1日放假，与周末连休"
      {"春节", {2016, 2, 7}, {2016, 2, 13}, {{2016, 2, 6}, {2016, 2, 14}}},
      {"清明节", {2016, 4, 2}, {2016, 4, 4}, {}},  // "4月4日放假，与周末连休"
      {"劳动节", {2016, 4, 30}, {2016, 5, 2}, {}}, // "5月1日放假，5月2日（星期一）补休"
      {"端午节", {2016, 6, 9}, {2016, 6, 11}, {{2016, 6, 12}}},
      {"中秋节", {2016, 9, 15}, {2016, 9, 17}, {{2016, 9, 18}}},
      {"国庆节", {2016, 10, 1}, {2016, 10, 7}, {{2016, 10, 8}, {2016, 10, 9}}}}},
    {2017,
     {{"元旦", {2016, 12, 31}, {2017, 1, 2}, {}}, // "1月1日放假，1月2日（星期一）补休"
      {"春节", {2017, 1, 27}, {2017, 2, 2}, {{2017, 1, 22}, {2017, 2, 4}}},
      {"清明节", {2017, 4, 2}, {2017, 4, 4}, {{2017, 4, 1}}},
      {"劳动节", {2017, 4, 29}, {2017, 5, 1}, {}}, // "5月1日放假，与周末连休"
      {"端午节", {2017, 5, 28}, {2017, 5, 30}, {{2017, 5, 27}}},
      {"中秋节、国庆节", {2017, 10, 1}, {2017, 10, 8}, {{2017, 9, 30}}}}}, // so headed, 中秋 on 10月4日
    {2018,
     {{"元旦", {2017, 12, 30}, {2018, 1, 1}, {}}, // "1月1日放假，与周末连休"
      {"春节", {2018, 2, 15}, {2018, 2, 21}, {{2018, 2, 11}, {2018, 2, 24}}},
      {"清明节", {2018, 4, 5}, {2018, 4, 7}, {{2018, 4, 8}}},
      {"劳动节", {2018, 4, 29}, {2018, 5, 1}, {{2018, 4, 28}}},
      {"端午节", {2018, 6, 16}, {2018, 6, 18}, {}}, // "6月18日放假，与周末连休"
      {"中秋节", {2018, 9, 22}, {2018, 9, 24}, {}}, // "9月24日放假，与周末连休"
      {"国庆节", {2018, 10, 1}, {2018, 10, 7}, {{2018, 9, 29}, {2018, 9, 30}}}}},
    {2019,
     {{"元旦", {2018, 12, 30}, {2019, 1, 1}, {{2018, 12, 29}}},
      {"春节", {2019, 2, 4}, {2019, 2, 10}, {{2019, 2, 2}, {2019, 2, 3}}},
      {"清明节", {2019, 4, 5}, {2019, 4, 7}, {}},                            // "4月5日放假，与周末连休"
      {"劳动节", {2019, 5, 1}, {2019, 5, 4}, {{2019, 4, 28}, {2019, 5, 5}}}, // as the later notice changed it
      {"端午节", {2019, 6, 7}, {2019, 6, 9}, {}},
      {"中秋节", {2019, 9, 13}, {2019, 9, 15}, {}},
      {"国庆节", {2019, 10, 1}, {2019, 10, 7}, {{2019, 9, 29}, {2019, 10, 12}}}}},
    {2020,
     {{"元旦", {2020, 1, 1}, {2020, 1, 1}, {}},
      {"春节", {2020, 1, 24}, {2020, 2, 2}, {{2020, 1, 19}}}, // extended to 正月初九; 2月1日 no longer worked
      {"清明节", {2020, 4, 4}, {2020, 4, 6}, {}},
      {"劳动节", {2020, 5, 1}, {2020, 5, 5}, {{2020, 4, 26}, {2020, 5, 9}}},
      {"端午节", {2020, 6, 25}, {2020, 6, 27}, {{2020, 6, 28}}},
      {"国庆节、中秋节", {2020, 10, 1}, {2020, 10, 8}, {{2020, 9, 27}, {2020, 10, 10}}}}},
    {2021,
     {{"元旦", {2021, 1, 1}, {2021, 1, 3}, {}},
      {"春节", {2021, 2, 11}, {2021, 2, 17}, {{2021, 2, 7}, {2021, 2, 20}}},
      {"清明节", {2021, 4, 3}, {2021, 4, 5}, {}},
      {"劳动节", {2021, 5, 1}, {2021, 5, 5}, {{2021, 4, 25}, {2021, 5, 8}}},
      {"端午节", {2021, 6, 12}, {2021, 6, 14}, {}},
      {"中秋节", {2021, 9, 19}, {2021, 9, 21}, {{2021, 9, 18}}},
      {"国庆节", {2021, 10, 1}, {2021, 10, 7}, {{2021, 9, 26}, {2021, 10, 9}}}}},
    {2022,
     {{"元旦", {2022, 1, 1}, {2022, 1, 3}, {}},
      {"春节", {2022, 1, 31}, {2022, 2, 6}, {{2022, 1, 29}, {2022, 1, 30}}},
      {"清明节", {2022, 4, 3}, {2022, 4, 5}, {{2022, 4, 2}}},
      {"劳动节", {2022, 4, 30}, {2022, 5, 4}, {{2022, 4, 24}, {2022, 5, 7}}},
      {"端午节", {2022, 6, 3}, {2022, 6, 5}, {}},
      {"中秋节", {2022, 9, 10}, {2022, 9, 12}, {}},
      {"国庆节", {2022, 10, 1}, {2022, 10, 7}, {{2022, 10, 8}, {2022, 10, 9}}}}},
    {2023,
     {{"元旦", {2022, 12, 31}, {2023, 1, 2}, {}},
      {"春节", {2023, 1, 21}, {2023, 1, 27}, {{2023, 1, 28}, {2023, 1, 29}}},
      {"清明节", {2023, 4, 5}, {2023, 4, 5}, {}},
      {"劳动节", {2023, 4, 29}, {2023, 5, 3}, {{2023, 4, 23}, {2023, 5, 6}}},
      {"端午节", {2023, 6, 22}, {2023, 6, 24}, {{2023, 6, 25}}},
      {"中秋节、国庆节", {2023, 9, 29}, {2023, 10, 6}, {{2023, 10, 7}, {2023, 10, 8}}}}},
    {2024,
     {{"元旦", {2023, 12, 30}, {2024, 1, 1}, {}}, // "1月1日放假，与周末连休"
      {"春节", {2024, 2, 10}, {2024, 2, 17}, {{2024, 2, 4}, {2024, 2, 18}}},
      {"清明节", {2024, 4, 4}, {2024, 4, 6}, {{2024, 4, 7}}},
      {"劳动节", {2024, 5, 1}, {2024, 5, 5}, {{2024, 4, 28}, {2024, 5, 11}}},
      {"端午节", {2024, 6, 8}, {2024, 6, 10}, {}},
      {"中秋节", {2024, 9, 15}, {2024, 9, 17}, {{2024, 9, 14}}},
      {"国庆节", {2024, 10, 1}, {2024, 10, 7}, {{2024, 9, 29}, {2024, 10, 12}}}}},
    {2025,
     {{"元旦", {2025, 1, 1}, {2025, 1, 1}, {}},
      {"春节", {2025, 1, 28}, {2025, 2, 4}, {{2025, 1, 26}, {2025, 2, 8}}}, // from 除夕
      {"清明节", {2025, 4, 4}, {2025, 4, 6}, {}},
      {"劳动节", {2025, 5, 1}, {2025, 5, 5}, {{2025, 4, 27}}},
      {"端午节", {2025, 5, 31}, {2025, 6, 2}, {}},
      {"国庆节、中秋节", {2025, 10, 1}, {2025, 10, 8}, {{2025, 9, 28}, {2025, 10, 11}}}}},
    {2026,
     {{"元旦", {2026, 1, 1}, {2026, 1, 3}, {{2026, 1, 4}}},
      {"春节", {2026, 2, 15}, {2026, 2, 23}, {{2026, 2, 14}, {2026, 2, 28}}}, // nine days, 除夕 2月16日 inside
      {"清明节", {2026, 4, 4}, {2026, 4, 6}, {}},
      {"劳动节", {2026, 5, 1}, {2026, 5, 5}, {{2026, 5, 9}}},
      {"端午节", {2026, 6, 19}, {2026, 6, 21}, {}},
      {"中秋节", {2026, 9, 25}, {2026, 9, 27}, {}},
      {"国庆节", {2026, 10, 1}, {2026, 10, 7}, {{2026, 9, 20}, {2026, 10, 10}}}}},
};

std::string markText(const std::optional<Holiday>& mark) {
    return mark ? std::string(mark->name) + " " + std::string(kindText(mark->kind)) : "-";
}

} // namespace

// Every day from the December before the first notice to the end of the last year, off, worked or ordinary,
// as the notices give it.
TEST(Holidays, EveryDayMatchesTheNotices) {
    std::map<DayNumber, std::string> expected;
    for (const Notice& notice : kNotices) {
        for (const Break& b : notice.breaks) {
            for (DayNumber n = dayNumber(b.first); n <= dayNumber(b.last); ++n)
                expected[n] = std::string(b.name) + " 休";
            for (const Date& d : b.workDays)
                expected[dayNumber(d)] = std::string(b.name) + " 班";
        }
    }
    ASSERT_EQ(std::size(kNotices), static_cast<std::size_t>(kLastHolidayYear - kFirstHolidayYear + 1));
    for (DayNumber n = dayNumber({kFirstHolidayYear - 1, 12, 1}); n <= dayNumber({kLastHolidayYear, 12, 31}); ++n) {
        SCOPED_TRACE(isoText(dateOf(n)));
        const auto it = expected.find(n);
        EXPECT_EQ(markText(holidayOn(dateOf(n))), it == expected.end() ? "-" : it->second);
    }
}

TEST(Holidays, TableHasEveryYearAndWorksOnlyWeekends) {
    for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
        SCOPED_TRACE(year);
        EXPECT_TRUE(holidaysPublished(year));
        int springDays = 0, nationalDays = 0;
        for (DayNumber n = dayNumber({year, 1, 1}); n <= dayNumber({year, 12, 31}); ++n) {
            const std::optional<Holiday> mark = holidayOn(dateOf(n));
            if (!mark)
                continue;
            if (mark->kind == HolidayKind::WorkDay) {
                const int wd = weekday(dateOf(n));
                EXPECT_TRUE(wd == 0 || wd == 6) << isoText(dateOf(n)) << " is worked but not a weekend day";
            } else {
                springDays += mark->name == "春节";
                nationalDays += mark->name.find("国庆节") != std::string_view::npos;
            }
        }
        EXPECT_GE(springDays, 7);
        EXPECT_GE(nationalDays, 7);
    }
    // The 2008 notice begins with 元旦 in the last days of 2007.
    EXPECT_EQ(markText(holidayOn({2007, 12, 29})), "元旦 班");
    EXPECT_EQ(markText(holidayOn({2007, 12, 31})), "元旦 休");
    // 2015: the one-off day of the victory anniversary, and 中秋 on a Sunday alone.
    EXPECT_EQ(markText(holidayOn({2015, 9, 3})), "抗战胜利纪念日 休");
    EXPECT_EQ(markText(holidayOn({2015, 9, 6})), "抗战胜利纪念日 班");
    EXPECT_EQ(markText(holidayOn({2015, 9, 26})), "-");
    // 2019: 劳动节 as the later notice changed it.
    EXPECT_EQ(markText(holidayOn({2019, 5, 4})), "劳动节 休");
    EXPECT_EQ(markText(holidayOn({2019, 5, 5})), "劳动节 班");
}

// Every row of the data file is what holidayOn answers: no row is malformed (and so silently dropped),
// no date is given twice, and every 班 day is a Saturday or Sunday.
TEST(Holidays, EveryRowOfTheFileIsRead) {
    std::ifstream file(XICHEN_SOURCE_DIR "/data/calendar/holidays_china.tsv");
    ASSERT_TRUE(file) << "data/calendar/holidays_china.tsv";
    std::map<DayNumber, std::string> seen;
    std::string line;
    bool header = true;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (header) { // the column titles
            header = false;
            continue;
        }
        SCOPED_TRACE(line);
        const std::size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
        ASSERT_NE(t2, std::string::npos);
        const std::optional<Date> date = parseDate(line.substr(0, t1));
        ASSERT_TRUE(date);
        const std::string expected = line.substr(t2 + 1) + " " + line.substr(t1 + 1, t2 - t1 - 1);
        EXPECT_TRUE(seen.emplace(dayNumber(*date), expected).second) << "given twice";
        EXPECT_EQ(markText(holidayOn(*date)), expected);
    }
    EXPECT_GT(seen.size(), 19u * 25u);
}

TEST(Holidays, YearsOutsideTheTable) {
    EXPECT_FALSE(holidaysPublished(kFirstHolidayYear - 1));
    EXPECT_FALSE(holidaysPublished(kLastHolidayYear + 1));
    EXPECT_FALSE(holidayOn({2027, 1, 1}));
    EXPECT_FALSE(holidayOn({2027, 10, 1}));
    EXPECT_FALSE(holidayOn({2007, 10, 1}));
    EXPECT_EQ(kindText(HolidayKind::DayOff), "休");
    EXPECT_EQ(kindText(HolidayKind::WorkDay), "班");
}

// A user's own schedules: read after the built-in table, checked line by line (a bad line named and left
// out), a later line for the same date winning, the years they cover counted as known; an empty text
// removes them again.
TEST(Holidays, TheUsersSchedules) {
    const std::string text = "# 2027年的安排\n"
                             "2027-10-01\t休\t国庆节\r\n"
                             "\n"
                             "2027-10-09\t班\t国庆节\n"
                             "2027-13-01\t休\t国庆节\n"
                             "2027-10-02\t放\t国庆节\n"
                             "2027-10-03\t休\n"
                             "2026-10-01\t休\t我们的节\n"
                             "2027-10-01\t休\t国庆节、中秋节\n";
    const std::vector<std::string> problems = setUserHolidays(text, "holidays.tsv");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "holidays.tsv 第5行：日期“2027-13-01”无效，应为 YYYY-MM-DD，已忽略",
                            "holidays.tsv 第6行：“放”无效，应为 休 或 班，已忽略",
                            "holidays.tsv 第7行：应为 日期、休或班、节日名 三栏，以制表符分开，已忽略",
                        }));
    const struct {
        Date date;
        const char* name; // nullptr: no mark
        HolidayKind kind;
    } cases[] = {
        {{2027, 10, 1}, "国庆节、中秋节", HolidayKind::DayOff}, // the later line
        {{2027, 10, 9}, "国庆节", HolidayKind::WorkDay},
        {{2027, 10, 2}, nullptr, HolidayKind::DayOff},
        {{2027, 10, 3}, nullptr, HolidayKind::DayOff},
        {{2026, 10, 1}, "我们的节", HolidayKind::DayOff}, // over the built-in table's line
        {{2026, 10, 2}, "国庆节", HolidayKind::DayOff},   // the built-in table's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoText(c.date));
        const std::optional<Holiday> h = holidayOn(c.date);
        ASSERT_EQ(h.has_value(), c.name != nullptr);
        if (h) {
            EXPECT_EQ(h->name, c.name);
            EXPECT_EQ(h->kind, c.kind);
        }
    }
    EXPECT_TRUE(holidaysPublished(2027));
    EXPECT_FALSE(holidaysPublished(2028));
    EXPECT_EQ(lastHolidayYear(), 2027);
    EXPECT_EQ(holidayScheduleNote({2027, 1, 1}, {2027, 12, 31}), "");
    EXPECT_EQ(holidayScheduleNote({2027, 12, 1}, {2028, 1, 31}),
              "2028年的法定节假日安排尚未公布（已知到2027年）：未公布安排的日子不标休、班，也不算作法定节假日；"
              "新公布的安排可写进假日文件");

    EXPECT_TRUE(setUserHolidays("", "holidays.tsv").empty());
    EXPECT_FALSE(holidayOn({2027, 10, 1}));
    EXPECT_EQ(holidayOn({2026, 10, 1})->name, "国庆节");
    EXPECT_EQ(lastHolidayYear(), kLastHolidayYear);
    EXPECT_TRUE(holidayScheduleNote({2026, 12, 1}, {2027, 11, 30}).starts_with("2027年的法定节假日安排尚未公布"));
    EXPECT_EQ(holidayScheduleNote({1990, 1, 1}, {2026, 12, 31}), "");
}

// The one reader of a user's holidays file, for the tool and the window: the file's bytes as they are (its
// last line without an end too), its bad lines named by `source`; a file that is not there, or no path,
// leaves no schedule of the user's behind and says so with nullopt.
TEST(Holidays, TheUsersSchedulesFile) {
    const std::string path = ::testing::TempDir() + "xichen-user-holidays.tsv";
    std::ofstream(path, std::ios::binary) << "2027-10-01\t休\t国庆节\r\n2027-10-02 休 国庆节\n2027-10-09\t班\t国庆节";
    const auto problems = readUserHolidaysFile(path, "假日文件 holidays.tsv");
    ASSERT_TRUE(problems.has_value());
    EXPECT_EQ(*problems, (std::vector<std::string>{
                             "假日文件 holidays.tsv 第2行：应为 日期、休或班、节日名 三栏，以制表符分开，已忽略"}));
    ASSERT_TRUE(holidayOn({2027, 10, 1}));
    EXPECT_EQ(holidayOn({2027, 10, 1})->name, "国庆节");
    ASSERT_TRUE(holidayOn({2027, 10, 9}));
    EXPECT_EQ(holidayOn({2027, 10, 9})->kind, HolidayKind::WorkDay);
    EXPECT_TRUE(holidaysPublished(2027));

    for (const std::string& missing : {::testing::TempDir() + "xichen-no-such-holidays.tsv", std::string()}) {
        SCOPED_TRACE(missing);
        ASSERT_TRUE(readUserHolidaysFile(path, "假日文件 holidays.tsv").has_value());
        EXPECT_EQ(readUserHolidaysFile(missing, "假日文件 holidays.tsv"), std::nullopt);
        EXPECT_FALSE(holidayOn({2027, 10, 1}));
        EXPECT_FALSE(holidaysPublished(2027));
    }
    std::remove(path.c_str());
}
