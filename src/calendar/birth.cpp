/*
 * Turns Traditional-character entries into the Simplified forms the program compares against, and
 * reads one typed animal into a Branch. It also resolves a typed Birth into a ResolvedBirth in a
 * fixed order: the date is checked or converted from lunar, then the clock is checked, then a
 * summer-time reading is converted or warned about, then true solar time is taken at a birthplace,
 * and last come the edge warnings and pillars of the resulting moment. Each failure leaves by
 * InputError, with `who` at the head of the message.
 */
#include "calendar/birth.h"

#include "calendar/birth_moment.h"
#include "calendar/calendar_component.h"
#include "calendar/input_error.h"
#include "calendar/lunar_date_box.h"

#include <algorithm>
#include <utility>

namespace xichen::calendar {
namespace {

// The Traditional characters of the program's own words and the Simplified ones it writes: 閏, the
// animals, and the characters of the birthplaces' names (as OpenCC's s2t, s2tw and s2hk write them,
// with the older 鷄 and the mainland's 台 beside 臺).
constexpr std::pair<std::string_view, std::string_view> kTraditional[] = {
    {"閏", "闰"}, {"龍", "龙"}, {"馬", "马"}, {"雞", "鸡"}, {"鷄", "鸡"}, {"豬", "猪"}, {"慶", "庆"},
    {"莊", "庄"}, {"瀋", "沈"}, {"陽", "阳"}, {"長", "长"}, {"爾", "尔"}, {"濱", "滨"}, {"濟", "济"},
    {"鄭", "郑"}, {"漢", "汉"}, {"廣", "广"}, {"寧", "宁"}, {"貴", "贵"}, {"薩", "萨"}, {"蘭", "兰"},
    {"銀", "银"}, {"烏", "乌"}, {"魯", "鲁"}, {"齊", "齐"}, {"門", "门"}, {"臺", "台"},
};

} // namespace

std::string simplifiedEntry(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 is raised to 1, so the loop always advances and a byte it cannot group is
        // copied as it stands.
        const std::size_t length = std::max<std::size_t>(utf8SequenceLength(text, i), 1);
        const std::string_view character = text.substr(i, length);
        std::string_view replaced = character;
        // Whole characters are compared, never parts of them, so a Traditional form matches only
        // as a complete sequence; 雞 and 鷄 both become 鸡.
        for (const auto& [traditional, simplified] : kTraditional)
            if (character == traditional)
                replaced = simplified;
        out += replaced;
        i += length;
    }
    return out;
}

std::optional<Branch> animalOf(std::string_view text) {
    const std::string animal = simplifiedEntry(text);
    const std::size_t at = kAnimalText.find(animal);
    // An animal is one three-byte UTF-8 character, and the hit must start on a character boundary
    // of kAnimalText: the offset test rejects a match that straddles two of its characters.
    if (animal.size() != 3 || at == std::string_view::npos || at % 3 != 0)
        return std::nullopt;
    // Offsets 0, 3, 6 give Branch 1, 2, 3: an animal found at byte 6 is Branch(3).
    return Branch(static_cast<int>(at / 3) + 1);
}

ResolvedBirth resolveBirth(const Birth& birth, std::string_view who) {
    const std::string what(who);
    Date date{birth.year, birth.month, birth.day};
    if (birth.kind == CalendarKind::Lunar) {
        LunarDateBox box;
        // SetByLunarDate fails for a lunar date it cannot place; the message names the date as it
        // was entered.
        if (!box.SetByLunarDate(birth.year, birth.month, birth.day, birth.leapMonth))
            throw InputError(lunarDateError(what + "出生日期", birth.year, birth.month, birth.day, birth.leapMonth));
        // From here on only the Gregorian date is used; the lunar fields survive in r.entered.
        date = box.shownDay();
    } else {
        if (birth.leapMonth)
            throw InputError(what + "出生日期是公历，没有闰月");
        checkDate(what + "出生日期", date);
    }
    checkClock(what + "出生时间", birth.hour, birth.minute, birth.second);

    ResolvedBirth r;
    r.entered = birth;
    r.standard = Moment::at(date, birth.hour, birth.minute, birth.second);
    // A clock reading replaces the entry with standard time, or fails for the skipped hour;
    // otherwise the entry is taken as standard time and only warned about, which is what sets
    // summerTime.
    if (birth.clockTime) {
        ClockReading reading = ReadClockTime(r.standard, who);
        if (!reading.error.empty())
            throw InputError(reading.error);
        r.standard = reading.standard;
        if (!reading.note.empty())
            r.warnings.push_back(std::move(reading.note));
    } else if (auto warning = SummerTimeWarning(r.standard, who)) {
        r.warnings.push_back(std::move(*warning));
        r.summerTime = true;
    }
    r.used = r.standard;
    if (birth.place) {
        // Written as a negated range test so that a NaN longitude, which fails both comparisons,
        // is rejected too.
        if (!(birth.place->longitude >= -180 && birth.place->longitude <= 180))
            throw InputError(what + "出生地经度无效，应为 -180 至 180 的度数（东经为正）");
        SolarLine line = solarTimeAt(r.standard, *birth.place, who);
        r.used = line.solar;
        r.solarLine = std::move(line.text);
    }
    // Edge warnings are taken on the moment used, after true solar time, because that is the
    // moment the pillars belong to.
    for (std::string& warning : BoundaryWarnings(r.used, who))
        r.warnings.push_back(std::move(warning));
    r.pillars = CalendarComponent::FourPillarsOf(r.used);
    // An empty FourPillars is read as a moment outside the computable range.
    if (r.pillars.empty())
        throw InputError(what + "出生时刻" + chineseText(r.used) + "超出可计算的范围（" + rangeText() + "）");
    return r;
}

} // namespace xichen::calendar
