// The remembered form entries: the settings file jrsj.ini, six sections of control texts written at
// close and read back at start.
#pragma once

#include "app/form_keys.h"
#include "calendar/civil_time.h"

#include <QString>
#include <optional>

class QWidget;

namespace xichen::app {

/// The settings file: jrsj.ini in the user's configuration directory for this program (~/.config/xichentong)
/// when the program is installed or its directory cannot be written; otherwise in the program's directory.
QString defaultSettingsPath();

/// A date box's Date as the file holds it: "1980年6月14日23时59分59秒".
QString dateTimeText(const calendar::Moment& m);
/// Reads such a date-time text (the time part may be shorter or missing); nullopt when malformed.
std::optional<calendar::Moment> parseDateTimeText(const QString& text);

/// Writes every entry, in order, into the file, keeping its other lines; the file is replaced in one
/// step (a temporary file renamed over it), so it is never left half written. False when it cannot
/// be written.
bool SaveFormState(const QWidget* window, const QString& path);

/// When the file exists, puts every entry's value into its control; a missing key gives the empty
/// text. False when there is no file to read.
bool RestoreFormState(QWidget* window, const QString& path);

} // namespace xichen::app
