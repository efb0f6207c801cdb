// Reading the analysis page's entries from the command line: "Y-M-D H:M" moments as the form's texts
// (plain decimals), and the parents' animals.
#pragma once

#include "analysis/records.h"
#include "calendar/vocabulary.h"
#include "cli/command.h"

#include <string>
#include <string_view>

namespace xichen::cli {

/// One person's birth entries from the option's "Y-M-D H:M" text, each number as a plain decimal (a lunar
/// entry's leap month "闰M").
inline analysis::BirthData birthEntry(Arguments& args, std::string_view option, std::string_view who, bool lunar) {
    const std::string text = args.required(option);
    const calendar::WrittenMoment w =
        writtenMoment(text, std::string(who) + "出生时刻 --" + std::string(option), MomentForm::ToTheMinute, lunar);
    analysis::BirthData b;
    b.year = std::to_string(w.date.year);
    b.month = (w.leapMonth ? "闰" : "") + std::to_string(w.date.month);
    b.day = std::to_string(w.date.day);
    b.hour = std::to_string(w.hour);
    b.minute = std::to_string(w.minute);
    b.calendarKind = lunar ? analysis::kLunarKind : analysis::kGregorianKind;
    return b;
}

/// The animal of an option, or the window's default; the analyses and the scans judge it.
inline std::string animalOption(Arguments& args, std::string_view option, std::string_view fallback,
                                std::string_view who) {
    const std::string animal = args.value(option).value_or(std::string(fallback));
    if (animal.empty()) // on the command line an empty value is no "not given": that is 不详
        throw UsageError(std::string(who) + "的属相为空，应为 " + std::string(calendar::kAnimalText) + " 之一");
    return animal;
}

} // namespace xichen::cli
