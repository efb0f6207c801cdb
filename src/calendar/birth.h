// A person's birth and a couple as the program holds them once a front end has read its own input:
// typed fields, never the form's text. Every front end (the tool, the window, the web page) builds these
// records once and hands them down; the core resolves a birth into the moment used, its pillars and
// what is said about it.
#pragma once

#include "calendar/calendar_component.h"
#include "calendar/civil_time.h"
#include "calendar/vocabulary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::calendar {

/// The calendar a date was written in.
enum class CalendarKind : std::uint8_t { Gregorian, Lunar };

/// A birthplace: a place of the list by its name, or a typed longitude in degrees east. A place of the
/// list keeps its name (as the list writes it) and its longitude; a typed longitude has no name.
struct Birthplace {
    std::string name;       // empty for a typed longitude
    double longitude = 0.0; // degrees east
    friend bool operator==(const Birthplace&, const Birthplace&) = default;
};

/// One person's birth as entered: the calendar it was written in, the date (a lunar date's month may be
/// the leap month of that number), the clock time to the minute, an optional birthplace (true solar time
/// on) and whether the time was read from a clock of China's 1986-1991 summer time.
struct Birth {
    CalendarKind kind = CalendarKind::Gregorian;
    int year = 0;
    int month = 0;          // [1, 12]
    int day = 0;            // [1, 31], or [1, 30] for a lunar date
    bool leapMonth = false; // lunar dates only: the leap month of `month`
    int hour = 0;           // [0, 23]
    int minute = 0;         // [0, 59]
    int second = 0;         // [0, 59]: what a reading fixes (0 or 30) or a chart's entry gives
    std::optional<Birthplace> place;
    bool clockTime = false; // the time is what a summer-time clock showed
    friend bool operator==(const Birth&, const Birth&) = default;
};

/// A birth at H:MIN in the Gregorian calendar, or in the lunar one (`leap`: the leap month of that number),
/// with no birthplace, read as standard time.
inline Birth lunarBirth(int year, int month, int day, int hour, int minute, bool leap = false) {
    Birth b;
    b.kind = CalendarKind::Lunar;
    b.year = year, b.month = month, b.day = day, b.leapMonth = leap;
    b.hour = hour, b.minute = minute;
    return b;
}
inline Birth gregorianBirth(int year, int month, int day, int hour, int minute) {
    Birth b = lunarBirth(year, month, day, hour, minute);
    b.kind = CalendarKind::Gregorian;
    return b;
}

/// The groom's parents' animals, each optional: nullopt is 不详 (not known), and the rules that read it
/// are not judged.
struct ParentAnimals {
    std::optional<Branch> father;
    std::optional<Branch> mother;
    friend bool operator==(const ParentAnimals&, const ParentAnimals&) = default;
};

/// A couple as one request holds it: both births, the names as typed (never converted), and the groom's
/// parents' animals.
struct Couple {
    Birth groom;
    Birth bride;
    std::string groomName;
    std::string brideName;
    ParentAnimals parents;
    friend bool operator==(const Couple&, const Couple&) = default;
};

/// A birth resolved: the Gregorian date it names, the moment in China Standard Time, the moment the
/// pillars are computed on (true solar time where a birthplace is given), the pillars, and every note.
struct ResolvedBirth {
    Birth entered;                     // as entered, calendar kind and leap flag kept
    Moment standard;                   // the entry as a moment of China Standard Time (Gregorian)
    Moment used;                       // the moment the pillars belong to
    FourPillars pillars;               // of `used`
    std::string solarLine;             // with true solar time: which moment is used and why
    std::vector<std::string> warnings; // 夏令时 and the pillars' edges, of the moment used
    bool summerTime = false;           // read as standard time, the entry could be a summer clock time
};

/// The program's own words typed in Traditional characters read as it writes them: 閏, the animals
/// (龍, 馬, 雞, 豬) and the names of the birthplaces (臺北, 烏魯木齊); every other character unchanged.
std::string simplifiedEntry(std::string_view text);

/// A birthplace entry as a front end holds it: a longitude in degrees east when the text begins like a
/// number, else a place of the list by its name (Simplified or Traditional); nullopt for empty text.
/// Throws InputError for a place not in the list or a longitude outside [-180, 180]; `who` begins the
/// message ("新郎", or empty).
std::optional<Birthplace> birthplaceOf(std::string_view text, std::string_view who = {});

/// An animal typed as one character (龙 or 龍), nullopt for any other text.
std::optional<Branch> animalOf(std::string_view text);

/// The one resolver of a birth: the lunar date converted, a summer-time clock reading turned into standard
/// time, true solar time at the birthplace, the pillars of the moment used and the warnings about it.
/// `who` begins the messages and notes ("新郎", "新娘", or empty). Throws InputError for a date or time
/// that does not exist or lies outside the calendar's range, and for a clock time the clocks skipped.
ResolvedBirth resolveBirth(const Birth& birth, std::string_view who = {});

} // namespace xichen::calendar
