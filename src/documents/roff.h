// Text for the manual pages' roff source.
#pragma once

#include <string>
#include <string_view>

namespace xichen::documents {

/// `text` as roff prints it: backslashes written \e, hyphens \-, and a line that begins with a control
/// character (. or ') kept from being read as a request.
std::string roffText(std::string_view text);

} // namespace xichen::documents
