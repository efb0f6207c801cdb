// The one argument reader of the `xichen` tool and its reading of dates and moments.
#pragma once

#include "calendar/civil_time.h"
#include "calendar/input_error.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::cli {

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
    /// An option that is a flag or takes its value after "=" only ("--csv", "--csv=excel"): "" for the bare
    /// flag, the value, or nullopt when it is not given. It never takes the next word.
    std::optional<std::string> flagOrValue(std::string_view name);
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
/// caller. A leap month ("2023-闰2-4") is read only for a lunar entry; the message for one in another entry
/// names `lunarOption`, the option that makes the entry lunar (none: the entry takes Gregorian dates only).
calendar::WrittenMoment writtenMoment(std::string_view text, std::string_view what, MomentForm form, bool lunar = false,
                                      std::string_view lunarOption = {});

} // namespace xichen::cli
