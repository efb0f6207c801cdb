/*
 * Holds the window program's options, usage lines and exit codes as constant tables, and builds
 * both the --help text and the generated parts of the manual page from them. windowHelp lines the
 * option names up in one column and wraps their help to kHelpWidth. It measures widths with
 * columns(), which counts CJK characters as two terminal columns. windowManualPage turns the same
 * data into roff and splices it into a hand-written page: it replaces SYNOPSIS and OPTIONS and
 * adds EXIT STATUS after OPTIONS. parseDayList reads the --days value into dates.
 */
#include "app/window_options.h"

#include "calendar/input_error.h"
#include "documents/roff.h"

#include <array>
#include <cstddef>

namespace xichen::app {
namespace {

// The order here is the order of the options in both the help text and the manual page.
constexpr std::array kOptions = {
    WindowOption{"help", "h", "", "Prints this help (the options and the exit codes) and ends."},
    WindowOption{"version", "v", "", "Prints the version and ends."},
    WindowOption{"settings", "", "file",
                 "Keeps the last entries in the file instead of the usual settings file "
                 "(~/.config/xichentong/jrsj.ini for an installed program)."},
    WindowOption{"quit-after-paint", "", "",
                 "Ends as soon as the window has been painted once (to time the start-up)."},
    WindowOption{"screenshots", "", "folder",
                 "Saves a picture of every page (after an analysis, a scan and both readings) into the folder and "
                 "ends."},
    WindowOption{
        "export", "", "file",
        "Writes the document of the page chosen with --page for the remembered entries to the file, "
        "without showing the window, and ends. The file's extension chooses the format: .pdf (A4 pages), "
        ".png (the picture for phones), .html, .ics (iCalendar, for analysis, quick, scan and compare) or .csv "
        "(the scan's table, UTF-8 with a byte-order mark). The document is in the script the window "
        "shows. A scan that keeps no day still writes its file (a calendar with no event) and says so "
        "on standard error, as do the bad lines of the user's holidays file (xichen/holidays.tsv in the "
        "config folder), which are left out."},
    WindowOption{"page", "", "page",
                 "The page --export writes: analysis (吉日分析, the detailed analysis), quick (the quick analysis), "
                 "scan (挑选吉日), chart (生辰八字), match (八字合婚) or compare (对比, the days of --days side by "
                 "side)."},
    WindowOption{"days", "", "days",
                 "The days --page compare sets side by side for the couple remembered on 吉日分析: 2 to 4 different "
                 "days, each written YYYY-MM-DD, separated by commas (--days 2026-10-01,2026-10-04). --page compare "
                 "needs it; no other page takes it."},
};

// Every line ends with a newline and contains xichentong, because windowManualPage splits on
// newlines and keeps what follows that name.
constexpr std::string_view kUsage = "Usage: xichentong [--settings FILE] [--quit-after-paint] [--screenshots FOLDER]\n"
                                    "       xichentong [--settings FILE] --export FILE --page PAGE [--days DAYS]\n"
                                    "       xichentong --help | --version\n";

// Each line starts with a one-character code and a blank. windowManualPage takes the code from the
// first character and the text from the third. Both loops over this text rely on the final newline
// to stop.
constexpr std::string_view kExitCodes =
    "0 the window was closed, or the document or the pictures were written\n"
    "1 a file could not be written (a full disk, a folder without permission); the reason on standard error\n"
    "2 bad input: an unknown option, --export without --page, an unknown page or file extension, a bad --days "
    "list, or remembered entries the page's command refuses; one line on standard error\n";

constexpr std::size_t kHelpWidth = 100;

// Columns a text takes in a terminal: two for a CJK character (three UTF-8 bytes and more), one for others.
std::size_t columns(std::string_view text) {
    // Counts lead bytes only, skipping continuation bytes (10xxxxxx); a lead of 0xE0 or more
    // starts a three- or four-byte character. For example, "吉日" is six bytes with two leads,
    // giving four columns, while "--help" gives six.
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        n += c >= 0xE0 ? 2 : 1;
    }
    return n;
}

// `text` cut at blanks into lines of at most `width` columns, each after `indent` blanks but the first.
std::string wrapped(std::string_view text, std::size_t firstColumn, std::size_t indent) {
    std::string out;
    std::size_t column = firstColumn;
    bool lineStart = true;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        // The first word on a line is always placed, even when it is wider than the line, so an
        // overlong word overflows instead of looping. Any other word needs the blank plus itself
        // to fit: at column 95, a 5-column word moves down (95 + 1 + 5 > 100).
        if (!lineStart && column + 1 + columns(word) > kHelpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
            lineStart = true;
        }
        if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += columns(word);
        lineStart = false;
    }
    return out;
}

std::string namesOf(const WindowOption& option) {
    std::string names = option.shortName.empty() ? "" : "-" + std::string(option.shortName) + ", ";
    names += "--" + std::string(option.name);
    if (!option.value.empty())
        names += " <" + std::string(option.value) + ">";
    return names;
}

