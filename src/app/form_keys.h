// The remembered form entries: which control's text each key of the settings file holds.
#pragma once

namespace xichen::app {

/// One remembered entry: the section and key in the file and the control whose text it holds.
struct FormKey {
    const char* section;
    const char* key;
    const char* control;
    /// A key the first files lack: when the file has no such key, the control keeps its first value (a
    /// missing key of the first ones gives the empty text, as it always did).
    bool added = false;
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
    {"xl", "nf", "男父属相"}, {"xl", "nm", "男母属相"}, // an animal, or 不详 (a value the first files never hold)
    {"xz", "n", "结婚年"}, {"xz", "y", "结婚月"}, {"xz", "r", "结婚日"},
    {"tx", "n", "挑选结婚年"}, {"tx", "ys", "挑选结婚月"}, {"tx", "yz", "挑选结婚月至"},
    {"xs", "wz", "文字选择"}, // the script the window shows (简体, 繁體（台灣）or 繁體（香港）)
    // The birthplaces of true solar time (empty: off).
    {"zt", "xl", "新郎出生地"}, {"zt", "xn", "新娘出生地"}, {"zt", "bz", "出生地"},
    // Added later, in sections of their own after the first ones, so that a file of the old program keeps
    // every line as it was and gains these at its end.
    // The minutes of the couple's births on the analysis page.
    {"fz", "xl", "分", true}, {"fz", "xn", "分1", true},
    // The 合婚 page: both people, their births and birthplaces.
    {"hh", "nanm", "男方姓名", true}, {"hh", "nangnl", "合婚男公农历", true},
    {"hh", "nann", "合婚男年", true}, {"hh", "nany", "合婚男月", true}, {"hh", "nanr", "合婚男日", true},
    {"hh", "nans", "合婚男时", true}, {"hh", "nanf", "合婚男分", true}, {"hh", "nancsd", "男方出生地", true},
    {"hh", "nvm", "女方姓名", true}, {"hh", "nvgnl", "合婚女公农历", true},
    {"hh", "nvn", "合婚女年", true}, {"hh", "nvy", "合婚女月", true}, {"hh", "nvr", "合婚女日", true},
    {"hh", "nvs", "合婚女时", true}, {"hh", "nvf", "合婚女分", true}, {"hh", "nvcsd", "女方出生地", true},
    // Births read as a summer-time clock showed them (1: on), on the analysis, 合婚 and 八字 pages.
    {"xlsj", "fx", "夏令时选择框1", true}, {"xlsj", "hh", "夏令时选择框2", true},
    {"xlsj", "bz", "夏令时选择框3", true},
    // The picking page's filter 只看黄历宜嫁娶 (1: on).
    {"hl", "yjq", "只看黄历宜嫁娶", true},
};
// clang-format on

} // namespace xichen::app
