// Building the keys of the rule tables without allocating: a key is a few whole characters joined.
#pragma once

#include "calendar/text_lookup.h"

#include <array>
#include <cstring>
#include <string_view>

namespace xichen::analysis {

using calendar::contains;
using calendar::textBefore;
using calendar::textBetween;

/// A short text built in place: Key() << "寅" << "子".
class Key {
public:
    Key& operator<<(std::string_view part) {
        if (m_size + part.size() > m_buffer.size()) {
            m_overflow = true;
            return *this;
        }
        std::memcpy(m_buffer.data() + m_size, part.data(), part.size());
        m_size += part.size();
        return *this;
    }
    /// A number 0-99 with two digits ("05", "21").
    Key& twoDigits(int n) {
        const char digits[2] = {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
        return *this << std::string_view(digits, 2);
    }
    /// A key too long for any table is a byte that no UTF-8 table holds, so it is never found.
    std::string_view view() const {
        return m_overflow ? std::string_view("\xff") : std::string_view(m_buffer.data(), m_size);
    }
    operator std::string_view() const { return view(); }

private:
    std::array<char, 48> m_buffer{};
    std::size_t m_size = 0;
    bool m_overflow = false;
};

} // namespace xichen::analysis
