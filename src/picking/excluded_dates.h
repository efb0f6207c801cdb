// The list of dates a couple cannot use (a venue already booked), as the picking page and `xichen scan
// --exclude` take it in.
#pragma once

#include "calendar/civil_time.h"

#include <string>
#include <string_view>
#include <vector>

namespace xichen::picking {

/// The dates of an exclusion list, or the message about its first piece that is no date.
struct ExcludedDates {
    std::vector<calendar::Date> dates;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Reads dates YYYY-MM-DD separated by commas (, or ，), 、, semicolons or blanks; an empty text is an empty
/// list.
ExcludedDates parseExcludedDates(std::string_view text);

} // namespace xichen::picking
