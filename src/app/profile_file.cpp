/*
 * Reads and rewrites a settings file of [section] headers and key=value lines while keeping its
 * bytes. fromBytes decides once whether the file reads as UTF-8 or GBK, splits it into lines that
 * each keep their own ending, and sorts each line as a header, a key or other. value and has look
 * a key up through find, matching section and key names without regard to ASCII case. setValue
 * replaces the key's line in place or inserts a new one, adding a section header when needed, with
 * the entry converted by gbkFromUtf8; toBytes joins the lines back after the byte order mark.
 */
#include "app/profile_file.h"

#include "calendar/input_error.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace xichen::app {
namespace {

using calendar::utf8SequenceLength;

// Blanks trimmed around names and values; "\n" is not among them because lines are already split
// at it.
constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Empty or all-blank input gives an empty view (e.g. " \t" gives ""); otherwise a view from the
// first to the last non-blank byte, with no copy.
std::string_view trim(std::string_view s) {
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// Only ASCII A to Z are folded; the bytes of any other character must match exactly, and strings
// of different lengths never match.
bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// Whether the bytes read as UTF-8 rather than GBK (see ProfileFile::fromBytes).
bool looksLikeUtf8(std::string_view bytes) {
    // A leading byte order mark is enough when the rest is valid; without one, at least one
    // sequence of 3 or more bytes is needed, so text of pure ASCII returns false.
    const bool marked = bytes.starts_with(kByteOrderMark);
    if (marked)
        bytes.remove_prefix(kByteOrderMark.size());
    bool wide = false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = utf8SequenceLength(bytes, i);
        // A length of 0 is taken as invalid UTF-8, and the file then reads as GBK even after a
        // byte order mark.
        if (n == 0)
            return false;
        wide = wide || n >= 3;
        i += n;
    }
    return marked || wide;
}

/// One conversion through iconv; throws std::runtime_error when iconv has no such conversion. `onError` is called at a
/// sequence the conversion cannot take; it appends its replacement to the output and returns how many input bytes to
/// step over.
template <typename OnError>
std::string convert(const char* to, const char* from, std::string_view in, OnError onError) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("系统没有 ") + from + " 到 " + to + " 的转换");
    out.reserve(in.size() * 3 / 2 + 16);
    char buffer[4096];
    std::size_t pos = 0;
    while (pos < in.size()) {
        char* src = const_cast<char*>(in.data() + pos);
        std::size_t srcLeft = in.size() - pos;
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // errno is saved at once, before the append can change it.
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        pos = in.size() - srcLeft;
        // E2BIG only means the 4096-byte buffer filled, so the loop goes on from pos. Any other
        // error resets the conversion state and steps over at least one byte, so every pass makes
        // progress.
        if (rc == static_cast<std::size_t>(-1) && error != E2BIG) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            pos += std::max<std::size_t>(1, onError(out, in, pos));
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string gbkFromUtf8(std::string_view utf8, std::string* lost) {
    // Each character GBK cannot hold becomes one '?', and its UTF-8 bytes are added to lost; a
    // length of 0 still records and skips one byte.
    return convert("GBK", "UTF-8", utf8, [lost](std::string& out, std::string_view in, std::size_t pos) {
        out += '?';
        const std::size_t n = utf8SequenceLength(in, pos);
        if (lost)
            lost->append(in.substr(pos, std::max<std::size_t>(1, n)));
        return n;
    });
}

std::string utf8FromGbk(std::string_view gbk) {
    // Each byte that does not convert becomes U+FFFD, and the conversion resumes at the next byte.
    return convert("UTF-8", "GBK", gbk, [](std::string& out, std::string_view, std::size_t) {
        out += kReplacement;
        return std::size_t{1};
    });
}

// Counts 1 GBK byte for ASCII and 2 for any other character, returning whole characters only.
// Example: "ab中文" with maxBytes 5 gives a, b and 中 for 4 bytes; 文 would make 6, so "ab中" is
// returned.
std::string_view cutToGbkBytes(std::string_view utf8, std::size_t maxBytes) {
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = std::max<std::size_t>(1, utf8SequenceLength(utf8, i));
        const std::size_t width = n == 1 ? 1 : 2; // GBK holds every character in one or two bytes
        if (used + width > maxBytes)
            return utf8.substr(0, i);
        used += width;
        i += n;
    }
    return utf8;
}

namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string ProfileFile::text(std::string_view bytes) const {
    // ASCII bytes are the same in both encodings, so such text skips iconv.
    return m_utf8 || isAscii(bytes) ? std::string(bytes) : utf8FromGbk(bytes);
}

