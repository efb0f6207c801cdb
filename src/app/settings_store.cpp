#include "app/settings_store.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xichen::app {
namespace {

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

std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return "设置文件 " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "没有权限";
    case EROFS:
        return "文件系统只读";
    case ENOSPC:
    case EDQUOT:
        return "磁盘已满";
    case EISDIR:
        return "这是一个文件夹";
    case ENOENT:
    case ENOTDIR:
        return "所在的文件夹不存在";
    case EIO:
        return "读写出错";
    default:
        return std::strerror(error);
    }
}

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

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// Reads the file whole, at start or for a save (which the messages say).
SettingsRead readWhole(const std::string& path, struct stat& info, bool atStart) {
    SettingsRead read;
    const char* consequence = atStart ? "本次不保存输入。" : "未保存输入。";
    const auto refuse = [&](std::string problem) {
        read.status = SettingsRead::Status::Refused;
        read.bytes.clear();
        read.problem = fileName(path) + problem + consequence;
        return read;
    };
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return read;
        return refuse(" 无法读取（" + reason(errno) + "），");
    }
    if (::fstat(fd.get(), &info) != 0)
        return refuse(" 无法读取（" + reason(errno) + "），");
    if (!S_ISREG(info.st_mode))
        return refuse(atStart ? " 不是普通文件，未读取，" : " 不是普通文件，");
    if (!readAll(fd.get(), read.bytes))
        return refuse(" 无法完整读取（" + reason(errno) + "），");
    read.status = SettingsRead::Status::Read;
    // Write permission alone does not do: it does not stop the superuser.
    if ((info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        read.problem = fileName(path) + " 是只读的，" + consequence;
    return read;
}

/// Writes the bytes over the file's own, through every name it has.
std::string writeInPlace(const std::string& path, const struct stat& before, std::string_view bytes) {
    const std::string failed = fileName(path) + " 未能保存（";
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat now {};
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0)
        return failed + reason(errno) + "）。";
    if (now.st_dev != before.st_dev || now.st_ino != before.st_ino)
        return fileName(path) + " 在保存时被换成了另一个文件，未保存输入。";
    // Room for the larger file first, so that a full disk leaves the file as it was.
    if (static_cast<off_t>(bytes.size()) > now.st_size) {
        const int error = ::posix_fallocate(fd.get(), 0, static_cast<off_t>(bytes.size()));
        if (error == ENOSPC || error == EDQUOT || error == EFBIG)
            return failed + reason(error) + "）。";
    }
    if (!writeAll(fd.get(), bytes) || ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(fd.get()) != 0 || !fd.close())
        return failed + reason(errno) + "），文件可能不完整。";
    return {};
}

/// Writes the bytes into a new file beside `path` and renames it over `path`. `before` is the file
/// that is replaced (its mode, owner and group are kept), or null for a new file. Sets `tryInPlace`
/// when the new file could not take the old one's owner and group.
std::string replaceAtomically(const std::string& path, const struct stat* before, std::string_view bytes,
                              bool& tryInPlace) {
    const std::string failed = fileName(path) + " 未能保存（";
    const std::string folder = folderOf(path);
    std::string temporary = folder + "/." + path.substr(path.find_last_of('/') + 1) + ".XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0)
        return failed + reason(errno) + "）。";
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return failed + reason(error) + "）。";
    };
    if (before) {
        if (::fchown(fd.get(), before->st_uid, before->st_gid) != 0) {
            ::unlink(temporary.c_str());
            tryInPlace = true;
            return {};
        }
        if (::fchmod(fd.get(), before->st_mode & 07777) != 0)
            return fail(errno);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd.get(), 0666 & ~mask) != 0)
            return fail(errno);
    }
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close())
        return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return fail(errno);
    return {};
}

} // namespace

SettingsRead readSettingsFile(const std::string& path) {
    struct stat info {};
    return readWhole(path, info, true);
}

std::string writeSettingsFile(const std::string& path, const std::function<std::string(std::string_view)>& update) {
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
    if (exists && bytes == read.bytes)
        return {};

    struct stat link {};
    if (!exists) {
        // A symbolic link to a file that does not exist yet: create the file it names.
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666));
            if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
                return fileName(path) + " 未能保存（" + reason(errno) + "）。";
            if (!S_ISREG(info.st_mode) || info.st_size != 0)
                return fileName(path) + " 在保存时被换成了另一个文件，未保存输入。";
            return writeInPlace(path, info, bytes);
        }
        bool unused = false;
        return replaceAtomically(path, nullptr, bytes, unused);
    }

    // The file's own name, behind any symbolic links, is the one replaced.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    if (info.st_nlink == 1 && ::access(folderOf(target).c_str(), W_OK) == 0) {
        bool tryInPlace = false;
        std::string problem = replaceAtomically(target, &info, bytes, tryInPlace);
        if (!tryInPlace)
            return problem;
    }
    return writeInPlace(target, info, bytes);
}

} // namespace xichen::app
