// The almanac day page and a couple's ceremony hours as the tool writes them: JSON and text.
#pragma once

#include "almanac/almanac.h"
#include "cli/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::cli {

/// The day page as one JSON object (date, pillar, duty, dayGod, clash, pengzu, mansion, directions, fetus,
/// goodGods, badGods, grade, yi, ji, hours, then monthPillar, termDay, monthNote).
void almanacJson(JsonWriter& w, const almanac::DayPage& page);

/// The ranked ceremony hours as a JSON array of {"branch","from","to","why"}.
void luckyHoursJson(JsonWriter& w, const std::vector<almanac::LuckyHour>& hours);

/// The day page for people, "\n" line ends.
std::string almanacText(const almanac::DayPage& page);

/// The ceremony hours for people, one a line, under the title "吉时".
std::string luckyHoursText(const std::vector<almanac::LuckyHour>& hours);

/// The branch of a year pillar text ("甲子" → 子); none for an empty or unknown text.
std::optional<calendar::Branch> yearBranchOf(std::string_view yearPillar);

/// The page's mark for weddings: "宜", "忌" or "—".
std::string_view weddingMark(const almanac::DayPage& page);

/// The ceremony hours in one cell: their branches with 时, ranked, joined by "、"; "—" when none.
std::string luckyHoursCell(const std::vector<almanac::LuckyHour>& hours);

} // namespace xichen::cli
