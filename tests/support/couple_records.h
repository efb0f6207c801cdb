// A couple and a wedding date as typed records, built from numbers for the tests of the analysis, the day
// scan and the documents.
#pragma once

#include "analysis/records.h"
#include "calendar/birth.h"

#include <string_view>

namespace xichen::testing {

/// A Gregorian birth at H:MIN, and a lunar one.
inline calendar::Birth birth(int year, int month, int day, int hour, int minute) {
    return calendar::gregorianBirth(year, month, day, hour, minute);
}
using calendar::lunarBirth;

/// One parent's animal ("龙"); empty text or 不详 is not known.
inline std::optional<calendar::Branch> animal(std::string_view text) {
    return analysis::parentAnimalOf("", text);
}

/// Two births, the groom's parents' animals (the window's defaults 龙 and 蛇 unless given) and no names.
inline calendar::Couple couple(const calendar::Birth& groom, const calendar::Birth& bride,
                               std::string_view father = "龙", std::string_view mother = "蛇") {
    calendar::Couple c;
    c.groom = groom;
    c.bride = bride;
    c.parents = {animal(father), animal(mother)};
    return c;
}

/// A wedding date in the Gregorian calendar, or a lunar one (`leap`: the leap month of that number).
inline analysis::WeddingDay weddingDay(int year, int month, int day) {
    return {calendar::CalendarKind::Gregorian, year, month, day};
}
inline analysis::WeddingDay lunarWeddingDay(int year, int month, int day, bool leap = false) {
    return {calendar::CalendarKind::Lunar, year, month, day, leap};
}

} // namespace xichen::testing
