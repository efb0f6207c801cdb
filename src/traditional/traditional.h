// Simplified → Traditional Chinese for what the window and the tool show, with OpenCC's Taiwan phrase
// profile (s2twp) or its Hong Kong one (s2hk). The core writes Simplified Chinese; the front ends convert
// at the edge, just before a text is shown.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace xichen::traditional {

/// The script a reader reads.
enum class Script {
    Simplified, ///< 简体: shown as the core writes it
    Taiwan,     ///< 繁體（台灣）: OpenCC s2twp, Taiwan characters and phrases
    HongKong,   ///< 繁體（香港）: OpenCC s2hk, Hong Kong characters
};

/// "tw" or "hk" → Taiwan or HongKong; anything else → nullopt.
std::optional<Script> scriptOfCode(std::string_view code);

/// Thrown when OpenCC's dictionaries cannot be loaded (a broken installation).
class DictionaryError : public std::exception {
public:
    explicit DictionaryError(std::string message) : m_message(std::move(message)) {}
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

/// Loads the dictionaries of `script` now rather than at the first conversion; throws DictionaryError.
void loadDictionaries(Script script);

/// `text` in `script`. Line ends ("\r\n" or "\n") stay as they are, and so do the columns of a report or a
/// table: where a converted word is wider or narrower than the Simplified one (a phrase such as 内存 →
/// 記憶體), the blanks after it shrink or grow so that the next column starts where it started. Each
/// profile's dictionaries load once per process, the first time they are needed.
std::string convert(std::string_view text, Script script);

} // namespace xichen::traditional