// Neither encoding has "\r", "\n", "=" or a blank inside a character, so lines, keys and blanks are
// found in the bytes; only names with other bytes than ASCII are turned into text to be compared.
ProfileFile::Line ProfileFile::classified(std::string bytes, std::string end) const {
    Line line{std::move(bytes), std::move(end), Kind::Other, {}};
    const std::string_view trimmed = trim(line.bytes);
    // A header's name runs from after '[' to the first ']', or to the line's end when there is
    // none; "[ 选项 ]x" gives "选项".
    if (trimmed.starts_with('[')) {
        const std::string name = text(trimmed.substr(1));
        line.kind = Kind::Header;
        line.name = trim(std::string_view(name).substr(0, name.find(']')));
    } else if (const std::size_t eq = line.bytes.find('='); eq != std::string::npos) {
        line.kind = Kind::Key;
        line.name = text(trim(std::string_view(line.bytes).substr(0, eq)));
    }
    return line;
}

ProfileFile ProfileFile::fromBytes(std::string_view bytes) {
    ProfileFile file;
    // The encoding is decided once for the whole file, and text uses it for every line.
    file.m_utf8 = looksLikeUtf8(bytes);
    if (bytes.starts_with(kByteOrderMark)) {
        file.m_byteOrderMark = kByteOrderMark;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            file.m_lines.push_back(file.classified(std::string(bytes), {}));
            break;
        }
        // "\r\n" counts as one ending, and a lone "\r" or "\n" also ends a line; each ending is
        // kept so that toBytes gives back the same bytes.
        const std::size_t endLength = bytes.substr(end).starts_with("\r\n") ? 2 : 1;
        file.m_lines.push_back(
            file.classified(std::string(bytes.substr(0, end)), std::string(bytes.substr(end, endLength))));
        bytes.remove_prefix(end + endLength);
    }
    return file;
}

std::string ProfileFile::toBytes() const {
    std::string bytes = m_byteOrderMark;
    for (const Line& line : m_lines) {
        bytes += line.bytes;
        bytes += line.end;
    }
    return bytes;
}

// Only the first matching header counts. sectionEnd is the next header or the end of the lines,
// and keyLine is the first matching key between them; callers read npos as not found.
ProfileFile::Found ProfileFile::find(std::string_view section, std::string_view key) const {
    Found found;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Header && equalNoCase(m_lines[i].name, section)) {
            found.sectionLine = i;
            break;
        }
    }
    if (found.sectionLine == npos)
        return found;
    std::size_t i = found.sectionLine + 1;
    for (; i < m_lines.size() && m_lines[i].kind != Kind::Header; ++i) {
        if (found.keyLine == npos && m_lines[i].kind == Kind::Key && equalNoCase(m_lines[i].name, key))
            found.keyLine = i;
    }
    found.sectionEnd = i;
    return found;
}

std::string ProfileFile::value(std::string_view section, std::string_view key) const {
    const Found found = find(trim(section), trim(key));
    if (found.keyLine == npos)
        return {};
    const std::string_view line = m_lines[found.keyLine].bytes;
    // The value is everything after the first '=', trimmed, so it may itself hold '='; it is then
    // cut to at most kValueBufferBytes - 1 GBK bytes.
    const std::string value = text(trim(line.substr(line.find('=') + 1)));
    return std::string(cutToGbkBytes(trim(value), kValueBufferBytes - 1));
}

bool ProfileFile::has(std::string_view section, std::string_view key) const {
    return find(trim(section), trim(key)).keyLine != npos;
}

std::string ProfileFile::newLineEnd() const {
    // New lines copy the first line's ending, or "\r\n" when the file is empty or its first line
    // has no ending.
    return m_lines.empty() || m_lines.front().end.empty() ? "\r\n" : m_lines.front().end;
}

std::string ProfileFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry(key);
    entry += '=';
    entry += value;
    // Line breaks in the key or value become blanks so the entry stays on one line.
    std::replace_if(
        entry.begin(), entry.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string lost;
    std::string bytes = gbkFromUtf8(entry, &lost);

    const Found found = find(trim(section), trim(key));
    std::size_t at = m_lines.size(); // where a new line goes
    // An existing key keeps its place and its ending; only its bytes change.
    if (found.keyLine != npos) {
        Line& line = m_lines[found.keyLine];
        line = classified(std::move(bytes), std::move(line.end));
        return lost;
    }
    if (found.sectionLine != npos) {
        // The new key goes after the section's last non-blank line. With a header at 0, a key at
        // 1, a blank at 2 and the next header at 3, sectionEnd is 3 and at steps back to 2.
        at = found.sectionEnd;
        while (at > found.sectionLine + 1 && trim(m_lines[at - 1].bytes).empty())
            --at;
    }
    const std::string end = newLineEnd();
    if (at == m_lines.size() && !m_lines.empty() && m_lines.back().end.empty())
        m_lines.back().end = end; // a line added after the last one needs the last one to end
    // A missing section is appended at the end, its header first and then the key.
    if (found.sectionLine == npos)
        m_lines.push_back(classified("[" + gbkFromUtf8(section) + "]", end));
    at = found.sectionLine == npos ? m_lines.size() : at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), classified(std::move(bytes), end));
    return lost;
}

} // namespace xichen::app
