// The HTML rendering of a document: one self-contained UTF-8 page with its style inline, laid out for
// a screen and for A4 paper. The window prints and exports from the same page.
#pragma once

#include "documents/document.h"

#include <string>
#include <string_view>

namespace xichen::documents {

/// The text with &, <, >, " and ' written as character references.
std::string escapeHtml(std::string_view text);

std::string renderHtml(const Document& document);

} // namespace xichen::documents
