// The remembered form entries: the settings file jrsj.ini, six sections of control texts written at
// close and read back at start.
#pragma once

#include "app/form_keys.h"
#include "calendar/civil_time.h"

#include <QString>
#include <optional>
#include <span>

class QWidget;

namespace xichen::app {

/// The settings file: jrsj.ini in the user's configuration directory for this program (~/.config/xichentong)
/// when the program is installed or its directory cannot be written; otherwise in the program's directory.
QString defaultSettingsPath();

/// Where a file written in place keeps the journal of its new contents until it is written whole: a
/// folder of the user's own (~/.local/share/xichentong/journal), whoever owns the file's folder.
QString journalFolder();

/// A date box's Date as the file holds it: "1980年6月14日23时59分59秒".
QString dateTimeText(const calendar::Moment& m);
/// Reads such a date-time text (the time part may be shorter or missing); nullopt when malformed.
std::optional<calendar::Moment> parseDateTimeText(const QString& text);

/// What became of reading or writing the settings file.
struct SettingsOutcome {
    /// Reading: the file was read or is missing, so a save may write it. Writing: the file was
    /// written, or needed no writing.
    bool ok = true;
    /// For the status line: why the file is not read or written, which entry lost which characters;
    /// empty when there is nothing to say.
    QString message;
};

/// Writes every entry of the parts into the file, section by section in the order of kSettingsSections and
/// within a section in the order of `parts` and of their tables, keeping every byte of its other lines; see
/// writeSettingsFile for when and how the file is written.
SettingsOutcome SaveFormState(std::span<const RememberedPart> parts, const QString& path);

/// When the file can be read, puts every entry's value into its control, in the order they are written; a
/// missing key gives the empty text (an added one leaves the control as it is).
SettingsOutcome RestoreFormState(std::span<const RememberedPart> parts, const QString& path);

/// Which entries hold characters the file's GBK cannot hold, and which (the status line's text);
/// empty when none do.
QString FormStateLosses(std::span<const RememberedPart> parts);

} // namespace xichen::app
