// The frame of the `xichen` tool: subcommands, their arguments, and the errors that end a run.
#pragma once

#include "calendar/civil_time.h"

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

/// Bad input: the run prints "xichen: error: <message>" on the error stream and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The arguments of one subcommand. Options are "--name value", "--name=value" or bare flags;
/// everything else is positional ("-" included). Each option is taken once by the command; `finish`
/// rejects whatever the command did not take.
class Arguments {
public:
    explicit Arguments(std::span<const std::string> args);

    bool flag(std::string_view name);
    std::optional<std::string> value(std::string_view name);
    std::string required(std::string_view name);
    /// The positional arguments; call after every option was taken.
    std::vector<std::string> positionals();
    /// Throws UsageError for an option nobody took.
    void finish();

private:
    std::vector<std::string> m_args;
    std::vector<bool> m_taken;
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

/// Runs the tool: args are the words after the program name. Returns the exit code.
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
