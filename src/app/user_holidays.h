// The user's own holiday schedules in the window: the file the tool reads, read with the core's reader.
#pragma once

#include <QStringList>

namespace xichen::app {

/// Reads the user's holidays file (xichen/holidays.tsv in the config folder, as the tool does) after the
/// built-in table, replacing the schedules read before. Returns what the reader says of each bad line
/// ("假日文件 holidays.tsv 第3行：…，已忽略"), which it left out; empty when there is no file or no bad line.
QStringList readUserHolidays();

} // namespace xichen::app
