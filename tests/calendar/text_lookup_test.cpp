#include "calendar/text_lookup.h"

#include <gtest/gtest.h>

using namespace xichen::calendar;

TEST(TextLookup, Between) {
    constexpr std::string_view table = "鼠大利月=六、腊。鼠小利月=正、七。";
    EXPECT_EQ(textBetween(table, "鼠小利月=", "。"), "正、七");
    EXPECT_EQ(textBetween(table, "鼠大利月=", "。"), "六、腊");
    EXPECT_EQ(textBetween(table, "牛大利月=", "。"), "");
    EXPECT_EQ(textBetween("甲=乙", "甲=", "。"), ""); // no end marker follows
    // A start marker that begins with the end marker: the end found at the start itself is skipped.
    EXPECT_EQ(textBetween("x。子=丑。寅", "。子=", "。"), "丑");
}

TEST(TextLookup, BeforeAndContains) {
    EXPECT_EQ(textBefore("子=羊", "="), "子");
    EXPECT_EQ(textBefore("甲乙", "乙"), "甲");
    EXPECT_TRUE(contains("子午 丑未 寅申", "丑未"));
    EXPECT_FALSE(contains("子午 丑未 寅申", "未丑"));
    EXPECT_FALSE(contains("子午", ""));
}
