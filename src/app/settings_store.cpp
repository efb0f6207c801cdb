/*
 * Reads and writes the settings file whole. Both the start-up read and every save go through
 * readWhole, which opens the file without blocking, accepts only a regular file and reads it to
 * its end. A save reads the file again and lets the caller's update turn those bytes into new
 * ones. It then hands them to writeFileWhole with the stat taken at that read, and turns each
 * failure reported back into one UTF-8 sentence for the status line.
 */
#include "app/settings_store.h"

#include "app/file_write.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xichen::app {
namespace {

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return "设置文件 " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

// Loops until read returns 0 (end of file). A call cut short by a signal (EINTR) is retried; any
// other error returns false with errno still set for the caller's message.
bool readAll(int fd, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            return true;
        else if (errno != EINTR)
            return false;
    }
}

/// Reads the file whole, at start or for a save (which the messages say).
SettingsRead readWhole(const std::string& path, struct stat& info, bool atStart) {
    SettingsRead read;
    const char* consequence = atStart ? "本次不保存输入。" : "未保存输入。";
    // Each refusal drops whatever bytes were already read, so a Refused result never carries part
    // of a file.
    const auto refuse = [&](std::string problem) {
        read.status = SettingsRead::Status::Refused;
        read.bytes.clear();
        read.problem = fileName(path) + problem + consequence;
        return read;
    };
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // A missing file is no problem: the result stays Missing with an empty problem, and a
        // later save creates the file.
        if (errno == ENOENT)
            return read;
        return refuse(" 无法读取（" + reasonOf(errno) + "），");
    }
    if (::fstat(fd.get(), &info) != 0)
        return refuse(" 无法读取（" + reasonOf(errno) + "），");
    if (!S_ISREG(info.st_mode))
        return refuse(atStart ? " 不是普通文件，未读取，" : " 不是普通文件，");
    if (!readAll(fd.get(), read.bytes))
        return refuse(" 无法完整读取（" + reasonOf(errno) + "），");
    read.status = SettingsRead::Status::Read;
    // Write permission alone does not do: it does not stop the superuser.
    if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        read.problem = fileName(path) + " 是只读的，" + consequence;
    return read;
}

} // namespace

SettingsRead readSettingsFile(const std::string& path) {
    struct stat info {};
    return readWhole(path, info, true);
}

void tidySettingsFolder(const std::string& path, const std::string& journalFolder) {
    const std::timespec started = processStartTime();
    finishInterruptedWrites(journalFolder, started);
    removeLeftoverTemporaries(path, started);
}

std::string writeSettingsFile(const std::string& path, const std::string& journalFolder,
                              const std::function<std::string(std::string_view)>& update) {
    struct stat info {};
    const SettingsRead read = readWhole(path, info, false);
    if (!read.problem.empty())
        return read.problem;
    std::string bytes;
    try {
        bytes = update(read.bytes);
    } catch (const std::exception& e) {
        return fileName(path) + " 未能保存（" + e.what() + "）。";
    }
    const bool exists = read.status == SettingsRead::Status::Read;
    // Unchanged bytes skip the write only for an existing file. With no file, even an empty result
    // from update is written and creates it.
    if (exists && bytes == read.bytes)
        return {};
    const FileWritten written = writeFileWhole(path, bytes, journalFolder, exists ? &info : nullptr);
    // The checks run from the most specific to the most general (swapped, journal, pending, then
    // ok), so each failure gets its own sentence.
    if (written.swapped)
        return fileName(path) + " 在保存时被换成了另一个文件，未保存输入。";
    if (written.journal)
        return fileName(path) + " 未能保存（无法写入保存日志：" + reasonOf(written.error) + "）。";
    if (written.pending)
        return fileName(path) + " 未能保存（" + reasonOf(written.error) + "），下次启动时补写。";
    if (!written.ok())
        return fileName(path) + " 未能保存（" + reasonOf(written.error) + "）。";
    return {};
}

} // namespace xichen::app
