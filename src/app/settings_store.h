// The settings file on disk: read whole or not at all, written only where that loses nothing. Free of
// Qt, like the profile reader, so that the fuzz target can build the two alone.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace xichen::app {

/// What reading the settings file found.
struct SettingsRead {
    enum class Status {
        Missing, // no file at the path: a save creates it
        Read,    // `bytes` holds the whole file
        Refused, // not read (see `problem`): a save must not write it
    };
    Status status = Status::Missing;
    std::string bytes;
    /// Why the file is not read, or why a save will not write it (a read-only file is read but not
    /// written); UTF-8, for the status line. Empty when there is nothing to say.
    std::string problem;
};

/// Reads the file at `path` whole. Only a regular file (or a link to one) is read; anything else (a
/// folder, a named pipe, a device) is refused without waiting for a writer.
SettingsRead readSettingsFile(const std::string& path);

/// Writes the file at `path`: reads it whole again, passes its bytes (empty when there is no file) to
/// `update` and writes what that returns. A file that is missing, or has one name and a folder that
/// can be written, is replaced in one step (a temporary file with its mode, owner and group renamed
/// over it); any other file is written in place, through its hard and symbolic links. Nothing is
/// written when the file cannot be read whole, is no regular file or is read-only, or when `update`
/// throws; nothing is written either when the bytes would not change. Returns why the file was not
/// written (UTF-8, for the status line), or the empty text when it was written or needed no writing.
std::string writeSettingsFile(const std::string& path, const std::function<std::string(std::string_view)>& update);

} // namespace xichen::app
