// Files written whole or not at all, for the settings file and the exported documents: a kill, a full
// disk or an odd file system leaves the old file or the new one, never a mix and never an empty file
// reported as saved. Free of Qt, like the settings file's reader.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace xichen::app {

/// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    /// Closes now; false (errno set) when closing reports an error.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

/// What became of a write.
struct FileWritten {
    int error = 0;        // errno of the step that failed; 0 when nothing failed
    bool swapped = false; // the path named another file than the one expected: nothing written
    bool pending = false; // an in-place write failed halfway; its journal completes it at the next start
    bool journal = false; // the journal of an in-place write could not be written: the file is as it was
    bool ok() const { return error == 0 && !swapped; }
};

/// An error number in words for a status line or an error message ("磁盘已满", "文件名太长").
std::string reasonOf(int error);

/// Writes `bytes` as the whole file at `path`, through its symbolic links.
/// - A missing file, or an existing regular file with one name in a folder that can be written, is
///   replaced in one step: a temporary file ".NAME.XXXXXX" beside it gets the old file's mode, owner,
///   group, ACL and extended attributes (a new file: mode 0666 less the umask), then the bytes, is synced
///   and renamed over it.
/// - Any other file (more hard links, a folder that cannot be written, an owner or attribute the new
///   file cannot take, a file mounted over another name so that it cannot be renamed) is written in
///   place under a journal in `journalFolder`: the new contents are synced there before the file is
///   touched and removed after; finishInterruptedWrites completes a write a kill cut short.
/// When `expected` is given, the path must still name that file (device and inode), else nothing is
/// written. On failure the file is as it was (unless `pending`) and no temporary file is left; EINVAL
/// says the path names no regular file.
FileWritten writeFileWhole(const std::string& path, std::string_view bytes, const std::string& journalFolder,
                           const struct stat* expected = nullptr);

/// Completes the in-place writes whose journals lie in `journalFolder` (each rewrites its file whole, if
/// that is still the file it was), removes the journals and the pieces of journals a kill left there
/// before `since`. Returns the number of writes completed.
int finishInterruptedWrites(const std::string& journalFolder, const std::timespec& since);

/// Removes the temporary files ".NAME.XXXXXX" that killed writes of the file at `path` left beside it:
/// regular files of this user last changed before `since`. Returns how many were removed.
int removeLeftoverTemporaries(const std::string& path, const std::timespec& since);

/// When the running process started (to a clock tick, rounded down).
std::timespec processStartTime();

} // namespace xichen::app
