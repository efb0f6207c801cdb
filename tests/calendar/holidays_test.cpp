#include "calendar/holidays.h"

#include <gtest/gtest.h>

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

// 国务院办公厅关于2020/2024/2025/2026年部分节假日安排的通知, the 2020 one with
// 国务院办公厅关于延长2020年春节假期的通知.
const Notice kNotices[] = {
    {2020,
     {{"元旦", {2020, 1, 1}, {2020, 1, 1}, {}},
      {"春节", {2020, 1, 24}, {2020, 2, 2}, {{2020, 1, 19}}}, // extended to 正月初九; 2月1日 no longer worked
      {"清明节", {2020, 4, 4}, {2020, 4, 6}, {}},
      {"劳动节", {2020, 5, 1}, {2020, 5, 5}, {{2020, 4, 26}, {2020, 5, 9}}},
      {"端午节", {2020, 6, 25}, {2020, 6, 27}, {{2020, 6, 28}}},
      {"国庆节、中秋节", {2020, 10, 1}, {2020, 10, 8}, {{2020, 9, 27}, {2020, 10, 10}}}}},
    {2024,
     {{"元旦", {2024, 1, 1}, {2024, 1, 1}, {}}, // "1月1日放假，与周末连休": 2023-12-30..31 belong to 2023's calendar
                                                // year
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

// Every day of each year, off, worked or ordinary, as the notice gives it.
TEST(Holidays, WholeYearsMatchTheNotices) {
    for (const Notice& notice : kNotices) {
        std::map<DayNumber, std::string> expected;
        for (const Break& b : notice.breaks) {
            for (DayNumber n = dayNumber(b.first); n <= dayNumber(b.last); ++n)
                expected[n] = std::string(b.name) + " 休";
            for (const Date& d : b.workDays)
                expected[dayNumber(d)] = std::string(b.name) + " 班";
        }
        for (DayNumber n = dayNumber({notice.year, 1, 1}); n <= dayNumber({notice.year, 12, 31}); ++n) {
            SCOPED_TRACE(isoText(dateOf(n)));
            const auto it = expected.find(n);
            EXPECT_EQ(markText(holidayOn(dateOf(n))), it == expected.end() ? "-" : it->second);
        }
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
