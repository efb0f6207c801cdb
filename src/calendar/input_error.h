// Bad input: the one error type of the core and of its two front ends, and how a message quotes what
// was entered.
#pragma once

#include "calendar/civil_time.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace xichen::calendar {

/// A request the core cannot carry out, or a command line the tool cannot read. `what()` is the one
/// message of the fault, on one line: the window shows it in the page's status line, the tool after
/// "xichen: error: ".
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most characters an entered text may have; anything longer is bad input.
inline constexpr std::size_t kMaxInputChars = 1000;

/// The length of the UTF-8 sequence at `pos` when it is well formed (no overlong forms, surrogates or code
/// points above U+10FFFF), or 0.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos);

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool isValidUtf8(std::string_view text);

/// `text` on one line and in valid UTF-8: control characters written as \n, \r, \t or \xNN, bytes that
/// are not UTF-8 as \xNN; after `maxChars` characters the rest is cut and "…" added.
std::string escapedText(std::string_view text, std::size_t maxChars);

/// An entered text as a message quotes it: escaped and cut to about 60 characters.
std::string shownInput(std::string_view text);

/// Throws InputError when an entered text is longer than kMaxInputChars characters, is not UTF-8 or
/// holds a control character; `what` names the entry ("参数", "第 3 行").
void checkInputText(std::string_view text, std::string_view what);

/// The messages of the faults an entry can have, one text per fault, for every module and both front
/// ends. `what` names the entry as the user sees it ("新郎出生时间的小时", "男方的公历出生日期").

/// The calendar's range as messages write it: "1901年2月19日至2048年12月31日".
std::string rangeText();
/// "2024年2月30日": a date as entered, whether it exists or not.
std::string dateText(const Date& date);

/// A whole number typed into a field: InputError "<what>“x”不是数字", or "<what>“x”无效，应为<from>至<to>"
/// when it lies outside [from, to].
int enteredNumber(std::string_view what, std::string_view text, int from, int to);
/// A Gregorian date inside the calendar's range: InputError "<what>2023年2月30日不存在" or
/// "<what>2049年1月1日超出可计算的范围（1901年2月19日至2048年12月31日）".
void checkDate(std::string_view what, const Date& date);
/// A clock time: InputError "<what>的小时“24”无效，应为0至23" (likewise 分钟, 秒).
void checkClock(std::string_view what, int hour, int minute, int second);
/// Why a lunar date (of the leap month `month` when `leap`) cannot be placed, as specific as the entry
/// allows: the month or leap month that does not exist, the days the month has, or the range of the calendar.
std::string lunarDateError(std::string_view what, int year, int month, int day, bool leap = false);

} // namespace xichen::calendar
