// Bad input: the one error type of the core and of its two front ends, and how a message quotes what
// was entered.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace xichen::calendar {

/// A request the core cannot carry out, or a command line the tool cannot read. `what()` is the one
/// message of the fault, on one line: the window shows it in the page's status line, the tool after
/// "xichen: error: ".
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The most characters an entered text may have; anything longer is bad input.
inline constexpr std::size_t kMaxInputChars = 1000;

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool isValidUtf8(std::string_view text);

/// `text` on one line and in valid UTF-8: control characters written as \n, \r, \t or \xNN, bytes that
/// are not UTF-8 as \xNN; after `maxChars` characters the rest is cut and "…" added.
std::string escapedText(std::string_view text, std::size_t maxChars);

/// An entered text as a message quotes it: escaped and cut to about 60 characters.
std::string shownInput(std::string_view text);

/// Throws InputError when an entered text is longer than kMaxInputChars characters, is not UTF-8 or
/// holds a control character; `what` names the entry ("参数", "第 3 行").
void checkInputText(std::string_view text, std::string_view what);

} // namespace xichen::calendar
