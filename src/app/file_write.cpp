#include "app/file_write.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace xichen::app {
namespace {

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

/// The name of the temporary file of a write of `path`, before mkstemp fills in the X's. The file's own
/// name is cut so that the temporary name fits where the file's name fits.
std::string temporaryTemplate(const std::string& path) {
    return "." + baseOf(path).substr(0, 200) + ".XXXXXX";
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool before(const struct timespec& t, const std::timespec& since) {
    return t.tv_sec < since.tv_sec || (t.tv_sec == since.tv_sec && t.tv_nsec < since.tv_nsec);
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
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

/// Makes the folder's own entries (a rename, a removal) last; a file system that cannot is let be.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool makeFolders(const std::string& folder) {
    if (folder.empty())
        return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) || (errno = ENOTDIR, false);
    const std::string parent = folderOf(folder);
    if (parent != folder && parent != "." && !makeFolders(parent))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string hex(std::uint64_t n) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(n));
    return text;
}

std::vector<std::string> attributeNames(int fd) {
    std::vector<std::string> names;
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return names;
    std::string list(static_cast<std::size_t>(size), '\0');
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
        const std::size_t end = list.find('\0', at);
        names.push_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

enum class Carried { Yes, No, Swapped };

/// Gives the new file the extended attributes of the old one (its ACL among them, in
/// system.posix_acl_access) and no others (a folder's default ACL gives a new file entries of its own).
Carried carryAttributes(const std::string& path, const struct stat& old, int to) {
    Descriptor from(::open(path.c_str(), O_RDONLY | kOpenFlags));
    struct stat now {};
    if (from.get() < 0 || ::fstat(from.get(), &now) != 0)
        return Carried::No;
    if (!sameFile(now, old))
        return Carried::Swapped;
    const std::vector<std::string> names = attributeNames(from.get());
    for (const std::string& name : names) {
        const ssize_t size = ::fgetxattr(from.get(), name.c_str(), nullptr, 0);
        if (size < 0)
            return Carried::No;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(from.get(), name.c_str(), value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0)
            return Carried::No;
    }
    for (const std::string& name : attributeNames(to))
        if (std::find(names.begin(), names.end(), name) == names.end() && ::fremovexattr(to, name.c_str()) != 0)
            return Carried::No;
    return Carried::Yes;
}

/// Writes the bytes into a new file beside `path` and renames it over `path`. `old` is the file that is
/// replaced, or null for a new file. Sets `inPlace` when the old file cannot be replaced without losing
/// something (its owner, an attribute) or cannot be renamed over (a mount point).
FileWritten replaceWhole(const std::string& path, const struct stat* old, std::string_view bytes, bool& inPlace) {
    FileWritten written;
    std::string temporary = folderOf(path) + "/" + temporaryTemplate(path);
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return {errno};
    const auto give = [&](int error) {
        ::unlink(temporary.c_str());
        written.error = error;
        return written;
    };
    const auto passOn = [&] {
        ::unlink(temporary.c_str());
        inPlace = true;
        return written;
    };
    if (old) {
        if (::fchown(fd.get(), old->st_uid, old->st_gid) != 0)
            return passOn();
        if (::fchmod(fd.get(), old->st_mode & 07777) != 0)
            return give(errno);
        switch (carryAttributes(path, *old, fd.get())) {
        case Carried::Yes:
            break;
        case Carried::No:
            return passOn();
        case Carried::Swapped:
            written.swapped = true;
            return give(0);
        }
    } else if (::fchmod(fd.get(), 0666 & ~currentUmask()) != 0) {
        return give(errno);
    }
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.close())
        return give(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return old && errno == EBUSY ? passOn() : give(errno);
    syncFolder(folderOf(path));
    return written;
}

// A journal: "xichen journal 1\n", then "<device> <inode> <size> <check> <path length>\n", the path,
// "\n" and the file's new bytes. The check is FNV-1a over the path, a zero byte and the bytes. A journal
// is renamed into place whole, so one that does not read back is a damaged one.
constexpr std::string_view kJournalMagic = "xichen journal 1\n";
constexpr std::string_view kJournalSuffix = ".journal";

std::uint64_t journalCheck(std::string_view path, std::string_view bytes) {
    return fnv1a(bytes, fnv1a(std::string_view("\0", 1), fnv1a(path)));
}

std::string journalPath(const std::string& folder, const std::string& path) {
    return folder + "/" + hex(fnv1a(path)) + std::string(kJournalSuffix);
}

/// Writes the journal of an in-place write and syncs it; returns 0 or the error.
int writeJournal(const std::string& folder, const std::string& path, const struct stat& file, std::string_view bytes) {
    if (!makeFolders(folder))
        return errno;
    std::ostringstream head;
    head << kJournalMagic << file.st_dev << ' ' << file.st_ino << ' ' << bytes.size() << ' '
         << hex(journalCheck(path, bytes)) << ' ' << path.size() << '\n'
         << path << '\n';
    const std::string journal = journalPath(folder, path);
    std::string temporary = folder + "/" + temporaryTemplate(journal);
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    std::string text = head.str();
    text.append(bytes);
    const bool done = writeAll(fd.get(), text) && ::fsync(fd.get()) == 0 && fd.close() &&
                      ::rename(temporary.c_str(), journal.c_str()) == 0;
    if (!done) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(folder);
    return 0;
}

void removeJournal(const std::string& folder, const std::string& path) {
    ::unlink(journalPath(folder, path).c_str());
    syncFolder(folder);
}

/// Writes the bytes over the open file's own, whole: then its size, synced.
bool overwrite(int fd, std::string_view bytes) {
    return writeAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

/// Writes the bytes over the file's own, through every name it has, under a journal.
FileWritten writeInPlace(const std::string& path, const struct stat& old, std::string_view bytes,
                         const std::string& journalFolder) {
    FileWritten written;
    Descriptor fd(::open(path.c_str(), O_WRONLY | kOpenFlags));
    struct stat now {};
    if (fd.get() < 0 || ::fstat(fd.get(), &now) != 0)
        return {errno};
    if (!sameFile(now, old) || !S_ISREG(now.st_mode)) {
        written.swapped = true;
        return written;
    }
    // Room for the larger file first, so that a full disk leaves the file as it was.
    if (static_cast<off_t>(bytes.size()) > now.st_size &&
        ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return {errno};
    if (const int error = writeJournal(journalFolder, path, now, bytes)) {
        written.error = error;
        written.journal = true;
        return written;
    }
    if (!overwrite(fd.get(), bytes) || !fd.close()) {
        written.error = errno;
        written.pending = true;
        return written;
    }
    removeJournal(journalFolder, path);
    return written;
}

struct Journal {
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;
    std::string_view bytes;
};

bool readJournal(std::string_view text, Journal& journal) {
    if (!text.starts_with(kJournalMagic))
        return false;
    text.remove_prefix(kJournalMagic.size());
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos)
        return false;
    std::istringstream head{std::string(text.substr(0, end))};
    unsigned long long device = 0, inode = 0, size = 0, pathSize = 0;
    std::string check;
    if (!(head >> device >> inode >> size >> check >> pathSize))
        return false;
    text.remove_prefix(end + 1);
    if (text.size() != pathSize + 1 + size || text[pathSize] != '\n')
        return false;
    journal.device = static_cast<dev_t>(device);
    journal.inode = static_cast<ino_t>(inode);
    journal.path = std::string(text.substr(0, pathSize));
    journal.bytes = text.substr(pathSize + 1);
    return check == hex(journalCheck(journal.path, journal.bytes));
}

/// Whether `name` is `stem` followed by "." and six characters of a mkstemp name.
bool isTemporaryOf(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + 6 || !name.starts_with(stem))
        return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

/// A regular file of this user last changed before `since`.
bool ownLeftover(const std::string& path, const std::timespec& since) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           before(info.st_mtim, since);
}

} // namespace

