/*
 * Pulls values out of rule-table text by plain substring search. textBetween returns the span
 * between a start key and the next end marker. textBefore returns what comes before a marker.
 */
#include "calendar/text_lookup.h"

namespace xichen::calendar {

namespace {
// Length in bytes of the UTF-8 character that begins at `pos`.
std::size_t charLength(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80)
        return 1;
    if (c >= 0xF0)
        return 4;
    if (c >= 0xE0)
        return 3;
    return 2;
}
} // namespace

std::string_view textBetween(std::string_view text, std::string_view start, std::string_view end) {
    const std::size_t from = text.find(start);
    if (from == std::string_view::npos || end.empty())
        return {};
    std::size_t to = text.find(end, from);
    // An end found at `from` is the start key's own first character, so the search restarts one
    // whole UTF-8 character later.
    if (to == from)
        to = text.find(end, from + charLength(text, from));
    const std::size_t valueFrom = from + start.size();
    // An end that falls inside the start key itself also gives empty.
    if (to == std::string_view::npos || to < valueFrom)
        return {};
    return text.substr(valueFrom, to - valueFrom);
}

std::string_view textBefore(std::string_view text, std::string_view marker) {
    const std::size_t at = text.find(marker);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

} // namespace xichen::calendar
