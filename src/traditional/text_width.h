// How wide a text is on a terminal or in a monospaced CJK face.
#pragma once

#include <cstddef>
#include <string_view>

namespace xichen::traditional {

/// Bytes of the UTF-8 sequence that starts with `lead`.
constexpr std::size_t sequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

/// Display width of a UTF-8 text: East Asian wide characters (from U+2E80 and the Hangul jamo) take two
/// columns; symbols such as ★ and △ take one, as most terminals show them.
std::size_t displayWidth(std::string_view text);

} // namespace xichen::traditional
