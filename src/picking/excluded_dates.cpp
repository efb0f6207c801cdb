/*
 * Splits a typed exclusion list into dates: each piece runs up to the earliest separator found,
 * trailing carriage returns are dropped, empty pieces are skipped, and the first piece that is no
 * date stops the reading.
 */
#include "picking/excluded_dates.h"

#include <array>

namespace xichen::picking {

ExcludedDates parseExcludedDates(std::string_view text) {
    static constexpr std::array<std::string_view, 8> kSeparators{",", "，", "、", ";", "；", " ", "\t", "\n"};
    ExcludedDates out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The next separator, the piece before it.
        std::size_t end = text.size(), width = 0;
        for (std::string_view separator : kSeparators)
            if (const std::size_t at = text.find(separator, pos); at < end) {
                end = at;
                width = separator.size();
            }
        std::string_view piece = text.substr(pos, end - pos);
        pos = end + width;
        while (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        // Adjacent separators, such as ", " or a blank line, leave empty pieces that are passed
        // over.
        if (piece.empty())
            continue;
        const std::optional<calendar::Date> date = calendar::parseDate(piece);
        if (!date) {
            // One bad piece voids the whole list: only the error comes back, with no dates.
            out.dates.clear();
            out.error = "排除的日期“" + std::string(piece) + "”无效，应为存在的 YYYY-MM-DD";
            return out;
        }
        out.dates.push_back(*date);
    }
    return out;
}

} // namespace xichen::picking