// Replaces the body of the section `heading` (".SH OPTIONS") with `body`; adds the section at the end when
// the page has none.
void replaceSection(std::string& page, std::string_view heading, const std::string& body) {
    const std::string start = std::string(heading) + "\n";
    const std::size_t at = page.find(start);
    if (at == std::string::npos) {
        page += start + body;
        return;
    }
    const std::size_t from = at + start.size();
    const std::size_t next = page.find("\n.SH ", from);
    // Replaces up to and including the newline before the next ".SH", so that heading keeps its
    // own line. With no later section, everything to the end is replaced.
    page.replace(from, next == std::string::npos ? std::string::npos : next + 1 - from, body);
}

} // namespace

std::optional<std::vector<calendar::Date>> parseDayList(std::string_view text, std::string& error) {
    std::vector<calendar::Date> days;
    std::string list(text);
    // A comma typed with a Chinese input method separates too.
    for (std::size_t at = list.find("，"); at != std::string::npos; at = list.find("，", at))
        list.replace(at, std::string_view("，").size(), ",");
    std::string_view rest = list;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        // A blank or empty item is refused. This also catches a leading, trailing or doubled
        // comma: "2026-10-01," ends with an empty item.
        if (item.find_first_not_of(" \t") == std::string_view::npos) {
            error = "--days 中有空的日子：日子写作 YYYY-MM-DD，之间以一个逗号分隔";
            return std::nullopt;
        }
        const std::optional<calendar::Date> day = calendar::parseDate(item);
        if (!day) {
            error = "--days 中的日子“" + calendar::shownInput(item) + "”无效，应写作 YYYY-MM-DD（如 2026-10-01）";
            return std::nullopt;
        }
        days.push_back(*day);
        // The last item has no comma after it; the days come back in the order written.
        if (comma == std::string_view::npos)
            return days;
        rest = rest.substr(comma + 1);
    }
}

std::span<const WindowOption> windowOptions() {
    return kOptions;
}

std::string_view windowExitCodes() {
    return kExitCodes;
}

std::string windowHelp() {
    std::size_t width = 0;
    for (const WindowOption& option : kOptions)
        width = std::max(width, columns(namesOf(option)));
    // Help texts start two blanks after the widest names. The widest, "--screenshots <folder>",
    // takes 22 columns, so every help starts and wraps at column 26.
    const std::size_t indent = 2 + width + 2;
    std::string help(kUsage);
    help += "\nThe window of 喜辰通: choose a wedding day by the Chinese traditional calendar.\n\nOptions:\n";
    for (const WindowOption& option : kOptions) {
        const std::string names = namesOf(option);
        help +=
            "  " + names + std::string(width - columns(names) + 2, ' ') + wrapped(option.help, indent, indent) + "\n";
    }
    help += "\nExit status:\n";
    std::string_view codes = kExitCodes;
    while (!codes.empty()) {
        const std::size_t end = codes.find('\n');
        // Each exit-code line is wrapped separately, starting at column 2 with its continuation
        // lines indented 4.
        help += "  " + wrapped(codes.substr(0, end), 2, 4) + "\n";
        codes = codes.substr(end + 1);
    }
    return help;
}

std::string windowManualPage(std::string_view handWritten) {
    std::string synopsis;
    std::string_view usage = kUsage;
    while (!usage.empty()) {
        const std::size_t end = usage.find('\n');
        std::string_view line = usage.substr(0, end);
        usage = usage.substr(end + 1);
        // Keeps what follows the program name (10 bytes); substr(1) below drops the blank that
        // follows it.
        line = line.substr(line.find("xichentong") + 10);
        synopsis += (synopsis.empty() ? "" : ".br\n") + std::string(".B xichentong\n");
        if (!line.empty())
            synopsis += documents::roffText(line.substr(1)) + "\n";
    }
    std::string options;
    for (const WindowOption& option : kOptions) {
        options += ".TP\n";
        if (!option.shortName.empty())
            options += ".BR \\-" + std::string(option.shortName) + " \", \" ";
        else
            options += option.value.empty() ? ".B " : ".BI ";
        options += "\\-\\-" + documents::roffText(option.name);
        if (!option.value.empty())
            options += option.shortName.empty() ? " \" " + std::string(option.value) + "\""
                                                : " \" \" \\fI" + std::string(option.value) + "\\fR";
        options += "\n" + documents::roffText(option.help) + "\n";
    }
    std::string exitStatus;
    std::string_view codes = kExitCodes;
    while (!codes.empty()) {
        const std::size_t end = codes.find('\n');
        const std::string_view line = codes.substr(0, end);
        codes = codes.substr(end + 1);
        // A line such as "0 the window was closed…" becomes a .TP entry with 0 in bold and the
        // rest as its text.
        exitStatus += ".TP\n.B " + std::string(line.substr(0, 1)) + "\n" + documents::roffText(line.substr(2)) + "\n";
    }
    std::string page(handWritten);
    replaceSection(page, ".SH SYNOPSIS", synopsis);
    replaceSection(page, ".SH OPTIONS", options);
    // EXIT STATUS follows OPTIONS; the hand-written page has none of its own.
    const std::size_t optionsAt = page.find(".SH OPTIONS\n");
    // OPTIONS is present by now, because replaceSection adds it when missing. EXIT STATUS goes
    // just before the heading that follows OPTIONS, or at the end of the page.
    const std::size_t next = page.find("\n.SH ", optionsAt + 1);
    const std::string section = ".SH EXIT STATUS\n" + exitStatus;
    if (next == std::string::npos)
        page += section;
    else
        page.insert(next + 1, section);
    return page;
}

} // namespace xichen::app
