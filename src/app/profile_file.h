// The settings file of the window: a Windows-style profile (INI) text in the GBK code page, read
// and written key by key, every byte of the lines it does not own kept as it was. This part knows nothing of widgets,
// so the fuzz target can build it alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::app {

// The conversions throw std::runtime_error when the system has no GBK converter.

/// GBK bytes of a UTF-8 text; a character GBK cannot hold becomes "?" and, when `lost` is given,
/// is appended to it (UTF-8).
std::string gbkFromUtf8(std::string_view utf8, std::string* lost = nullptr);
/// UTF-8 text of GBK bytes; a byte that starts no GBK character becomes U+FFFD.
std::string utf8FromGbk(std::string_view gbk);

/// A profile file held as its lines, each with the bytes it had, so that writing one key keeps every
/// other byte as it was. Section and key names compare without regard to ASCII case and surrounding
/// blanks; a value is the text after the first "=" with its surrounding blanks removed. Lines before
/// the first section and lines without "=" belong to no key. The first of two equal sections or keys
/// is the one used.
class ProfileFile {
public:
    /// A value is read into a buffer of this many bytes (GBK), its terminating zero included.
    static constexpr std::size_t kValueBufferBytes = 10240;

    ProfileFile() = default;

    /// Any bytes. Their text is GBK, or UTF-8 when they are valid UTF-8 (after an optional byte order
    /// mark) and either begin with the mark or hold a character of three or more bytes, as a
    /// hand-edited file does. GBK text with Chinese in it is hardly ever valid UTF-8, and a file the
    /// window wrote never is (the date of 农历日期框2 holds 年, C4 EA). Lines end with "\r\n", "\n"
    /// or "\r".
    static ProfileFile fromBytes(std::string_view bytes);

    /// The file's bytes: what was read, with the lines of the keys set replaced or added.
    std::string toBytes() const;

    /// The value of the key in UTF-8, cut to whole characters of at most kValueBufferBytes - 1 GBK
    /// bytes; the empty text when the section or the key is missing.
    std::string value(std::string_view section, std::string_view key) const;
    /// Whether the file holds the key.
    bool has(std::string_view section, std::string_view key) const;

    /// Sets the key's value (UTF-8; line breaks become blanks), written in GBK: the key's line is
    /// rewritten in place, a missing key is added at the end of its section, a missing section at the
    /// end; an added line ends as the file's first line does ("\r\n" in a file without one). Returns
    /// the characters GBK cannot hold, written as "?" (empty when none).
    std::string setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class Kind { Other, Header, Key };
    struct Line {
        std::string bytes; // as read, or as written for a key set
        std::string end;   // "\r\n", "\n", "\r" or "" (the last line)
        Kind kind = Kind::Other;
        std::string name; // a header's section name or a key's name, in UTF-8, without blanks
    };
    struct Found {
        std::size_t sectionLine = npos; // the section's header line
        std::size_t sectionEnd = npos;  // one past the section's last line
        std::size_t keyLine = npos;
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    Found find(std::string_view section, std::string_view key) const;
    std::string text(std::string_view bytes) const;
    Line classified(std::string bytes, std::string end) const;
    std::string newLineEnd() const;

    std::string m_byteOrderMark; // kept in front of the first line
    bool m_utf8 = false;
    std::vector<Line> m_lines;
};

/// Cuts a UTF-8 text to whole characters whose GBK form holds at most `maxBytes` bytes.
std::string_view cutToGbkBytes(std::string_view utf8, std::size_t maxBytes);

} // namespace xichen::app
