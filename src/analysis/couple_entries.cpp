// The form's texts read once into the typed records of a couple and a wedding date.
#include "analysis/records.h"
#include "calendar/input_error.h"
#include "calendar/lunar_entry.h"
#include "calendar/vocabulary.h"

#include <climits>

namespace xichen::analysis {
namespace {

// The bounds span every int, so this step checks the text alone, not a range; what names the field
// for enteredNumber.
int number(std::string_view what, std::string_view text) {
    return calendar::enteredNumber(what, text, INT_MIN, INT_MAX);
}

// The date fields of an entry by its calendar kind: "<what>的年份" (农历年份 for a lunar one) and so on.
void readDate(std::string_view what, bool lunar, std::string_view year, std::string_view month, std::string_view day,
              calendar::CalendarKind& kind, int& y, int& m, int& d, bool& leap) {
    const std::string w(what);
    kind = lunar ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Gregorian;
    y = number(w + (lunar ? "的农历年份" : "的年份"), year);
    leap = false;
    m = 0;
    // A lunar month is first parsed as a month name after simplifiedEntry, which may set the leap
    // flag; when that finds nothing, or for a Gregorian entry, the text is read as a plain number
    // and leap stays false.
    if (lunar)
        if (const auto entry = calendar::parseLunarMonth(calendar::simplifiedEntry(month))) {
            m = entry->month;
            leap = entry->leap;
        }
    if (m == 0)
        m = number(w + (lunar ? "的农历月份" : "的月份"), month);
    d = number(w + (lunar ? "的农历日" : "的日"), day);
}

} // namespace

std::optional<calendar::Branch> parentAnimalOf(std::string_view who, std::string_view text) {
    // An empty entry and 不详 both mean the animal is not known; any other text must name an animal
    // or the entry is refused.
    if (text.empty() || text == kUnknownAnimal)
        return std::nullopt;
    if (const auto branch = calendar::animalOf(text))
        return branch;
    throw calendar::InputError(std::string(who) + "的属相“" + calendar::shownInput(text) + "”无效，应为 " +
                               std::string(calendar::kAnimalText) + " 之一");
}

calendar::Birth birthOf(const BirthData& entry, const calendar::BirthClock& clock, std::string_view who) {
    calendar::Birth b;
    // Every calendar kind other than kGregorianKind is read as lunar.
    readDate(std::string(who) + "出生日期", entry.calendarKind != kGregorianKind, entry.year, entry.month, entry.day,
             b.kind, b.year, b.month, b.day, b.leapMonth);
    b.hour = number(std::string(who) + "出生时间的小时", entry.hour);
    b.minute = number(std::string(who) + "出生时间的分钟", entry.minute);
    b.clockTime = clock.clockTime;
    b.place = calendar::birthplaceOf(clock, who);
    return b;
}

WeddingDay weddingDayOf(const WeddingDate& entry) {
    WeddingDay w;
    readDate("结婚日期", entry.calendarKind != kGregorianKind, entry.year, entry.month, entry.day, w.kind, w.year,
             w.month, w.day, w.leapMonth);
    return w;
}

calendar::ParentAnimals parentAnimalsOf(const BirthData& groom) {
    return {parentAnimalOf("新郎父亲", groom.fatherAnimal), parentAnimalOf("新郎母亲", groom.motherAnimal)};
}

calendar::Couple coupleOf(const BirthData& groom, const BirthData& bride, const calendar::BirthClock& groomClock,
                          const calendar::BirthClock& brideClock) {
    calendar::Couple c;
    // Parents are read before the births, so a bad parent animal is reported ahead of any bad
    // birth field; only the groom's entry carries the parents.
    c.parents = parentAnimalsOf(groom);
    c.groom = birthOf(groom, groomClock, "新郎");
    c.bride = birthOf(bride, brideClock, "新娘");
    c.groomName = groom.name;
    c.brideName = bride.name;
    return c;
}

CoupleRequest coupleRequestOf(const AnalysisRequest& request) {
    CoupleRequest r;
    r.couple = coupleOf(request.groom, request.bride, request.groomClock, request.brideClock);
    // The couple is read before the wedding date, so its errors come first.
    r.wedding = weddingDayOf(request.wedding);
    return r;
}

} // namespace xichen::analysis
