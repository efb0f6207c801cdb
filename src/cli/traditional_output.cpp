/*
 * Implements the --traditional output: text written into a TraditionalBuffer collects in
 * m_pending. Once 64 KiB have gathered, everything up to the last newline goes through passOn, and
 * sync sends on the rest. passOn swaps each kept run of name characters for a Private Use Area
 * placeholder, converts the piece, swaps the runs back and retags a zh-CN html element, so typed
 * names keep the characters they were typed with. typedNames finds those names among a run's
 * words.
 */
#include "cli/traditional_output.h"

#include <algorithm>

namespace xichen::cli {
namespace {

// Lines gather up to this size before they are converted and passed on.
constexpr std::size_t kPiece = 1u << 16;

// The placeholder of the i-th kept text: a character of the Private Use Area, which no conversion touches.
std::string placeholder(std::size_t i) {
    // Example: i = 0 gives U+E000, written as the three UTF-8 bytes 0xEE 0x80 0x80. The
    // constructor keeps at most 0x1000 texts, so the highest placeholder, U+EFFF, still fits this
    // three-byte form.
    const auto c = static_cast<unsigned>(0xE000 + i);
    return {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// Both spellings count: "--bride-name X" takes the next word, "--bride-name=X" the text after '='.
// The option as the last word adds nothing.
std::vector<std::string> typedNames(const std::vector<std::string>& words) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < words.size(); ++i)
        for (const std::string_view option : {"--groom-name", "--bride-name", "--man-name", "--woman-name"}) {
            const std::string& word = words[i];
            if (word == option && i + 1 < words.size())
                names.push_back(words[i + 1]);
            else if (word.size() > option.size() && word.starts_with(option) && word[option.size()] == '=')
                names.push_back(word.substr(option.size() + 1));
        }
    return names;
}

TraditionalBuffer::TraditionalBuffer(std::ostream& target, traditional::Script script,
                                     const std::vector<std::string>& kept)
    : m_target(target), m_script(script) {
    for (const std::string& name : kept)
        for (std::size_t i = 0; i < name.size();) {
            // Only runs of bytes at or above 0x80 are kept, split at ASCII bytes, so a name mixing
            // ASCII and Chinese keeps each non-ASCII run apart.
            if (static_cast<unsigned char>(name[i]) < 0x80) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < name.size() && static_cast<unsigned char>(name[end]) >= 0x80)
                ++end;
            m_kept.push_back(name.substr(i, end - i));
            i = end;
        }
    // Longest first: a text that contains a shorter kept text is replaced whole before the shorter
    // one can cut into it.
    std::sort(m_kept.begin(), m_kept.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    m_kept.erase(std::unique(m_kept.begin(), m_kept.end()), m_kept.end());
    if (m_kept.size() > 0x1000)
        m_kept.resize(0x1000);
}

TraditionalBuffer::int_type TraditionalBuffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char ch = traits_type::to_char_type(c);
        xsputn(&ch, 1);
    }
    return traits_type::not_eof(c);
}

std::streamsize TraditionalBuffer::xsputn(const char* s, std::streamsize n) {
    m_pending.append(s, static_cast<std::size_t>(n));
    // Below the size, or with no newline in the piece, nothing leaves, so xsputn never splits a
    // line across two conversions.
    if (m_pending.size() >= kPiece)
        if (const std::size_t end = m_pending.rfind('\n'); end != std::string::npos)
            passOn(end + 1);
    return n;
}

int TraditionalBuffer::sync() {
    passOn(m_pending.size());
    m_target.flush();
    return m_target ? 0 : -1;
}

void TraditionalBuffer::passOn(std::size_t length) {
    if (length == 0)
        return;
    std::string source = m_pending.substr(0, length);
    for (std::size_t i = 0; i < m_kept.size(); ++i)
        replaceAll(source, m_kept[i], placeholder(i));
    std::string text = traditional::convert(source, m_script);
    for (std::size_t i = m_kept.size(); i-- > 0;)
        replaceAll(text, placeholder(i), m_kept[i]);
    // An HTML document names its language on its first element: the converted one is Traditional Chinese.
    constexpr std::string_view kSimplified = "<html lang=\"zh-CN\">";
    // Only the first such tag in a piece is retagged: zh-HK for the Hong Kong script, zh-TW
    // otherwise.
    if (const std::size_t at = text.find(kSimplified); at != std::string::npos)
        text.replace(at, kSimplified.size(),
                     m_script == traditional::Script::HongKong ? "<html lang=\"zh-HK\">" : "<html lang=\"zh-TW\">");
    m_target << text;
    m_pending.erase(0, length);
}

} // namespace xichen::cli
