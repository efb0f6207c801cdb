#include "cli/traditional_output.h"

namespace xichen::cli {
namespace {

// Lines gather up to this size before they are converted and passed on.
constexpr std::size_t kPiece = 1u << 16;

} // namespace

TraditionalBuffer::int_type TraditionalBuffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char ch = traits_type::to_char_type(c);
        xsputn(&ch, 1);
    }
    return traits_type::not_eof(c);
}

std::streamsize TraditionalBuffer::xsputn(const char* s, std::streamsize n) {
    m_pending.append(s, static_cast<std::size_t>(n));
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
    std::string text = traditional::convert(std::string_view(m_pending).substr(0, length), m_script);
    // An HTML document names its language on its first element: the converted one is Traditional Chinese.
    constexpr std::string_view kSimplified = "<html lang=\"zh-CN\">";
    if (const std::size_t at = text.find(kSimplified); at != std::string::npos)
        text.replace(at, kSimplified.size(),
                     m_script == traditional::Script::HongKong ? "<html lang=\"zh-HK\">" : "<html lang=\"zh-TW\">");
    m_target << text;
    m_pending.erase(0, length);
}

} // namespace xichen::cli
