/*
 * Sums display columns over UTF-8 sequences: four-byte ones, and three-byte ones from U+2E80 or
 * among the Hangul jamo, count two; the rest count one.
 */
#include "traditional/text_width.h"

namespace xichen::traditional {

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t len = sequenceLength(c);
        char32_t code = 0;
        // A three-byte sequence cut off at the end keeps code 0 and counts one column.
        if (len == 3 && i + 2 < text.size())
            code = (char32_t(c & 0x0F) << 12) | (char32_t(text[i + 1] & 0x3F) << 6) | char32_t(text[i + 2] & 0x3F);
        const bool wide = len == 4 || (len == 3 && (code >= 0x2E80 || (code >= 0x1100 && code < 0x1160)));
        width += wide ? 2 : 1;
        i += len;
    }
    return width;
}

} // namespace xichen::traditional
