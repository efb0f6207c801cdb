// The frame of the `xichen` tool: subcommands, their arguments, and the errors that end a run.
#pragma once

#include "calendar/civil_time.h"
#include "calendar/input_error.h"

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <stdexcept>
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

/// Bad input, the core's one error type: the run prints "xichen: error: <message>" on the error stream
/// and exits with 2.
using UsageError = calendar::InputError;

/// The arguments of one subcommand. Options are "--name value", "--name=value" or bare flags;
/// everything else is positional ("-" included). Every argument is checked when read: at most
/// calendar::kMaxInputChars characters of UTF-8 without control characters. An option may be given
/// once; an option that takes a value never takes the next option ("--useful --json") as it. Each
/// option is taken once by the command; `finish` rejects whatever the command did not take.
class Arguments {
public:
    explicit Arguments(std::span<const std::string> args);

    bool flag(std::string_view name);
    std::optional<std::string> value(std::string_view name);
    std::string required(std::string_view name);
    /// A value that must be a whole number (an int); nullopt when the option is not given.
    std::optional<int> number(std::string_view name);
    int requiredNumber(std::string_view name);
    /// The positional arguments; call after every option was taken.
    std::vector<std::string> positionals();
    /// Throws UsageError for an option nobody took.
    void finish();

private:
    // The index of option `name` ("--name" or "--name=…"); UsageError when it is given more than once.
    std::optional<std::size_t> find(std::string_view name) const;
    std::vector<std::string> m_args;
    std::vector<bool> m_taken;
};

/// How much of a moment a subcommand reads.
enum class MomentForm {
    Date,        // "YYYY-MM-DD"
    ToTheMinute, // "YYYY-MM-DD HH:MM": the command fixes the seconds itself
    ToTheSecond, // "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS"
};

/// Reads a date or moment text with the core's one reader (calendar::readWrittenMoment); `what` names
/// the entry in the message ("--birth", "新郎出生时刻"). Whether the day and time exist is left to the
/// caller.
calendar::WrittenMoment writtenMoment(std::string_view text, std::string_view what, MomentForm form);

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

/// The message of a run whose output could not be written; such a run exits with 1.
inline constexpr std::string_view kWriteFailed = "无法写出输出（标准输出已关闭或磁盘已满）";

/// Runs the tool: args are the words after the program name. Returns the exit code: 0 done, 1 the
/// output could not be written, 2 bad input.
int runXichen(std::span<const std::string> args, Io& io);

/// The moment of the option --now ("YYYY-MM-DD HH:MM[:SS]"), or the system clock in China Standard Time
/// when the option is not given.
calendar::Moment nowOption(Arguments& args);

/// The output format among the subcommand's format flags ("json", "csv", "html", "ics"): the one given,
/// or empty for the text for people. Two of them at once are bad input.
std::string formatOption(Arguments& args, std::initializer_list<std::string_view> formats);

/// A report text as a terminal shows it: "\r\n" line ends become "\n".
std::string forTerminal(std::string_view text);

/// Columns padded to a common display width (a CJK character is two columns wide), one row a line.
std::string alignedTable(const std::vector<std::vector<std::string>>& rows);

} // namespace xichen::cli
