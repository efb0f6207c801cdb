#include "chart/relations.h"

#include "chart_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace xichen::chart {
namespace {

using testing::chartOf;

struct Case {
    const char* pillars[4];
    const char* punishment;
    const char* clash;
    const char* combination;
};

TEST(Relations, FindingsWithTheirPillarLabels) {
    const Case cases[] = {
        // 寅, 巳, 申 in the year, month and hour branches.
        {{"甲寅", "己巳", "丁卯", "壬申"},
         "年支月支时支 寅巳申 三刑。",
         "年支时支 寅申 相冲。",
         "月支时支 巳申合化水。日干时干 丁壬合化木。"},
        // 子卯 is found first, then replaced by the later 辰辰.
        {{"甲子", "丁卯", "戊辰", "丙辰"}, "日支时支 辰辰 自刑。", "", ""},
        // 子午 is found first, then replaced by the later 卯酉; the stems 甲丙丁己 hold no clash.
        {{"甲子", "丙午", "丁卯", "己酉"}, "年支日支 子卯 相刑。", "日支时支 卯酉 相冲。", "年干时干 甲己合化土。"},
        // A branch clash, then a stem clash, without separators; the pillars need not be neighbours.
        {{"甲子", "丙寅", "丁卯", "庚午"}, "年支日支 子卯 相刑。", "年支时支 子午 相冲。年干时干 甲庚 相冲。", ""},
        // The last branch combination stands (午未 after 子丑); 丑未 after 子午 likewise.
        {{"甲子", "乙丑", "丙午", "丁未"}, "", "月支时支 丑未 相冲。", "日支时支 午未合化火。"},
        {{"甲子", "丙寅", "己丑", "丙寅"}, "", "", "年支日支 子丑合化土。年干日干 甲己合化土。"},
        {{"壬午", "壬午", "壬午", "壬午"}, "年支月支日支时支 午午 自刑。", "", ""},
        {{"甲子", "甲子", "甲子", "甲子"}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pillars[0]) + c.pillars[1] + c.pillars[2] + c.pillars[3]);
        const BirthChart chart = chartOf(c.pillars[0], c.pillars[1], c.pillars[2], c.pillars[3]);
        EXPECT_EQ(punishmentFinding(chart), c.punishment);
        EXPECT_EQ(clashFinding(chart), c.clash);
        EXPECT_EQ(combinationFinding(chart), c.combination);
    }
}

} // namespace
} // namespace xichen::chart
