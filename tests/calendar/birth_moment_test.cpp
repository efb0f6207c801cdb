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
         {"出生时刻距 23:00 仅 10 分钟（本程序的日柱在 23:00 换日）：若实际出生晚于该时刻，日柱为甲申、时柱为甲子而非癸未、"
          "癸亥。"}},
        {{2024, 3, 20, 23, 10, 0},
         {"出生时刻距 23:00 仅 10 分钟（本程序的日柱在 23:00 换日）：若实际出生早于该时刻，日柱为癸未、时柱为癸亥而非甲申、"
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(isoText(c.birth));
        EXPECT_EQ(BoundaryWarnings(c.birth), c.warnings);
    }
    EXPECT_EQ(BoundaryWarnings({2024, 3, 20, 10, 55, 0}, "新郎"),
              std::vector<std::string>{"新郎出生时刻距 11:00 仅 5 分钟：若实际出生晚于该时刻，时柱为戊午而非丁巳。"});
}
