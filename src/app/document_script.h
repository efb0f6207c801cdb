// A document in the script the window shows: every text converted to Traditional Chinese (Taiwan or Hong
// Kong) except the names the user typed, which stay as typed wherever they appear.
#pragma once

#include "documents/document.h"
#include "traditional/traditional.h"

#include <string>
#include <string_view>
#include <vector>

namespace xichen::app {

/// The names a document holds as typed: the cells of its people table's 姓名 column.
std::vector<std::string> typedNames(const documents::Document& document);

/// `text` in `script`, each occurrence of a text of `keep` left as it is.
std::string textInScript(std::string_view text, const std::vector<std::string>& keep, traditional::Script script);

/// `document` with its texts in `script`, its typed names kept (a copy as it is for Simplified).
documents::Document documentInScript(const documents::Document& document, traditional::Script script);

/// The document's HTML in `script`: its texts converted, the typed names kept (as the HTML writes them),
/// and its language zh-TW or zh-HK.
/// `names`, when given, are the typed names to keep instead of the document's own.
std::string htmlInScript(const documents::Document& document, traditional::Script script,
                         const std::vector<std::string>* names = nullptr);

/// A table's cells in `script`.
std::vector<std::vector<std::string>> tableInScript(std::vector<std::vector<std::string>> rows,
                                                    traditional::Script script);

/// The document's iCalendar file in `script`, the typed names kept.
std::string icalendarInScript(const documents::Document& document, traditional::Script script);

} // namespace xichen::app
