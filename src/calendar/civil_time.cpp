/*
 * Gregorian dates are handled as day numbers counted from 1970-01-01, which is the common currency
 * of the file. `secondsOf` and `momentOf` turn moments into seconds and back. `isoText` and
 * `chineseText` write moments out. `readWrittenMoment` reads written dates and times through the
 * `WrittenText` cursor, which folds full-width forms to ASCII. `parseDate` and `parseMoment` then
 * reject leap-month entries and check the date, and the time where one is written.
 */
#include "calendar/civil_time.h"

#include <chrono>

#include <charconv>
#include <utility>

namespace xichen::calendar {

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An out-of-range month gives 0 days, so `isValid` rejects every day of it.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool isValid(const Date& d) {
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

bool isValid(const Moment& m) {
    return isValid(m.date()) && m.hour >= 0 && m.hour <= 23 && m.minute >= 0 && m.minute <= 59 && m.second >= 0 &&
           m.second <= 59;
}

// Civil-date arithmetic after Howard Hinnant's days_from_civil / civil_from_days.
DayNumber dayNumber(const Date& d) {
    // Counting years from March puts the leap day last. Traced for 1970-01-01: y = 1969, era = 4,
    // yoe = 369, doy = 306, doe = 135080, and 4 × 146097 + 135080 − 719468 = 0.
    const std::int64_t y = d.year - (d.month <= 2);
    // Subtracting 399 first makes the division round down for negative years, so every era starts
    // on a multiple of 400.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;                                                  // [0, 399]
    const std::int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1; // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                          // [0, 146096]
    return era * 146097 + doe - 719468;
}

Date dateOf(DayNumber n) {
    n += 719468;
    // The same floor division as in `dayNumber`, so day numbers before the era start still land in
    // the right 400-year era.
    const std::int64_t era = (n >= 0 ? n : n - 146096) / 146097;
    const std::int64_t doe = n - era * 146097;                                      // [0, 146096]
    // Takes out the leap days counted so far before dividing by 365. The last day of an era (doe
    // 146096) thus stays in year 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                                    // [0, 11]
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);                 // [1, 31]
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);                  // [1, 12]
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2));
    return {year, month, day};
}

LocalSeconds secondsOf(const Moment& m) {
    return dayNumber(m.date()) * 86400 + m.hour * 3600 + m.minute * 60 + m.second;
}

