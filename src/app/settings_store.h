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

/// Makes the settings file whole again at start: completes the in-place writes a kill interrupted
/// (their journals in `journalFolder`) and removes the temporary files killed saves left beside the
/// file, those older than the running process.
void tidySettingsFolder(const std::string& path, const std::string& journalFolder);

/// Writes the file at `path`: reads it whole again, passes its bytes (empty when there is no file) to
/// `update` and writes what that returns, whole or not at all (see writeFileWhole: replaced in one step
/// when that keeps its mode, owner, group, ACL, attributes and names, else written in place under a
/// journal in `journalFolder`). Nothing is written when the file cannot be read whole, is no regular file
/// or is read-only, when it was replaced meanwhile, or when `update` throws; nothing is written either
/// when the bytes would not change. Returns why the file was not written (UTF-8, for the status line),
/// or the empty text when it was written or needed no writing.
std::string writeSettingsFile(const std::string& path, const std::string& journalFolder,
                              const std::function<std::string(std::string_view)>& update);

} // namespace xichen::app
