// Reading the analysis page's entries from the command line: "Y-M-D H:M" moments and "Y-M-D" dates as
// the form's texts (plain decimals), and the parents' animals.
#pragma once

#include "analysis/records.h"
#include "calendar/vocabulary.h"
#include "cli/command.h"

#include <string>
#include <string_view>

namespace xichen::cli {

/// Digits only, as a plain decimal text ("04" → "4"); empty when the text is not all digits.
inline std::string plainNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 6)
        return {};
    int n = 0;
    for (const char ch : digits) {
        if (ch < '0' || ch > '9')
            return {};
        n = n * 10 + (ch - '0');
    }
    return std::to_string(n);
}

/// Splits "Y-M-D" into three plain decimals, the month of a lunar date possibly "闰M" (the leap month);
/// false when the shape is wrong.
inline bool splitDate(std::string_view text, std::string& y, std::string& m, std::string& d) {
    const std::size_t a = text.find('-');
    const std::size_t b = a == std::string_view::npos ? a : text.find('-', a + 1);
    if (b == std::string_view::npos)
        return false;
    constexpr std::string_view kLeap = "闰";
    std::string_view month = text.substr(a + 1, b - a - 1);
    const bool leap = month.starts_with(kLeap);
    if (leap)
        month.remove_prefix(kLeap.size());
    y = plainNumber(text.substr(0, a));
    m = plainNumber(month);
    if (leap && !m.empty())
        m = std::string(kLeap) + m;
    d = plainNumber(text.substr(b + 1));
    return !y.empty() && !m.empty() && !d.empty();
}

/// One person's birth entries from the option's "Y-M-D H:M" text.
inline analysis::BirthData birthEntry(Arguments& args, std::string_view option, std::string_view who, bool lunar) {
    const std::string text = args.required(option);
    analysis::BirthData b;
    const std::size_t space = text.find(' ');
    const std::size_t colon = text.find(':', space == std::string::npos ? 0 : space);
    bool ok = space != std::string::npos && colon != std::string::npos &&
              splitDate(std::string_view(text).substr(0, space), b.year, b.month, b.day);
    if (ok) {
        b.hour = plainNumber(std::string_view(text).substr(space + 1, colon - space - 1));
        b.minute = plainNumber(std::string_view(text).substr(colon + 1));
        ok = !b.hour.empty() && !b.minute.empty();
    }
    if (!ok)
        throw UsageError(std::string(who) + "出生时刻“" + text + "”格式不对，应为 \"YYYY-MM-DD HH:MM\"");
    b.calendarKind = lunar ? analysis::kLunarKind : analysis::kGregorianKind;
    return b;
}

/// The animal of an option, or the window's default; one of the twelve animals.
inline std::string animalOption(Arguments& args, std::string_view option, std::string_view fallback,
                                std::string_view who) {
    const std::string animal = args.value(option).value_or(std::string(fallback));
    if (calendar::charCount(animal) != 1 || calendar::kAnimalText.find(animal) == std::string_view::npos)
        throw UsageError(std::string(who) + "的属相“" + animal + "”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一");
    return animal;
}

} // namespace xichen::cli
