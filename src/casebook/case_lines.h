// A case as one line of JSON, the book's export format: births as entered (calendar, leap flag, minute,
// birthplace), every field of the case and its history. The same line is read back field for field.
#pragma once

#include "casebook/case_book.h"

#include <string>
#include <string_view>

namespace xichen::casebook {

/// One compact JSON object, no line end.
std::string caseLine(const Case& c);

/// The case of one line; throws CaseBookError naming the first field that is missing or wrong.
Case caseOfLine(std::string_view line);

/// Throws CaseBookError when a case could not be kept as it is: a status, an animal or a history kind
/// the book does not know, a birth field out of range, a text that is not UTF-8.
void checkCase(const Case& c);

} // namespace xichen::casebook