Moment momentOf(LocalSeconds s) {
    // Division truncates toward zero, so a negative remainder is moved into the day before. For s
    // = −1: day −1 and rest 86399, which is 1969-12-31 23:59:59.
    DayNumber day = s / 86400;
    std::int64_t rest = s % 86400;
    if (rest < 0) {
        rest += 86400;
        --day;
    }
    const Date d = dateOf(day);
    return {d.year,
            d.month,
            d.day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

Moment chinaStandardTimeNow() {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // System-clock seconds since 1970 plus a fixed eight hours. China Standard Time is read with
    // no summer offset.
    return momentOf(sinceEpoch.count() + 8 * 3600);
}

int weekday(const Date& d) {
    const DayNumber n = dayNumber(d);
    // Gives 0 for Sunday through 6 for Saturday. Day 0 gives 4, and the double modulo keeps
    // negative day numbers in [0, 6].
    return static_cast<int>(((n + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
}

namespace {
void appendDigits(std::string& out, int value, int width) {
    char buf[12];
    int n = 0;
    unsigned v = static_cast<unsigned>(value < 0 ? -value : value);
    // Digits of the magnitude are collected lowest first, then zero-padded up to `width`. The sign
    // goes before the padding, so −5 at width 4 gives "-0005".
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 || n < width);
    if (value < 0)
        out += '-';
    while (n > 0)
        out += buf[--n];
}
} // namespace

std::string isoText(const Date& d) {
    std::string out;
    out.reserve(10);
    appendDigits(out, d.year, 4);
    out += '-';
    appendDigits(out, d.month, 2);
    out += '-';
    appendDigits(out, d.day, 2);
    return out;
}

std::string isoText(const Moment& m) {
    std::string out = isoText(m.date());
    out += ' ';
    appendDigits(out, m.hour, 2);
    out += ':';
    appendDigits(out, m.minute, 2);
    out += ':';
    appendDigits(out, m.second, 2);
    return out;
}

std::string chineseText(const Moment& m) {
    std::string text = std::to_string(m.year) + "年" + std::to_string(m.month) + "月" + std::to_string(m.day) + "日";
    // Trailing zero units are dropped. 8:30:00 gives "8时30分", 8:00:00 gives "8时", and midnight
    // shows the date alone; a nonzero second prints all three.
    if (m.second != 0)
        text += std::to_string(m.hour) + "时" + std::to_string(m.minute) + "分" + std::to_string(m.second) + "秒";
    else if (m.minute != 0)
        text += std::to_string(m.hour) + "时" + std::to_string(m.minute) + "分";
    else if (m.hour != 0)
        text += std::to_string(m.hour) + "时";
    return text;
}

namespace {

// A cursor over written text that reads full-width ASCII forms (U+FF01..U+FF5E: "１９８８／３／１２",
// "８：３０") as their ASCII letters and the ideographic space as a blank.
class WrittenText {
public:
    explicit WrittenText(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_pos == m_text.size(); }

    // The next character as ASCII (0 for any other character) and its length in bytes.
    std::pair<char, std::size_t> peek() const {
        // A size of 0 marks any character that is not folded, so `take` and `number` stop there
        // rather than skip it.
        if (atEnd())
            return {0, 0};
        const auto byte = [&](std::size_t i) {
            return m_pos + i < m_text.size() ? static_cast<unsigned char>(m_text[m_pos + i]) : 0u;
        };
        const unsigned lead = byte(0);
        if (lead < 0x80)
            return {static_cast<char>(lead), 1};
        if (lead == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) && byte(2) >= 0x80 && byte(2) <= 0xBF) {
            // U+FF01..U+FF3F are EF BC 81..BF in UTF-8, and U+FF40..U+FF5E are EF BD 80..9E.
            // Adding 0x20 to the offset gives the ASCII letter, so "１" (EF BC 91, offset 0x11)
            // reads as '1'.
            const unsigned offset = (byte(1) == 0xBC ? 0u : 0x40u) + (byte(2) - 0x80); // U+FF00 + offset
            if (offset >= 0x01 && offset <= 0x5E)
                return {static_cast<char>(0x20 + offset), 3};
        }
        // U+3000, the ideographic space, in UTF-8.
        if (lead == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80)
            return {' ', 3};
        return {0, 0};
    }

    bool take(char c) {
        const auto [next, size] = peek();
        if (size == 0 || next != c)
            return false;
        m_pos += size;
        return true;
    }

    bool take(std::string_view word) {
        // Compares raw bytes with no folding. It serves the Chinese words such as 年 and 时.
        if (!m_text.substr(m_pos).starts_with(word))
            return false;
        m_pos += word.size();
        return true;
    }

    bool takeBlanks() {
        bool any = false;
        while (take(' ') || take('\t') || take('\r') || take('\n'))
            any = true;
        return any;
    }

    // Reads minWidth..maxWidth decimal digits.
    bool number(int minWidth, int maxWidth, int& out) {
        int value = 0;
        int width = 0;
        // Stops after `maxWidth` digits even when more follow. A year "19881" leaves its last
        // digit unread, which the next step then fails on.
        while (width < maxWidth) {
            const auto [c, size] = peek();
            if (size == 0 || c < '0' || c > '9')
                break;
            value = value * 10 + (c - '0');
            m_pos += size;
            ++width;
        }
        if (width < minWidth)
            return false;
        out = value;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The clock time after a date: "H:MM", "H:MM:SS" (a full-width colon too), or "H时M分", "H时M分S秒".
bool readClock(WrittenText& in, WrittenMoment& w) {
    // Hour, minute and second are not range-checked here. `parseMoment` does that through
    // `isValid`.
    if (!in.number(1, 2, w.hour))
        return false;
    if (in.take(':')) {
        if (!in.number(1, 2, w.minute))
            return false;
        if (in.take(':')) {
            int second = 0;
            if (!in.number(1, 2, second))
                return false;
            w.second = second;
        }
        return true;
    }
    // The character form needs minutes and 分, so "8时" alone fails.
    if (!(in.take("时") || in.take("点") || in.take("點")) || !in.number(1, 2, w.minute) || !in.take("分"))
        return false;
    int second = 0;
    // Seconds are optional, but digits written after 分 must end in 秒.
    if (in.number(1, 2, second)) {
        if (!in.take("秒"))
            return false;
        w.second = second;
    }
    return true;
}

} // namespace

std::optional<WrittenMoment> readWrittenMoment(std::string_view text) {
    WrittenText in(text);
    in.takeBlanks();
    WrittenMoment w;
    Date& d = w.date;
    if (!in.number(4, 4, d.year))
        return std::nullopt;
    // The date's separators: "-", "/" or "." between all three fields, or 年 月 (日).
    char separator = 0;
    // The first separator found must also stand between month and day, so "1988-3/12" is refused.
    for (const char c : {'-', '/', '.'})
        if (in.take(c)) {
            separator = c;
            break;
        }
    const bool chinese = separator == 0 && in.take("年");
    if (separator == 0 && !chinese)
        return std::nullopt;
    // The 闰 mark is kept in `leapMonth`. `parseDate` and `parseMoment` both refuse such entries.
    if (in.take("闰"))
        w.leapMonth = true;
    if (!in.number(1, 2, d.month) || !(chinese ? in.take("月") : in.take(separator)) || !in.number(1, 2, d.day))
        return std::nullopt;
    const bool dayWord = chinese && (in.take("日") || in.take("号"));
    const bool blank = in.takeBlanks();
    // A date with nothing after it returns with `hasTime` false.
    if (in.atEnd())
        return w;
    // A time follows one "T", or blanks (none needed after 日).
    if (!blank && !dayWord && !in.take('T'))
        return std::nullopt;
    w.hasTime = true;
    if (!readClock(in, w))
        return std::nullopt;
    in.takeBlanks();
    if (!in.atEnd())
        return std::nullopt;
    return w;
}

std::optional<Date> parseDate(std::string_view text) {
    const auto w = readWrittenMoment(text);
    // Catches dates that read well but do not exist, such as 2023-02-30.
    if (!w || w->hasTime || w->leapMonth || !isValid(w->date))
        return std::nullopt;
    return w->date;
}

std::optional<Moment> parseMoment(std::string_view text) {
    const auto w = readWrittenMoment(text);
    if (!w || !w->hasTime || w->leapMonth)
        return std::nullopt;
    // A time written without seconds counts as second 0.
    const Moment m = Moment::at(w->date, w->hour, w->minute, w->second.value_or(0));
    if (!isValid(m))
        return std::nullopt;
    return m;
}

std::optional<int> parseInt(std::string_view text) {
    text = trim(text);
    int value = 0;
    // Eleven characters is enough for "-2147483648". `from_chars` still reports values out of the
    // int range.
    if (text.empty() || text.size() > 11)
        return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters such as "12a" are rejected, as is a leading '+', which `from_chars` does
    // not accept.
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace xichen::calendar
