// CSV records (RFC 4180, CRLF) for spreadsheets. A field that begins with =, +, - or @ would be read as
// a formula, so it is written after a single quote, which spreadsheets show as text; a plain number
// such as "-3" stays a number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xichen::documents {

/// One field: neutralised when a spreadsheet would run it, quoted when it holds a comma, a quote or
/// a line break.
std::string csvField(std::string_view text);

/// The fields joined by commas, ending in CRLF.
std::string csvRecord(const std::vector<std::string>& fields);

} // namespace xichen::documents
