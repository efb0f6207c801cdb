// The command line of the window xichentong: its options, the text --help prints, and the manual page
// xichentong(1), written at build time from the same texts so that the page and the help cannot drift
// apart. Free of Qt, so that the page's writer needs no display and no Qt.
#pragma once

#include "calendar/civil_time.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::app {

/// One option of xichentong.
struct WindowOption {
    std::string_view name;      // "settings" for --settings
    std::string_view shortName; // "h" for -h, or empty
    std::string_view value;     // the value's name ("file"), or empty for a switch
    std::string_view help;      // what it does, one sentence or a few
};

/// Every option, in the order --help lists them.
std::span<const WindowOption> windowOptions();

/// The days of --days ("2026-10-01,2026-10-04", each read as the tool reads a date; a Chinese comma
/// separates too); nullopt and `error` (one line, Chinese) for an empty item or one that is no date. How many
/// days and whether they differ is the comparison's to say.
std::optional<std::vector<calendar::Date>> parseDayList(std::string_view text, std::string& error);

/// What each exit code of xichentong means: "0 …", "1 …", "2 …", one a line.
std::string_view windowExitCodes();

/// The text of xichentong --help: the usage lines, the options and the exit codes.
std::string windowHelp();

/// The manual page xichentong(1): the hand-written page with its SYNOPSIS and OPTIONS written from the
/// usage lines and the options of windowHelp, and an EXIT STATUS after OPTIONS.
std::string windowManualPage(std::string_view handWritten);

} // namespace xichen::app
