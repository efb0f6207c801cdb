/*
 * Turns the text of form fields into the typed birth, couple, wedding-day and partner records.
 * readDate reads a date's calendar kind, year, month (with a lunar leap month) and day. readBirth
 * builds on readDate and adds the time and birthplace, and readCouple calls readBirth for the
 * groom and then the bride after reading the groom's parents' animals. Every number goes through
 * calendar::enteredNumber with a label made from the person and the field, so reading stops at the
 * first field that cannot be read. readPartner reads a birth again in the 合婚 page's own wording
 * and with that page's Gregorian text.
 */
#include "app/form_entries.h"

#include "calendar/civil_time.h"
#include "calendar/input_error.h"
#include "calendar/lunar_entry.h"

#include <climits>

namespace xichen::app {
namespace {

// Any whole number in the int range is accepted here. Whether a value is a real month, day or hour
// is left to later code.
int number(const std::string& what, std::string_view text) {
    return calendar::enteredNumber(what, text, INT_MIN, INT_MAX);
}

struct EnteredDate {
    calendar::CalendarKind kind = calendar::CalendarKind::Gregorian;
    int year = 0;
    int month = 0;
    int day = 0;
    bool leapMonth = false;
};

// The date fields by their calendar kind: "<what>的年份" (的农历年份 for a lunar one) and so on.
EnteredDate readDate(const std::string& what, std::string_view kind, std::string_view year, std::string_view month,
                     std::string_view day) {
    // Any kind text other than analysis::kGregorianKind counts as lunar, and that includes empty
    // text.
    const bool lunar = kind != analysis::kGregorianKind;
    EnteredDate d;
    d.kind = lunar ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Gregorian;
    d.year = number(what + (lunar ? "的农历年份" : "的年份"), year);
    // A lunar month text is first passed through simplifiedEntry and then parsed as a month name.
    // If it parses, its month and leap flag are used as they are.
    if (lunar)
        if (const auto entry = calendar::parseLunarMonth(calendar::simplifiedEntry(month))) {
            d.month = entry->month;
            d.leapMonth = entry->leap;
        }
    // Month 0 here means either a Gregorian date or a lunar month text that did not parse, so the
    // text is read as a plain number. The error label then names the lunar or the Gregorian month
    // field.
    if (d.month == 0)
        d.month = number(what + (lunar ? "的农历月份" : "的月份"), month);
    d.day = number(what + (lunar ? "的农历日" : "的日"), day);
    return d;
}

} // namespace

// Fields are read in a fixed order: date, hour, minute, then birthplace. An error therefore names
// the first bad field in that order. For who "新郎", the year's label becomes "新郎出生日期的年份".
calendar::Birth readBirth(const BirthEntries& entries, bool clockTime, std::string_view who) {
    const std::string w(who);
    const EnteredDate date = readDate(w + "出生日期", entries.calendarKind, entries.year, entries.month, entries.day);
    calendar::Birth b;
    b.kind = date.kind;
    b.year = date.year;
    b.month = date.month;
    b.day = date.day;
    b.leapMonth = date.leapMonth;
    b.hour = number(w + "出生时间的小时", entries.hour);
    b.minute = number(w + "出生时间的分钟", entries.minute);
    b.clockTime = clockTime;
    // The birthplace text is read through calendar::birthplaceOf together with the person's name.
    b.place = calendar::birthplaceOf(entries.place, who);
    return b;
}

calendar::Couple readCouple(const CoupleEntries& entries) {
    calendar::Couple c;
    // The animals are read before either birth, so a bad animal is reported ahead of any birth
    // field. Both animals are labelled as the groom's parents.
    c.parents.father = analysis::parentAnimalOf("新郎父亲", entries.fatherAnimal);
    c.parents.mother = analysis::parentAnimalOf("新郎母亲", entries.motherAnimal);
    c.groom = readBirth(entries.groom, entries.clockTime, "新郎");
    c.bride = readBirth(entries.bride, entries.clockTime, "新娘");
    c.groomName = entries.groomName;
    c.brideName = entries.brideName;
    return c;
}

// The brace list fills WeddingDay's fields in order: kind, year, month, day, leapMonth.
analysis::WeddingDay readWeddingDay(const DateEntries& entries) {
    const EnteredDate date = readDate("结婚日期", entries.calendarKind, entries.year, entries.month, entries.day);
    return {date.kind, date.year, date.month, date.day, date.leapMonth};
}

int readScoreLimit(std::string_view text) {
    // A text that parseInt cannot read gives 0 instead of an error.
    return calendar::parseInt(text).value_or(0);
}

// Labels join the person and the field with 的: who "男方" and "出生分钟" give "男方的出生分钟". The kind is
// compared with matching::kGregorianKind, not with the analysis page's text.
matching::Partner readPartner(std::string_view who, const std::string& name, const BirthEntries& entries,
                              bool clockTime) {
    const auto field = [who](std::string_view text, std::string_view what) {
        return number(std::string(who) + "的" + std::string(what), text);
    };
    matching::Partner p;
    p.name = name;
    calendar::Birth& b = p.birth;
    const bool gregorian = entries.calendarKind == matching::kGregorianKind;
    b.kind = gregorian ? calendar::CalendarKind::Gregorian : calendar::CalendarKind::Lunar;
    b.year = field(entries.year, "出生年份");
    // A lunar month may name the year's leap month ("闰4"); any other month is read as a number.
    const std::optional<calendar::LunarMonthEntry> lunarMonth =
        gregorian ? std::nullopt : calendar::parseLunarMonth(calendar::simplifiedEntry(entries.month));
    b.leapMonth = lunarMonth && lunarMonth->leap;
    // Unlike readDate, only a leap entry takes the parsed month. A lunar month that parses as
    // non-leap is still read through field, so its text must be a plain number.
    b.month = b.leapMonth ? lunarMonth->month : field(entries.month, "出生月份");
    b.day = field(entries.day, "出生日");
    b.hour = field(entries.hour, "出生小时");
    b.minute = field(entries.minute, "出生分钟");
    b.clockTime = clockTime;
    b.place = calendar::birthplaceOf(entries.place, who);
    return p;
}

} // namespace xichen::app
