// The command line of the window xichentong: its options, the text --help prints, and the manual page
// xichentong(1), written at build time from the same texts so that the page and the help cannot drift
// apart. Free of Qt, so that the page's writer needs no display and no Qt.
#pragma once

#include <span>
#include <string>
#include <string_view>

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

/// What each exit code of xichentong means: "0 …", "1 …", "2 …", one a line.
std::string_view windowExitCodes();

/// The text of xichentong --help: the usage lines, the options and the exit codes.
std::string windowHelp();

/// The manual page xichentong(1): the hand-written page with its SYNOPSIS and OPTIONS written from the
/// usage lines and the options of windowHelp, and an EXIT STATUS after OPTIONS.
std::string windowManualPage(std::string_view handWritten);

} // namespace xichen::app