std::string reasonOf(int error) {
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
    case ENAMETOOLONG:
        return "文件名太长";
    case EFBIG:
        return "文件太大";
    case EBUSY:
        return "文件正被占用";
    case ELOOP:
        return "符号链接太多";
    case EINVAL:
        return "不是普通文件";
    default:
        return std::strerror(error);
    }
}

FileWritten writeFileWhole(const std::string& path, std::string_view bytes, const std::string& journalFolder,
                           const struct stat* expected) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return {errno};
        if (expected) {
            FileWritten written;
            written.swapped = true;
            return written;
        }
        struct stat link {};
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            bool unused = false;
            return replaceWhole(path, nullptr, bytes, unused);
        }
        // A symbolic link to a file that is not there yet: the file it names is made, then written.
        Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | kOpenFlags, 0666));
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)
            return {errno};
        if (!S_ISREG(info.st_mode) || info.st_size != 0) {
            FileWritten written;
            written.swapped = true;
            return written;
        }
        expected = &info;
    } else if (expected && !sameFile(info, *expected)) {
        FileWritten written;
        written.swapped = true;
        return written;
    }
    if (S_ISDIR(info.st_mode))
        return {EISDIR};
    if (!S_ISREG(info.st_mode))
        return {EINVAL};

    // The file's own name, behind any symbolic links, is the one replaced.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    if (info.st_nlink == 1 && ::access(folderOf(target).c_str(), W_OK) == 0) {
        bool inPlace = false;
        FileWritten written = replaceWhole(target, &info, bytes, inPlace);
        if (!inPlace)
            return written;
    }
    return writeInPlace(target, info, bytes, journalFolder);
}

