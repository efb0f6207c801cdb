// Where the case book lives: the user's data folder, or a book already beside a program run from its
// build folder.
#pragma once

#include <string>

namespace xichen::casebook {

/// The file of the case book for a program in folder `programDir`: `cases.db` beside the program when
/// the program is not installed and a book is already there (an older file kept with the build), else
/// `$XDG_DATA_HOME/xichentong/cases.db` (`~/.local/share/xichentong/cases.db` when XDG_DATA_HOME is not
/// set or not an absolute path).
std::string defaultCaseBookPath(const std::string& programDir);

/// The folder of the running program (from /proc/self/exe), or empty when it cannot be told.
std::string programFolder();

} // namespace xichen::casebook
