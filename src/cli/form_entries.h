// Reading a couple from the command line once, into the typed records every subcommand hands down:
// "Y-M-D H:M" births (lunar ones with --PERSON-lunar, a leap month "闰M" or "閏M"), birthplaces
// (--PERSON-place, --PERSON-longitude), --clock-time, the names and the groom's parents' animals.
#pragma once

#include "analysis/records.h"
#include "calendar/birth.h"
#include "calendar/vocabulary.h"
#include "cli/birth_notes.h"
#include "cli/command.h"

#include <string>
#include <string_view>

namespace xichen::cli {

/// The birth a written moment names, in the calendar the flag says (a lunar one's leap month as written);
/// whether that day and time exist is for the core to judge.
inline calendar::Birth writtenBirth(const calendar::WrittenMoment& w, bool lunar) {
    calendar::Birth b;
    b.kind = lunar ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Gregorian;
    b.year = w.date.year;
    b.month = w.date.month;
    b.day = w.date.day;
    b.leapMonth = w.leapMonth;
    b.hour = w.hour;
    b.minute = w.minute;
    b.second = w.second.value_or(0);
    return b;
}

/// One person's birth from the option's "Y-M-D H:M" text, the flag --OPTION-lunar and the birthplace
/// options --OPTION-place or --OPTION-longitude.
inline calendar::Birth birthOption(Arguments& args, std::string_view option, std::string_view who, bool clockTime) {
    const std::string name(option);
    const bool lunar = args.flag(name + "-lunar");
    const std::string text = calendar::simplifiedEntry(args.required(option));
    const calendar::WrittenMoment w = writtenMoment(text, std::string(who) + "出生时刻 --" + name,
                                                    MomentForm::ToTheMinute, lunar, "--" + name + "-lunar");
    calendar::Birth b = writtenBirth(w, lunar);
    b.clockTime = clockTime;
    b.place = calendar::birthplaceOf(birthClock(args, name + "-", false), who);
    return b;
}

/// The animal of an option, or the window's default; an animal of the twelve (龙 or 龍).
inline std::optional<calendar::Branch> animalOption(Arguments& args, std::string_view option, std::string_view fallback,
                                                    std::string_view who) {
    const std::string animal = args.value(option).value_or(std::string(fallback));
    if (animal.empty()) // on the command line an empty value is no "not given": that is 不详
        throw UsageError(std::string(who) + "的属相为空，应为 " + std::string(calendar::kAnimalText) + " 之一");
    return analysis::parentAnimalOf(who, animal);
}

/// The couple of --groom and --bride with their options, --clock-time, --groom-name, --bride-name,
/// --father and --mother.
inline calendar::Couple coupleOption(Arguments& args) {
    const bool clockTime = args.flag("clock-time");
    calendar::Couple c;
    c.groom = birthOption(args, "groom", "新郎", clockTime);
    c.bride = birthOption(args, "bride", "新娘", clockTime);
    c.parents.father = animalOption(args, "father", analysis::kDefaultFatherAnimal, "新郎父亲");
    c.parents.mother = animalOption(args, "mother", analysis::kDefaultMotherAnimal, "新郎母亲");
    c.groomName = args.value("groom-name").value_or("");
    c.brideName = args.value("bride-name").value_or("");
    return c;
}

} // namespace xichen::cli