int finishInterruptedWrites(const std::string& journalFolder, const std::timespec& since) {
    DIR* folder = ::opendir(journalFolder.c_str());
    if (!folder)
        return 0;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder))
        names.emplace_back(entry->d_name);
    ::closedir(folder);

    int finished = 0;
    for (const std::string& name : names) {
        const std::string path = journalFolder + "/" + name;
        if (name.starts_with('.')) {
            // A journal a kill cut short (".NAME.journal.XXXXXX"): its file was never touched.
            const std::string_view stem = std::string_view(name).substr(0, name.size() >= 6 ? name.size() - 6 : 0);
            if (stem.ends_with(std::string(kJournalSuffix) + ".") && isTemporaryOf(name, stem) &&
                ownLeftover(path, since))
                ::unlink(path.c_str());
            continue;
        }
        if (!name.ends_with(kJournalSuffix) || !ownLeftover(path, since))
            continue;
        std::string text;
        {
            Descriptor fd(::open(path.c_str(), O_RDONLY | kOpenFlags));
            if (fd.get() < 0 || !readAll(fd.get(), text))
                continue;
        }
        Journal journal;
        if (readJournal(text, journal)) {
            Descriptor fd(::open(journal.path.c_str(), O_WRONLY | O_NOFOLLOW | kOpenFlags));
            struct stat info {};
            if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
                info.st_dev == journal.device && info.st_ino == journal.inode) {
                if (!overwrite(fd.get(), journal.bytes) || !fd.close())
                    continue; // tried again at the next start
                ++finished;
            }
        }
        ::unlink(path.c_str());
    }
    syncFolder(journalFolder);
    return finished;
}

int removeLeftoverTemporaries(const std::string& path, const std::timespec& since) {
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    const std::string folderPath = folderOf(target);
    const std::string stem = temporaryTemplate(target).substr(0, temporaryTemplate(target).size() - 6);
    DIR* folder = ::opendir(folderPath.c_str());
    if (!folder)
        return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(folder))
        if (isTemporaryOf(entry->d_name, stem))
            leftovers.push_back(folderPath + "/" + entry->d_name);
    ::closedir(folder);
    int removed = 0;
    for (const std::string& leftover : leftovers)
        if (ownLeftover(leftover, since) && ::unlink(leftover.c_str()) == 0)
            ++removed;
    return removed;
}

std::timespec processStartTime() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t close = stat.rfind(')');
    struct timespec boot {};
    if (close == std::string::npos || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0)
        return now;
    // After the name: the state is field 3, the start time (clock ticks after boot) field 22.
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const unsigned long long ticks = std::strtoull(field.c_str(), nullptr, 10);
    if (ticksPerSecond <= 0 || field.empty())
        return now;
    const long double age = (boot.tv_sec + boot.tv_nsec / 1e9L) - static_cast<long double>(ticks) / ticksPerSecond;
    const long double started = (now.tv_sec + now.tv_nsec / 1e9L) - std::max(age, 0.0L);
    std::timespec result{};
    result.tv_sec = static_cast<std::time_t>(started);
    result.tv_nsec = static_cast<long>((started - static_cast<long double>(result.tv_sec)) * 1e9L);
    return result;
}

} // namespace xichen::app
