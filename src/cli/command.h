// The frame of the `xichen` tool: subcommands, their arguments, and the errors that end a run.
#pragma once

#include "calendar/civil_time.h"
#include "cli/arguments.h"

#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::cli {

/// The streams of one run; tests pass string streams and run the tool in-process.
struct Io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

/// One subcommand of the tool.
struct Command {
    std::string_view name;
    std::string_view summary;
    std::string_view help; // shown by `xichen NAME --help`
    int (*run)(Arguments& args, Io& io);
};

/// Registers a subcommand at start-up: `const Registrar registrar{{"name", "summary", kHelp, &run}};`.
struct Registrar {
    explicit Registrar(const Command& command);
};

/// Turns `--case N` among a subcommand's words into the options of that case of the case book; the
/// words come back as they were when there is no --case. Set by the case book's subcommand; a build
/// without the case book has none, and its subcommands reject --case as any unknown option.
using CaseOptionReader = std::vector<std::string> (*)(std::string_view command, std::vector<std::string> words);
void setCaseOptionReader(CaseOptionReader reader);

/// The message of a run whose output could not be written; such a run exits with 1.
inline constexpr std::string_view kWriteFailed = "无法写出输出（标准输出已关闭或磁盘已满）";

/// Runs the tool: args are the words after the program name. Returns the exit code: 0 done, 1 the
/// output could not be written, 2 bad input.
int runXichen(std::span<const std::string> args, Io& io);

/// The moment of the option --now ("YYYY-MM-DD HH:MM[:SS]"), or the system clock in China Standard Time
/// when the option is not given.
calendar::Moment nowOption(Arguments& args);

/// What `xichen --help` prints: every subcommand with its summary, and the notes on dates, arguments and
/// exit codes.
std::string usageText();

/// The manual page xichen(1): the hand-written page `handWritten` (roff) with the options of every
/// subcommand, as each one's --help prints them, in a section before EXIT STATUS, and EXIT STATUS itself
/// from the usage notes, so that the page says what the tool does.
std::string manualPage(std::string_view handWritten);

/// The output format among the subcommand's format flags ("json", "csv", "html", "ics"): the one given,
/// or empty for the text for people. Two of them at once are bad input.
std::string formatOption(Arguments& args, std::initializer_list<std::string_view> formats);

/// A report text as a terminal shows it: "\r\n" line ends become "\n".
std::string forTerminal(std::string_view text);

/// Columns padded to a common display width (a CJK character is two columns wide), one row a line.
std::string alignedTable(const std::vector<std::vector<std::string>>& rows);

} // namespace xichen::cli
