// How births are read on the command line: --clock-time, the birthplaces and longitudes of true solar
// time, and what the tool says about them (before the report, under 注意：, in --json).
#include "cli_run.h"

#include <gtest/gtest.h>

using xichen::cli::testing::run;

namespace {

// Returns json from the first `"key":` to its end, or an empty string if the key is absent; for
// `{"a":1,"warnings":[],"solarMoment":null}` and key warnings it gives
// `"warnings":[],"solarMoment":null}`.
std::string tail(const std::string& json, std::string_view key) {
    const std::size_t at = json.find("\"" + std::string(key) + "\":");
    return at == std::string::npos ? std::string() : json.substr(at);
}

} // namespace

// Each case pins the JSON from "warnings" onward. With --place or --longitude, solarMoment holds
// the corrected moment; without them it is null. For match and analyze it becomes an object with
// one entry per person. At longitude 120 the moment moves from 12:00 to 11:52:36. In the
// --clock-time case, 10:00 summer time becomes 9:00 standard time, which adds a second warning.
TEST(BirthOptions, JsonEndsWithWarningsAndTheSolarMoment) {
    const struct {
        std::vector<std::string> args;
        std::string tail;
    } cases[] = {
        {{"chart", "--birth", "2024-03-20 12:00", "--sex", "男", "--json"}, R"("warnings":[],"solarMoment":null})"},
        {{"chart", "--birth", "2024-11-03 12:00", "--sex", "男", "--place", "乌鲁木齐", "--json"},
         R"("warnings":[],"solarMoment":"2024-11-03 10:06:51"})"},
        {{"chart", "--birth", "2024-03-20 12:00", "--sex", "女", "--longitude", "120", "--json"},
         R"("warnings":[],"solarMoment":"2024-03-20 11:52:36"})"},
        {{"chart", "--birth", "1988-07-01 10:00", "--sex", "男", "--clock-time", "--json"},
         R"("warnings":["出生时刻1988年7月1日10时按夏令时的钟表时间读，换算为北京标准时间1988年7月1日9时。","出生时刻恰在 09:00：若实际出生早于该时刻，时柱为甲辰而非乙巳。"],"solarMoment":null})"},
        {{"match", "--man", "1980-04-05 10:26", "--woman", "1980-06-14 04:26", "--woman-place", "上海", "--json"},
         R"("warnings":[],"solarMoment":{"man":null,"woman":"1980-06-14 04:32:15"}})"},
        {{"analyze", "--groom", "1984-03-01 10:16", "--bride", "1985-07-12 08:05", "--date", "2024-03-12",
          "--groom-longitude", "87.6", "--json"},
         // analyze's JSON goes on with the almanac's page and the ceremony hours.
         R"("warnings":[],"solarMoment":{"groom":"1984-03-01 07:53:58","bride":null},"almanac":{"date":"2024-03-12",)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const auto r = run(c.args);
        ASSERT_EQ(r.code, 0) << r.err;
        // analyze's line goes on past solarMoment, so only a prefix is checked there. For chart
        // and match the line must end right after solarMoment, newline included.
        if (c.args[0] == "analyze")
            EXPECT_EQ(tail(r.out, "warnings").rfind(c.tail, 0), 0u);
        else
            EXPECT_EQ(tail(r.out, "warnings"), c.tail + "\n");
    }
}

// The plain-text report opens with the true-solar-time line and keeps its notes in a 注意： block.
// The bride's 08:55 lies 5 minutes before 09:00, so analyze's last block holds just that one note.
TEST(BirthOptions, LinesBeforeAndAfterTheReport) {
    auto r =
        run({"chart", "--birth", "2024-07-06 21:21", "--sex", "男", "--place", "北京", "--now", "2025-01-01 12:00"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("出生时刻按真太阳时计算：出生地北京（东经116.40°），北京时间2024年7月6日21时21分，", 0), 0u);
    EXPECT_NE(r.out.find("所用时刻为真太阳时2024年7月6日21时1分42秒"), std::string::npos);
    EXPECT_NE(r.out.find("\n注意：\n  出生时刻距小暑 22:20:03 仅 "), std::string::npos);
    r = run({"analyze", "--groom", "1984-03-01 10:16", "--bride", "1985-07-12 08:55", "--date", "2024-03-12"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.find("\n注意：\n")),
              "\n注意：\n  新娘出生时刻距 09:00 仅 5 分钟：若实际出生晚于该时刻，时柱为乙巳而非甲辰。\n");
}

// Clock times inside summer time's spring-forward gap, unknown places and unparsable longitudes
// are all usage errors. Each gives exit 2, nothing on stdout and one exact line on stderr.
TEST(BirthOptions, BadClockTimesAndPlacesExitTwo) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"chart", "--birth", "1986-05-04 02:30", "--sex", "男", "--clock-time"},
         "xichen: error: "
         "出生时刻1986年5月4日2时30分作为钟表时间不存在：1986年夏令时开始时，钟表在5月4日2时直接拨到3时\n"},
        {{"match", "--man", "1990-04-15 02:10", "--woman", "1980-06-14 04:26", "--clock-time"},
         "xichen: error: "
         "男方出生时刻1990年4月15日2时10分30秒作为钟表时间不存在：1990年夏令时开始时，钟表在4月15日2时直接拨到3时\n"},
        {{"chart", "--birth", "2024-03-20 12:00", "--sex", "男", "--place", "火星"},
         "xichen: error: 出生地“火星”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）\n"},
        {{"analyze", "--groom", "1984-03-01 10:16", "--bride", "1986-07-12 08:05", "--date", "2024-03-12",
          "--bride-longitude", "东经"},
         "xichen: error: 新娘出生地经度“东经”无效，应为 -180 至 180 的度数（东经为正），如 87.6\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err, c.err);
    }
}
