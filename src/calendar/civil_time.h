// Gregorian dates and local clock moments (China Standard Time), counted in days and seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xichen::calendar {

/// Days since 1970-01-01 (negative before).
using DayNumber = std::int64_t;
/// Seconds since 1970-01-01 00:00:00 local clock time (UTC+8).
using LocalSeconds = std::int64_t;

/// A Gregorian calendar date.
struct Date {
    int year = 1970;
    int month = 1; // [1, 12]
    int day = 1;   // [1, 31]
    friend constexpr bool operator==(const Date&, const Date&) = default;
    friend constexpr auto operator<=>(const Date&, const Date&) = default;
};

/// A local clock date-time to the second, as entered (no longitude or true-solar-time correction).
struct Moment {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;   // [0, 23]
    int minute = 0; // [0, 59]
    int second = 0; // [0, 59]
    Date date() const { return {year, month, day}; }
    static Moment at(Date d, int hour = 0, int minute = 0, int second = 0) {
        return {d.year, d.month, d.day, hour, minute, second};
    }
    friend constexpr bool operator==(const Moment&, const Moment&) = default;
    friend constexpr auto operator<=>(const Moment&, const Moment&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValid(const Date& d);
bool isValid(const Moment& m);

DayNumber dayNumber(const Date& d);
Date dateOf(DayNumber n);
LocalSeconds secondsOf(const Moment& m);
Moment momentOf(LocalSeconds s);
/// The current moment of the system clock in China Standard Time, whatever the machine's time zone.
Moment chinaStandardTimeNow();

/// Weekday 0 = Sunday … 6 = Saturday.
int weekday(const Date& d);

/// "YYYY-MM-DD".
std::string isoText(const Date& d);
/// "YYYY-MM-DD HH:MM:SS".
std::string isoText(const Moment& m);
/// Date-time text of the reports: year 年 month 月 day 日, then hour 时 minute 分 second 秒 down to the
/// last field that is not zero ("2000年2月4日20时40分23秒", "2000年2月4日20时", "2000年2月4日").
std::string chineseText(const Moment& m);

/// A date, or a date and a clock time, as written: read but not checked, so `date` may name a day that
/// does not exist and the clock fields may be out of range.
struct WrittenMoment {
    Date date;
    bool leapMonth = false; // the month was written "闰M": a lunar date's leap month
    bool hasTime = false;
    int hour = 0;
    int minute = 0;
    std::optional<int> second;
};

/// The one reader of written dates and moments. A date is the year in four digits and the month and day in
/// one or two each, separated by "-", "/" or "." (the same one twice: "1988-03-12", "1988/3/12",
/// "1988.3.12") or written "1988年3月12日" (日 or 号 may be left out); the month may carry the leap mark of a
/// lunar date ("2023-闰2-4", "2023年闰2月4日"). A clock time may follow after one "T" or one or more blanks
/// (none needed after 日): "HH:MM", "HH:MM:SS", or "8时30分", "8点30分", "8时30分15秒", the hour and every
/// other field one or two digits. Full-width digits and signs ("１９８８／３／１２　８：３０") read as their
/// ASCII forms; blanks around the whole are allowed. Reads each character once; nullopt for any other shape.
std::optional<WrittenMoment> readWrittenMoment(std::string_view text);

/// Parses a date as readWrittenMoment reads it ("YYYY-MM-DD" and the other forms); nullopt for malformed text or a day
/// that does not exist.
std::optional<Date> parseDate(std::string_view text);
/// Parses "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (as readWrittenMoment reads them); nullopt for malformed text or
/// an impossible moment.
std::optional<Moment> parseMoment(std::string_view text);
/// Parses a whole decimal number (optional leading '-', surrounding blanks allowed); nullopt otherwise.
std::optional<int> parseInt(std::string_view text);

} // namespace xichen::calendar
