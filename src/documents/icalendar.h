// The iCalendar (RFC 5545) rendering of a document's events: all-day events, UTF-8, text escaped and
// content lines folded at 75 octets without splitting a character, CRLF line ends.
#pragma once

#include "documents/document.h"

#include <string>
#include <string_view>

namespace xichen::documents {

/// A TEXT value: backslash, semicolon, comma and line breaks escaped.
std::string escapeIcalText(std::string_view text);

/// One content line folded into lines of at most 75 octets (continuations begin with a space), each
/// ending in CRLF; a fold never falls inside a UTF-8 character.
std::string foldIcalLine(std::string_view line);

std::string renderIcalendar(const Document& document);

} // namespace xichen::documents
