// The remembered form entries: which control's text each key of the settings file holds.
#pragma once

namespace xichen::app {

/// One remembered entry: the section and key in the file and the control whose text it holds.
struct FormKey {
    const char* section;
    const char* key;
    const char* control;
};

// clang-format off
/// Every remembered entry, in the order they are written.
inline constexpr FormKey kFormKeys[] = {
    {"zh", "nanm", "编辑框6"},       {"zh", "nvm", "编辑框7"},
    {"zh", "xlgnl", "合婚男公农历1"}, {"zh", "xngnl", "合婚男公农历2"}, {"zh", "fxrgnl", "合婚男公农历3"},
    {"bz", "scbzrq", "农历日期框2"},  {"bz", "scbzsj", "时2"},  {"bz", "scbzfz", "分2"}, {"bz", "scbzxb", "性别"},
    {"xn", "n", "年1"}, {"xn", "y", "月1"}, {"xn", "r", "日1"}, {"xn", "s", "时1"},
    {"xn", "nf", "女父属相"}, {"xn", "nm", "女母属相"},
    {"xl", "n", "年"}, {"xl", "y", "月"}, {"xl", "r", "日"}, {"xl", "s", "时"},
    {"xl", "nf", "男父属相"}, {"xl", "nm", "男母属相"},
    {"xz", "n", "结婚年"}, {"xz", "y", "结婚月"}, {"xz", "r", "结婚日"},
    {"tx", "n", "挑选结婚年"}, {"tx", "ys", "挑选结婚月"}, {"tx", "yz", "挑选结婚月至"},
    {"xs", "wz", "文字选择"}, // the script the window shows (简体, 繁體（台灣）or 繁體（香港）)
    // The birthplaces of true solar time (empty: off).
    {"zt", "xl", "新郎出生地"}, {"zt", "xn", "新娘出生地"}, {"zt", "bz", "出生地"},
};
// clang-format on

} // namespace xichen::app
