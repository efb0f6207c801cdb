/*
 * Checks user-entered text and words the Chinese error messages about it. utf8SequenceLength is
 * the single decoding step the others walk with. isValidUtf8 checks a whole string, escapedText
 * and shownInput turn input into a short printable quote, and checkInputText throws InputError for
 * bad bytes, control characters or too many characters. The other helpers check numbers, dates and
 * clock fields, and lunarDateError explains why a lunar date cannot be used. Each message begins
 * with the caller's `what`.
 */
#include "calendar/input_error.h"

#include "calendar/calendar_component.h"
#include "calendar/lunar_date_box.h"
#include "calendar/lunar_entry.h"
#include "calendar/vocabulary.h"

#include <cstdio>

namespace xichen::calendar {
namespace {

bool isControl(unsigned char c) {
    // Tab, newline and carriage return count as control characters here, as do the rest of the C0
    // range and DEL.
    return c < 0x20 || c == 0x7F;
}

} // namespace

// Needs pos < text.size(). Returns the length of the UTF-8 sequence starting at pos, or 0 when the
// bytes there are not well-formed UTF-8. For example, "中" is E4 B8 AD, which gives 3.
std::size_t utf8SequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(pos);
    if (c < 0x80)
        return 1;
    std::size_t len = 0;
    unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
    // Lead bytes C0, C1 and F5 to FF fall to the final else and give 0.
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        // Narrower second-byte bounds, per UTF-8: E0 needs at least A0 and F0 at least 90, which
        // rejects overlong forms. ED allows at most 9F, which rejects surrogates, and F4 at most
        // 8F, which stops at U+10FFFF.
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    // A sequence cut off by the end of the text also gives 0.
    if (pos + len > text.size() || byte(pos + 1) < low || byte(pos + 1) > high)
        return 0;
    for (std::size_t i = 2; i < len; ++i)
        if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF)
            return 0;
    return len;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = utf8SequenceLength(text, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

// Counts characters, not bytes: a whole sequence, an escape and a stray byte each count as one.
// The "…" is added only when text is left over. With maxChars 60, a 61-character text gives 60
// characters plus "…", and a 60-character text gives no mark.
std::string escapedText(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        if (chars == maxChars)
            return out += "…";
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = utf8SequenceLength(text, i);
        if (len > 1) {
            out.append(text, i, len);
            i += len;
            continue;
        }
        ++i;
        // A byte that is not valid UTF-8 (len 0) moves on by one and is written as an escape, as
        // 0xFF becomes "\xFF".
        if (len == 1 && !isControl(c)) {
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out;
}

std::string shownInput(std::string_view text) {
    return escapedText(text, 60);
}

void checkInputText(std::string_view text, std::string_view what) {
    std::size_t chars = 0;
    // The first bad byte or control character throws at once. The length is judged only after the
    // whole scan, so an over-long text with a bad byte is reported for the byte.
    for (std::size_t i = 0; i < text.size(); ++chars) {
        const std::size_t len = utf8SequenceLength(text, i);
        if (len == 0)
            throw InputError(std::string(what) + "“" + shownInput(text) + "”含有不是 UTF-8 的字节");
        if (len == 1 && isControl(static_cast<unsigned char>(text[i])))
            throw InputError(std::string(what) + "“" + shownInput(text) + "”含有控制字符");
        i += len;
    }
    if (chars > kMaxInputChars)
        throw InputError(std::string(what) + "“" + shownInput(text) + "”过长（" + std::to_string(chars) +
                         " 个字符，至多 " + std::to_string(kMaxInputChars) + " 个）");
}

std::string rangeText() {
    return dateText(kFirstDay) + "至" + dateText(kLastDay);
}

std::string dateText(const Date& date) {
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

int enteredNumber(std::string_view what, std::string_view text, int from, int to) {
    const auto n = parseInt(text);
    if (!n)
        throw InputError(std::string(what) + "“" + shownInput(text) + "”不是数字");
    // Both bounds are inclusive.
    if (*n < from || *n > to)
        throw InputError(std::string(what) + "“" + shownInput(text) + "”无效，应为" + std::to_string(from) + "至" +
                         std::to_string(to));
    return *n;
}

void checkDate(std::string_view what, const Date& date) {
    // Existence is checked before range, so a day that does not exist is reported as such even
    // outside the range.
    if (!isValid(date))
        throw InputError(std::string(what) + dateText(date) + "不存在");
    if (!inRange(date))
        throw InputError(std::string(what) + dateText(date) + "超出可计算的范围（" + rangeText() + "）");
}

void checkClock(std::string_view what, int hour, int minute, int second) {
    const struct {
        std::string_view field;
        int value, last;
    } fields[] = {{"的小时", hour, 23}, {"的分钟", minute, 59}, {"的秒", second, 59}};
    // Checked in the order hour, minute, second; the first field out of range throws.
    for (const auto& f : fields)
        if (f.value < 0 || f.value > f.last)
            throw InputError(std::string(what) + std::string(f.field) + "“" + std::to_string(f.value) +
                             "”无效，应为0至" + std::to_string(f.last));
}

// Returns the message rather than throwing. It checks in turn the month number, whether that leap
// month exists, whether the month can be set, and the day against the month's length.
std::string lunarDateError(std::string_view what, int y, int m, int d, bool leap) {
    const std::string prefix = std::string(what) + "农历" + std::to_string(y) + "年";
    if (m < 1 || m > 12)
        return prefix + std::to_string(m) + "月不存在：农历月份为1至12";
    const std::string month = lunarMonthName(m, leap);
    if (const std::string missing = leap ? missingLeapMonth(y, m) : std::string(); !missing.empty())
        return prefix + month + "不存在：" + missing;
    LunarDateBox probe;
    // Day 1 is always valid, so a failure here comes from the month itself falling outside the
    // range.
    if (!probe.SetByLunarDate(y, m, 1, leap))
        return prefix + month + "超出可计算的范围（公历" + rangeText() + "）";
    // Days 1 to 30 use their lunar names; any other number is written in digits with 日, as 31
    // gives "31日".
    const std::string day = d >= 1 && d <= 30 ? std::string(lunarDayName(d)) : std::to_string(d) + "日";
    if (d < 1 || d > probe.LunarMonthDays())
        return prefix + month + day + "不存在：农历" + std::to_string(y) + "年" + month + "只有" +
               std::to_string(probe.LunarMonthDays()) + "天";
    // Reached when none of the checks above fails, so the message falls back to the computable
    // range.
    return prefix + month + day + "超出可计算的范围（公历" + rangeText() + "）";
}

} // namespace xichen::calendar
