/*
 * Builds compact JSON in one string. appendJsonString escapes text into a string literal.
 * JsonWriter keeps a stack with one flag per open object or array, saying that nothing has been
 * written into it yet, and a flag for "just wrote a key". Every opening, key and value first goes
 * through separate(), which writes a comma before every element of a container except the first,
 * and none between a key and its value. Containers must be closed in the reverse order they were
 * opened, because the end calls pop whatever is on top of the stack.
 */
#include "cli/json.h"

#include <array>
#include <cstdio>

namespace xichen::cli {

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t runStart = 0;
    // Bytes from 0x20 up, except the quote and the backslash, are copied as they are. That lets
    // UTF-8 multibyte sequences (all bytes 0x80 and up) through unchanged, and only the control
    // bytes below 0x20 get escaped.
    static constexpr auto kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 256; ++c)
            plain[c] = c != '"' && c != '\\';
        return plain;
    }();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (kPlain[c])
            continue;
        // A run of plain bytes is appended in one call when an escaped byte ends it; runStart then
        // moves past that byte.
        out.append(text.data() + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default: {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
        }
    }
    // This flushes the trailing plain run, or the whole text when nothing needed escaping.
    out.append(text.data() + runStart, text.size() - runStart);
    out += '"';
}

void JsonWriter::clear() {
    m_out.clear();
    m_first.clear();
    m_afterKey = false;
}

// For example, in {"a":1,"b":2} beginObject pushes true. The first key sees true, writes no comma
// and sets it to false. The value after it is skipped by m_afterKey. The second key sees false and
// writes the comma.
void JsonWriter::separate() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty()) {
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    m_out += '{';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    m_out += '}';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    m_out += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    m_out += ']';
    m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    // Keys are the tool's own plain identifiers and need no escaping.
    m_out += '"';
    m_out += name;
    m_out += "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    separate();
    appendJsonString(m_out, text);
    return *this;
}

JsonWriter& JsonWriter::value(long long number) {
    separate();
    m_out += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    separate();
    m_out += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_out += "null";
    return *this;
}

} // namespace xichen::cli
