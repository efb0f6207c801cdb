// The lookups of the rule tables. A table is one text of lines such as "鼠大利月=六、腊。"; a lookup
// builds a key from whole characters and searches the table for it as plain text. UTF-8 is
// self-synchronising, so a key of whole characters never matches half of another character.
#pragma once

#include <string_view>

namespace xichen::calendar {

/// Whether the table holds the key anywhere.
inline bool contains(std::string_view table, std::string_view key) {
    return !key.empty() && table.find(key) != std::string_view::npos;
}

/// The text after the first occurrence of `start` up to the first occurrence of `end` at or after
/// the position of that occurrence; an `end` found at that very position is skipped (it is the
/// start marker's own first character). Empty when `start` or a following `end` is missing.
std::string_view textBetween(std::string_view text, std::string_view start, std::string_view end);

/// The text before the first occurrence of `marker`; the whole text when it is missing.
std::string_view textBefore(std::string_view text, std::string_view marker);

} // namespace xichen::calendar
