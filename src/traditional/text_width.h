// How wide a text is on a terminal or in a monospaced CJK face.
#pragma once

#include <cstddef>
#include <string_view>

namespace xichen::traditional {

/// Display width of a UTF-8 text: East Asian wide characters (from U+2E80 and the Hangul jamo) take two
/// columns; symbols such as ★ and △ take one, as most terminals show them.
std::size_t displayWidth(std::string_view text);

} // namespace xichen::traditional
