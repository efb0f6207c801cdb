/*
 * Reads one subcommand's arguments by marking each word taken as the command asks for it. `find`
 * locates an option by name and refuses a second occurrence. `flag`, `value`, `flagOrValue` and
 * the number readers mark the option taken, and for a spaced value the next word as well.
 * `positionals` takes the remaining words that are not options, and `finish` throws for anything
 * still untaken, so a command must read every option before calling those two. `writtenMoment`
 * checks a date or moment text against the shape the command asks for and refuses a leap month
 * outside a lunar entry.
 */
#include "cli/arguments.h"

#include <charconv>

namespace xichen::cli {
namespace {

// "-" and a bare "--" are two characters or fewer, so they are not options and count as positional
// words.
bool isOption(const std::string& arg) {
    return arg.size() > 2 && arg.compare(0, 2, "--") == 0;
}

// The value of option `name` as a whole number (an int).
int wholeNumber(std::string_view name, const std::string& text) {
    // At most one leading minus is allowed before the digits. "-" alone leaves no digits and is
    // refused, and so is a leading "+".
    const std::string_view digits = std::string_view(text).substr(text.starts_with('-') ? 1 : 0);
    const std::string quoted = "--" + std::string(name) + " \"" + calendar::shownInput(text) + "\"";
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw UsageError(quoted + " 不是整数");
    int n = 0;
    // Once the digit check has passed, the only failure left is a value outside int, e.g.
    // "99999999999"; the minus is parsed together with the digits.
    if (std::from_chars(text.data(), text.data() + text.size(), n).ec != std::errc())
        throw UsageError(quoted + " 超出整数范围");
    return n;
}

} // namespace

// `m_taken` runs parallel to `m_args`, one flag per word, all false at first; every word's text is
// checked here, so a bad word fails before any option is read.
Arguments::Arguments(std::span<const std::string> args) : m_args(args.begin(), args.end()), m_taken(args.size()) {
    for (const std::string& arg : m_args)
        calendar::checkInputText(arg, "参数");
}

std::optional<std::size_t> Arguments::find(std::string_view name) const {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < m_args.size(); ++i) {
        if (!isOption(m_args[i]))
            continue;
        const std::string_view arg = std::string_view(m_args[i]).substr(2);
        // Matches "--name" exactly or "--name=…": for name "book", "--book=a.db" matches but
        // "--bookx" does not, because the character after the name must be '='.
        if (arg != name && !(arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '='))
            continue;
        // The scan does not stop at the first match, so "--json --json=1" is refused as a
        // duplicate even though the two forms differ.
        if (found)
            throw UsageError("选项 --" + std::string(name) + " 重复给出");
        found = i;
    }
    return found;
}

bool Arguments::flag(std::string_view name) {
    const auto i = find(name);
    // A second call for an option already taken returns false, so each option counts as set for
    // one reader only.
    if (!i || m_taken[*i])
        return false;
    // "--json=yes" is longer than "--json", so a value on a flag is refused rather than read as
    // true.
    if (m_args[*i].size() != name.size() + 2)
        throw UsageError("选项 --" + std::string(name) + " 不取值");
    m_taken[*i] = true;
    return true;
}

std::optional<std::string> Arguments::flagOrValue(std::string_view name) {
    const auto i = find(name);
    if (!i || m_taken[*i])
        return std::nullopt;
    m_taken[*i] = true;
    // The substring skips "--", the name and "=": for name "csv", "--csv=excel" gives "excel" and
    // "--csv" gives "".
    return m_args[*i].size() == name.size() + 2 ? std::string() : m_args[*i].substr(name.size() + 3);
}

std::optional<std::string> Arguments::value(std::string_view name) {
    const auto i = find(name);
    if (!i || m_taken[*i])
        return std::nullopt;
    m_taken[*i] = true;
    // An inline "=value" wins and never takes the next word.
    if (m_args[*i].size() > name.size() + 2)
        return m_args[*i].substr(name.size() + 3);
    // The spaced value must exist and must not be an option, so "--now --json" throws. A lone "-"
    // is not an option and can be a value.
    if (*i + 1 >= m_args.size() || isOption(m_args[*i + 1]))
        throw UsageError("选项 --" + std::string(name) + " 缺少取值");
    // Marks the value word taken, so that `positionals` and `finish` skip it.
    m_taken[*i + 1] = true;
    return m_args[*i + 1];
}

std::string Arguments::required(std::string_view name) {
    auto v = value(name);
    if (!v)
        throw UsageError("缺少选项 --" + std::string(name));
    return *v;
}

std::optional<int> Arguments::number(std::string_view name) {
    const auto text = value(name);
    // An option that is not given yields nullopt without any digit check.
    return text ? std::optional<int>(wholeNumber(name, *text)) : std::nullopt;
}

int Arguments::requiredNumber(std::string_view name) {
    return wholeNumber(name, required(name));
}

std::vector<std::string> Arguments::positionals() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m_args.size(); ++i)
        if (!m_taken[i] && !isOption(m_args[i])) {
            m_taken[i] = true;
            out.push_back(m_args[i]);
        }
    return out;
}

// Words nobody read, positional or option, end the run here; this is how a misspelled option or an
// extra word is refused.
void Arguments::finish() {
    for (std::size_t i = 0; i < m_args.size(); ++i)
        if (!m_taken[i])
            throw UsageError("无法识别的参数 " + calendar::shownInput(m_args[i]));
}

calendar::WrittenMoment writtenMoment(std::string_view text, std::string_view what, MomentForm form, bool lunar,
                                      std::string_view lunarOption) {
    const auto written = calendar::readWrittenMoment(text);
    // A leap month in a non-lunar entry gets its own message before the shape check, naming the
    // option that would make the entry lunar.
    if (written && written->leapMonth && !lunar)
        throw UsageError(
            std::string(what) + " \"" + calendar::shownInput(text) + "\" 无效：闰月只用于农历日期" +
            (lunarOption.empty() ? "，此处只收公历日期" : "（加上该日期的 " + std::string(lunarOption) + " 选项）"));
    // Date form wants no time, and the other two forms want one. ToTheMinute also refuses seconds,
    // so "2024-05-01 10:00:30" fails there but passes ToTheSecond.
    const bool fits = written && written->hasTime == (form != MomentForm::Date) &&
                      !(form == MomentForm::ToTheMinute && written->second);
    if (fits)
        return *written;
    const std::string_view expected = form == MomentForm::Date ? "YYYY-MM-DD"
                                      : form == MomentForm::ToTheMinute
                                          ? "\"YYYY-MM-DD HH:MM\"（不带秒）"
                                          : "\"YYYY-MM-DD HH:MM\" 或 \"YYYY-MM-DD HH:MM:SS\"";
    throw UsageError(std::string(what) + " \"" + calendar::shownInput(text) + "\" 无效，应为 " + std::string(expected));
}

} // namespace xichen::cli
