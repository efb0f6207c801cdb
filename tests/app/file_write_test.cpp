// Files written whole or not at all, provoked for real: a full file system, ACLs and extended attributes,
// a settings file mounted over another, the leftovers of killed saves, kills at the moment of writing,
// and `xichentong --export` onto such files.
#include "app/file_write.h"
#include "app/profile_file.h"
#include "app/settings_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <poll.h>
#include <random>
#include <sched.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/acl.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

/// The fsync call to come that fails with EIO (1: the next), or 0 when none does.
int g_failingSync = 0;

} // namespace

// The program's calls of fsync come here first.
extern "C" int fsync(int fd) {
    using Sync = int (*)(int);
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, "fsync"));
    if (g_failingSync > 0 && --g_failingSync == 0) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

namespace xichen::app {
namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.flush()) << path;
}

struct stat statOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

/// The names in a folder.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
    return names;
}

/// Every extended attribute of a file (its ACL among them), by name.
std::map<std::string, std::string> attributesOf(const std::string& path) {
    std::map<std::string, std::string> attributes;
    std::string list(4096, '\0');
    const ssize_t size = ::listxattr(path.c_str(), list.data(), list.size());
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size); at = list.find('\0', at) + 1) {
        const std::string name = list.c_str() + at;
        std::string value(4096, '\0');
        const ssize_t n = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        attributes[name] = value.substr(0, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    return attributes;
}

std::timespec timeNow() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return now;
}

/// A folder of the test's own, removed with all it holds.
class Folder {
public:
    Folder() {
        std::string name = (fs::temp_directory_path() / "xichen-write-XXXXXX").string();
        m_path = ::mkdtemp(name.data()) ? name : std::string();
        EXPECT_FALSE(m_path.empty());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    std::string operator/(std::string_view name) const { return m_path + "/" + std::string(name); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

/// A mount namespace of the test's own, so that what it mounts goes when it ends; needs the superuser.
bool mayMount() {
    static const bool may = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return may;
}

#define REQUIRE_MOUNTS()                                                                                               \
    do {                                                                                                               \
        if (!mayMount()) {                                                                                             \
            GTEST_SKIP() << "skipped: mounting a small file system needs the superuser (CAP_SYS_ADMIN); run as root";  \
        }                                                                                                              \
    } while (false)

/// A small tmpfs at `folder`, then filled up to the last byte.
void mountFullDisk(const std::string& folder, const std::string& size = "128k") {
    fs::create_directories(folder);
    ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()), 0) << std::strerror(errno);
}

void fillUp(const std::string& folder) {
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(512, 'f');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
    // The last bytes one by one, until the file system takes no more.
    std::FILE* rest = std::fopen((folder + "/filler2").c_str(), "wb");
    ASSERT_TRUE(rest);
    std::setvbuf(rest, nullptr, _IONBF, 0);
    while (std::fputc('f', rest) != EOF) {
    }
    std::fclose(rest);
}

/// Temporary files of writes (".NAME.XXXXXX") and journals in the folders.
std::vector<std::string> leftovers(const std::vector<std::string>& folders) {
    std::vector<std::string> found;
    for (const std::string& folder : folders)
        for (const std::string& name : namesIn(folder))
            if (name.starts_with('.') || name.ends_with(".journal"))
                found.push_back(folder + "/" + name);
    return found;
}

TEST(FullDisk, TheOldFileStaysAndNoTemporaryIsLeft) {
    REQUIRE_MOUNTS();
    const struct {
        const char* what;
        std::size_t oldSize; // 0: no file yet
        bool hardLink;       // written in place
        bool journalOnDisk;  // the journal's folder on the full file system too
        std::size_t newSize;
    } cases[] = {
        {"a new file", 0, false, false, 15000},
        {"a file replaced", 5000, false, false, 15000},
        {"a file replaced by a smaller one", 5000, false, false, 1000},
        {"a file with two names, written in place", 5000, true, false, 15000},
        {"a file written in place, its journal on the full disk", 5000, true, true, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string disk = folder / "disk";
        mountFullDisk(disk);
        const std::string path = disk + "/report.html";
        const std::string journal = c.journalOnDisk ? disk + "/journal" : folder / "journal";
        const std::string old(c.oldSize, 'o');
        if (c.oldSize > 0)
            writeFile(path, old);
        if (c.hardLink) {
            ASSERT_EQ(::link(path.c_str(), (disk + "/other.html").c_str()), 0);
        }
        if (c.journalOnDisk)
            fs::create_directories(journal);
        fillUp(disk);
        const std::set<std::string> before = namesIn(disk);

        const FileWritten written = writeFileWhole(path, std::string(c.newSize, 'n'), journal);
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.error, ENOSPC);
        EXPECT_FALSE(written.pending);
        EXPECT_EQ(written.journal, c.journalOnDisk);
        EXPECT_EQ(reasonOf(written.error), "磁盘已满");
        EXPECT_EQ(fs::exists(path), c.oldSize > 0);
        EXPECT_EQ(readFile(path), c.oldSize > 0 ? old : "");
        EXPECT_EQ(namesIn(disk), before);
        EXPECT_EQ(leftovers({journal}), std::vector<std::string>{});
        ASSERT_EQ(::umount(disk.c_str()), 0);
    }
}

TEST(FullDisk, TheSettingsSaveSaysSo) {
    REQUIRE_MOUNTS();
    Folder folder;
    const std::string disk = folder / "disk";
    mountFullDisk(disk);
    const std::string path = disk + "/jrsj.ini";
    writeFile(path, "[zh]\r\nnvm=a\r\n");
    fillUp(disk);
    const std::string problem =
        writeSettingsFile(path, folder / "journal", [](std::string_view) { return std::string(20000, 'n'); });
    EXPECT_EQ(problem, "设置文件 jrsj.ini 未能保存（磁盘已满）。");
    EXPECT_EQ(readFile(path), "[zh]\r\nnvm=a\r\n");
    EXPECT_EQ(leftovers({disk}), std::vector<std::string>{});
    ASSERT_EQ(::umount(disk.c_str()), 0);
}

// The replacing save gives the new file the old one's ACL entries and extended attributes, and no
// entries of the folder's default ACL that the old file did not have.
TEST(Replacing, CarriesTheAclAndExtendedAttributes) {
    REQUIRE_MOUNTS(); // a tmpfs of the test's own takes both, whatever the test folder's file system
    const struct {
        const char* what;
        const char* acl; // of the old file; null: none
        const char* folderDefaultAcl;
    } cases[] = {
        {"user:nobody:rw- and user.probe", "u::rw-,u:nobody:rw-,g::r--,m::rw-,o::---", nullptr},
        {"no ACL in a folder whose default ACL gives one", nullptr, "u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::---"},
        {"an ACL in a folder with another default ACL", "u::rw-,g:nogroup:r--,g::---,m::r--,o::---",
         "u::rwx,u:nobody:rwx,g::r-x,m::rwx,o::r-x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string disk = folder / "disk";
        mountFullDisk(disk, "1m");
        const std::string path = disk + "/jrsj.ini";
        writeFile(path, "old");
        ASSERT_EQ(::setxattr(path.c_str(), "user.probe", "1", 1, 0), 0) << std::strerror(errno);
        if (c.acl) {
            acl_t acl = acl_from_text(c.acl);
            ASSERT_TRUE(acl);
            ASSERT_EQ(acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0) << std::strerror(errno);
            acl_free(acl);
        }
        if (c.folderDefaultAcl) {
            acl_t acl = acl_from_text(c.folderDefaultAcl);
            ASSERT_TRUE(acl);
            ASSERT_EQ(acl_set_file(disk.c_str(), ACL_TYPE_DEFAULT, acl), 0) << std::strerror(errno);
            acl_free(acl);
        }
        const struct stat old = statOf(path);
        const std::map<std::string, std::string> attributes = attributesOf(path);
        ASSERT_EQ(attributes.count("user.probe"), 1u);
        ASSERT_EQ(attributes.count("system.posix_acl_access"), c.acl ? 1u : 0u);

        EXPECT_TRUE(writeFileWhole(path, "new", folder / "journal").ok());
        EXPECT_EQ(readFile(path), "new");
        const struct stat now = statOf(path);
        EXPECT_NE(now.st_ino, old.st_ino) << "replaced, not written in place";
        EXPECT_EQ(now.st_mode, old.st_mode);
        EXPECT_EQ(attributesOf(path), attributes);
        ASSERT_EQ(::umount(disk.c_str()), 0);
    }
}

// A sync that fails (the disk reports an error) stops the replacing save before the rename.
TEST(FailedSync, TheReplacingSaveKeepsTheOldFile) {
    Folder folder;
    const std::string path = folder / "jrsj.ini";
    writeFile(path, "old");
    g_failingSync = 1;
    const std::string problem = writeSettingsFile(path, folder / "journal", [](std::string_view) { return "new"; });
    g_failingSync = 0;
    EXPECT_EQ(problem, "设置文件 jrsj.ini 未能保存（读写出错）。");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(leftovers({folder.path()}), std::vector<std::string>{});
}

// An in-place write cut short after its journal was synced is finished at the next start, if the file
// is still the one it was; a journal of a write still running, or one that does not read back whole, is
// not played.
TEST(Journal, AnInterruptedInPlaceWriteIsFinishedAtTheNextStart) {
    enum class Then { Nothing, FileReplaced, FileRemoved, JournalDamaged, StillRunning };
    const struct {
        const char* what;
        Then then;
        const char* file; // after the next start; null: no file
        int finished;
        bool journalLeft;
    } cases[] = {
        {"torn by the failure", Then::Nothing, "new contents", 1, false},
        {"another file at its name since", Then::FileReplaced, "another", 0, false},
        {"no file at its name since", Then::FileRemoved, nullptr, 0, false},
        {"its journal damaged", Then::JournalDamaged, "torn", 0, false},
        {"a write of a program still running", Then::StillRunning, "torn", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        const std::string path = folder / "jrsj.ini";
        const std::string journal = folder / "journal";
        writeFile(path, "old contents, longer than the new");
        ASSERT_EQ(::link(path.c_str(), (folder / "other.ini").c_str()), 0);
        // The syncs of the journal and of its folder pass, the file's own fails.
        g_failingSync = 3;
        const std::string problem = writeSettingsFile(path, journal, [](std::string_view) { return "new contents"; });
        g_failingSync = 0;
        EXPECT_EQ(problem, "设置文件 jrsj.ini 未能保存（读写出错），下次启动时补写。");
        ASSERT_EQ(namesIn(journal).size(), 1u);
        const std::string journalFile = journal + "/" + *namesIn(journal).begin();
        const std::timespec started = timeNow();
        // What a kill would have left: the file neither the old one nor the new.
        {
            std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
            file.write("torn", 4);
        }
        ASSERT_EQ(::truncate(path.c_str(), 4), 0);
        switch (c.then) {
        case Then::Nothing:
        case Then::StillRunning:
            break;
        case Then::FileReplaced:
            writeFile(folder / "another", "another");
            ASSERT_EQ(::rename((folder / "another").c_str(), path.c_str()), 0);
            break;
        case Then::FileRemoved:
            fs::remove(path);
            break;
        case Then::JournalDamaged:
            ASSERT_EQ(::truncate(journalFile.c_str(), static_cast<off_t>(fs::file_size(journalFile) - 1)), 0);
            break;
        }
        std::timespec since = timeNow();
        if (c.then == Then::StillRunning)
            since = {started.tv_sec - 60, 0};
        EXPECT_EQ(finishInterruptedWrites(journal, since), c.finished);
        EXPECT_EQ(fs::exists(path), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(readFile(path), c.file);
        }
        EXPECT_EQ(fs::exists(journalFile), c.journalLeft);
    }
}

// Without its journal an in-place write does not start, and the message says why.
TEST(Journal, NoJournalNoInPlaceWrite) {
    Folder folder;
    const std::string path = folder / "jrsj.ini";
    writeFile(path, "old");
    ASSERT_EQ(::link(path.c_str(), (folder / "other.ini").c_str()), 0);
    writeFile(folder / "journal", "a file where the journal's folder should be");
    const std::string problem = writeSettingsFile(path, folder / "journal", [](std::string_view) { return "new"; });
    EXPECT_EQ(problem, "设置文件 jrsj.ini 未能保存（无法写入保存日志：所在的文件夹不存在）。");
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(leftovers({folder.path()}), std::vector<std::string>{});
}

// A settings file that is a mount point cannot be renamed over (EBUSY): it is written in place.
TEST(BindMount, TheSettingsFileIsWrittenInPlace) {
    REQUIRE_MOUNTS();
    Folder folder;
    const std::string source = folder / "elsewhere.ini";
    const std::string path = folder / "jrsj.ini";
    writeFile(source, "; kept\r\n[zh]\r\nnvm=a\r\n");
    writeFile(path, "");
    ASSERT_EQ(::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr), 0) << std::strerror(errno);
    const std::string problem = writeSettingsFile(
        path, folder / "journal", [](std::string_view bytes) { return std::string(bytes) + "nanm=b\r\n"; });
    EXPECT_EQ(problem, "");
    EXPECT_EQ(readFile(path), "; kept\r\n[zh]\r\nnvm=a\r\nnanm=b\r\n");
    EXPECT_EQ(::umount(path.c_str()), 0);
    EXPECT_EQ(readFile(source), "; kept\r\n[zh]\r\nnvm=a\r\nnanm=b\r\n");
    EXPECT_EQ(leftovers({folder.path(), folder / "journal"}), std::vector<std::string>{});
}

// At start, the program's own leftovers of killed saves go: those of the settings file's pattern,
// regular files of this user, older than the running process.
TEST(Leftovers, OnlyTheProgramsOwnOldTemporariesAreRemoved) {
    Folder folder;
    const std::string settings = folder / "jrsj.ini";
    writeFile(settings, "[zh]\r\n");
    const struct {
        const char* name;
        bool old; // last written before the process started
        bool removed;
    } cases[] = {
        {".jrsj.ini.a1B2c3", true, true},   {".jrsj.ini.Zz9yX8", true, true},
        {".jrsj.ini.a1B2c3", false, false}, // a save of another window, after this one started
        {".jrsj.ini.a1B2", true, false},    {".jrsj.ini.a1B2c3d", true, false},
        {".jrsj.ini.a1B-c3", true, false},  {".other.ini.a1B2c3", true, false},
        {"jrsj.ini.a1B2c3", true, false},   {".jrsj.ini.a1B2c3.bak", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.old ? " (old)" : " (new)"));
        const std::string path = folder / c.name;
        writeFile(path, "leftover");
        if (c.old) {
            const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        EXPECT_EQ(removeLeftoverTemporaries(settings, processStartTime()), c.removed ? 1 : 0);
        EXPECT_EQ(fs::exists(path), !c.removed);
        fs::remove(path);
    }
    // Not a folder of that name, whatever its age.
    const std::string folderNamedLikeOne = folder / ".jrsj.ini.abcdef";
    fs::create_directory(folderNamedLikeOne);
    const struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, folderNamedLikeOne.c_str(), times, 0), 0);
    EXPECT_EQ(removeLeftoverTemporaries(settings, processStartTime()), 0);
    EXPECT_TRUE(fs::exists(folderNamedLikeOne));
}

// ---------------------------------------------------------------------------------------------------
// Kills at the moment of writing: a process saves the settings file over and over, turning it from
// one large file into another and back, and is killed at a random moment while a save writes. After
// each kill, the next start's tidying runs, and the file must be the one or the other, with nothing
// left over.

std::string settingsOfSize(char letter, std::size_t lines) {
    std::string text = "; a line the window does not own\r\n[zh]\r\n";
    for (std::size_t i = 0; i < lines; ++i)
        text += "key" + std::to_string(i) + "=" + std::string(48, letter) + "\r\n";
    return text;
}

struct Spawned {
    pid_t pid = -1;
    int output = -1; // read end of its standard output
};

Spawned spawnSaveLoop(const std::vector<std::string>& args) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::vector<char*> argv;
    std::string program = XICHEN_SAVE_LOOP;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    Spawned spawned;
    if (::posix_spawn(&spawned.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        spawned.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    spawned.output = pipe[0];
    return spawned;
}

void killDuringSaves(bool inPlace, int kills) {
    Folder folder;
    const std::string settings = folder / "jrsj.ini";
    const std::string journal = folder / "journal";
    const std::string first = settingsOfSize('a', 12000); // about 700 KB
    const std::string second = settingsOfSize('b', 9000); // a different length: the end is cut too
    writeFile(folder / "first", first);
    writeFile(folder / "second", second);
    writeFile(settings, first);
    if (inPlace) {
        ASSERT_EQ(::link(settings.c_str(), (folder / "other.ini").c_str()), 0);
    }

    // How long a save writes, from its start to its end: the kills fall within that span (and a little
    // after) from the moment a save says it starts writing.
    std::chrono::nanoseconds writing{};
    for (int i = 0; i < 4; ++i) {
        std::chrono::steady_clock::time_point started;
        ASSERT_EQ(writeSettingsFile(settings, journal,
                                    [&](std::string_view bytes) {
                                        started = std::chrono::steady_clock::now();
                                        return std::string(bytes == first ? second : first);
                                    }),
                  "");
        writing += std::chrono::steady_clock::now() - started;
    }
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(writing / 4 * 5 / 4);
    std::mt19937 random(24);
    std::uniform_int_distribution<long> delay(0, std::max<long>(1, static_cast<long>(span.count())));

    // Every other kill of the in-place saves is aimed at the write over the file itself: it comes within
    // a few milliseconds after the save's journal is in place (renamed into its folder).
    const int journalPlaced = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(journalPlaced, 0);
    if (inPlace) {
        ASSERT_GE(::inotify_add_watch(journalPlaced, journal.c_str(), IN_MOVED_TO), 0);
    }
    std::uniform_int_distribution<long> shortDelay(0, 4000);
    const auto drain = [&] {
        char events[4096];
        while (::read(journalPlaced, events, sizeof events) > 0) {
        }
    };

    int runs = 0, killed = 0, aimed = 0, midWrite = 0, tornBeforeStart = 0, completed = 0;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        const Spawned child = spawnSaveLoop({settings, journal, folder / "first", folder / "second"});
        ASSERT_GT(child.pid, 0);
        ++runs;
        pollfd ready{child.output, POLLIN, 0};
        char started = 0;
        drain();
        const bool saving = ::poll(&ready, 1, 20000) == 1 && ::read(child.output, &started, 1) == 1;
        pollfd placed{journalPlaced, POLLIN, 0};
        if (saving && inPlace && i % 2 == 1 && ::poll(&placed, 1, 20000) == 1) {
            ++aimed;
            std::this_thread::sleep_for(std::chrono::microseconds(shortDelay(random)));
        } else if (saving) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.output);
        ASSERT_TRUE(saving) << "the saving process did not start a save";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving process ended by itself";
        ++killed;

        const std::vector<std::string> left = leftovers({folder.path(), journal});
        midWrite += !left.empty();
        const std::string seen = readFile(settings);
        tornBeforeStart += seen != first && seen != second;

        // The next start.
        const std::timespec now = timeNow();
        completed += finishInterruptedWrites(journal, now);
        removeLeftoverTemporaries(settings, now);
        const std::string after = readFile(settings);
        ASSERT_TRUE(after == first || after == second)
            << "torn: " << after.size() << " bytes, neither " << first.size() << " nor " << second.size();
        ASSERT_EQ(leftovers({folder.path(), journal}), std::vector<std::string>{});
        if (inPlace) {
            ASSERT_EQ(statOf(settings).st_nlink, nlink_t{2});
        }
    }
    ::close(journalPlaced);
    std::cout << (inPlace ? "in-place" : "replacing") << " saves: " << runs << " runs, " << killed << " kills ("
              << aimed << " aimed at the write over the file), " << midWrite << " left a temporary file or a journal, "
              << tornBeforeStart << " left the file torn until the next start, " << completed
              << " writes completed at the next start, 0 torn after it (each save about " << span.count() << " µs)\n";
    ::testing::Test::RecordProperty("kills", killed);
    ::testing::Test::RecordProperty("interrupted_writes", midWrite);
    // The kills must have met saves at work, or the test would prove nothing.
    EXPECT_GT(midWrite, kills / 4);
}

TEST(Kills, TheReplacingSaveLeavesTheOldFileOrTheNew) {
    killDuringSaves(false, 120);
}

TEST(Kills, TheInPlaceSaveLeavesTheOldFileOrTheNew) {
    killDuringSaves(true, 120);
}

// ---------------------------------------------------------------------------------------------------
// xichentong --export as a user runs it.

struct ProgramRun {
    int exit = -1;
    std::string errors; // its standard error
};

/// xichentong with `args` after its name.
ProgramRun windowRun(const Folder& folder, std::vector<std::string> args) {
    const std::string errors = folder / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), XICHEN_WINDOW_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    // A journal of the program goes into the test's folder.
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ProgramRun run;
    pid_t pid = -1;
    int status = 0;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
        ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exit = WEXITSTATUS(status);
    posix_spawn_file_actions_destroy(&actions);
    run.errors = readFile(errors);
    fs::remove(errors);
    return run;
}

ProgramRun exportRun(const Folder& folder, const std::string& settings, const std::string& file,
                     const std::string& page = "analysis") {
    return windowRun(folder, {"--settings", settings, "--export", file, "--page", page});
}

/// The settings of a first start (the window's defaults), with the groom's birthplace for true solar time.
std::string settingsWithBirthplace(const std::string& place) {
    return gbkFromUtf8("[zh]\r\nnanm=\r\nnvm=\r\nxlgnl=公历(阳历)\r\nxngnl=公历(阳历)\r\nfxrgnl=公历(阳历)\r\n"
                       "[bz]\r\nscbzrq=1980年6月14日23时59分59秒\r\nscbzsj=9\r\nscbzfz=30\r\nscbzxb=男\r\n"
                       "[xn]\r\nn=1980\r\ny=6\r\nr=14\r\ns=3\r\nnf=狗\r\nnm=猴\r\n"
                       "[xl]\r\nn=1990\r\ny=4\r\nr=5\r\ns=10\r\nnf=龙\r\nnm=蛇\r\n"
                       "[xz]\r\nn=2026\r\ny=12\r\nr=14\r\n[tx]\r\nn=2026\r\nys=1\r\nyz=12\r\n[xs]\r\nwz=简体\r\n"
                       "[zt]\r\nxl=" +
                       place + "\r\nxn=\r\nbz=\r\n");
}

/// One line on standard error, "xichentong: error: …".
::testing::AssertionResult oneErrorLine(const std::string& errors) {
    if (errors.starts_with("xichentong: error: ") && errors.find('\n') == errors.size() - 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not one error line: " << errors;
}

TEST(Export, OntoAFullDiskFailsAndKeepsTheOldFile) {
    REQUIRE_MOUNTS();
    const struct {
        const char* name;
        std::size_t oldSize; // 0: no file yet
    } cases[] = {{"report.html", 0}, {"report.ics", 0}, {"report.html", 5000}, {"report.ics", 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(c.oldSize) + " bytes");
        Folder folder;
        const std::string disk = folder / "disk";
        mountFullDisk(disk);
        const std::string path = disk + "/" + c.name;
        const std::string old(c.oldSize, 'o');
        if (c.oldSize > 0)
            writeFile(path, old);
        fillUp(disk);
        const std::set<std::string> before = namesIn(disk);
        const ProgramRun run = exportRun(folder, folder / "none.ini", path);
        EXPECT_EQ(run.exit, 1);
        EXPECT_TRUE(oneErrorLine(run.errors));
        EXPECT_NE(run.errors.find("磁盘已满"), std::string::npos) << run.errors;
        EXPECT_EQ(readFile(path), old);
        EXPECT_EQ(namesIn(disk), before);
        ASSERT_EQ(::umount(disk.c_str()), 0);
    }
}

// The developer's pictures of the pages go through the same writer: a full disk keeps the old pictures,
// leaves no temporary file and ends with exit 1 and the reason.
TEST(Screenshots, OntoAFullDiskFailAndKeepTheOldPictures) {
    REQUIRE_MOUNTS();
    Folder folder;
    const std::string disk = folder / "disk";
    mountFullDisk(disk, "512k");
    const std::string old(5000, 'o');
    writeFile(disk + "/analysis.png", old);
    writeFile(disk + "/page0.png", old);
    fillUp(disk);
    const std::set<std::string> before = namesIn(disk);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const ProgramRun run = windowRun(folder, {"--settings", folder / "none.ini", "--screenshots", disk});
    EXPECT_EQ(run.exit, 1);
    EXPECT_NE(run.errors.find("xichentong: error: 无法写入文件 analysis.png：磁盘已满\n"), std::string::npos)
        << run.errors;
    EXPECT_EQ(readFile(disk + "/analysis.png"), old);
    EXPECT_EQ(readFile(disk + "/page0.png"), old);
    EXPECT_EQ(namesIn(disk), before);
    ASSERT_EQ(::umount(disk.c_str()), 0);
}

TEST(Export, ANameThatIsNoUtf8OrTooLongIsRefused) {
    const struct {
        std::string name;
        int exit;
        const char* says; // null: written
    } cases[] = {
        {"\xB1\xA8\xB8\xE6.html", 2, "不是 UTF-8"}, // 报告 in GBK
        {"report\xFF.ics", 2, "不是 UTF-8"},
        {std::string(100, '\xE6') + ".html", 2, "不是 UTF-8"},
        {std::string(251, 'x') + ".html", 1, "文件名太长"},
        {[] {
             std::string name; // 100 characters, 300 bytes
             for (int i = 0; i < 50; ++i)
                 name += "报告";
             return name + ".html";
         }(),
         1, "文件名太长"},
        {std::string(250, 'x') + ".html", 0, nullptr}, // the longest name there may be
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        Folder folder;
        const std::string out = folder / "out";
        fs::create_directory(out);
        const ProgramRun run = exportRun(folder, folder / "none.ini", out + "/" + c.name);
        EXPECT_EQ(run.exit, c.exit);
        if (c.says) {
            EXPECT_TRUE(oneErrorLine(run.errors));
            EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
        }
        EXPECT_EQ(namesIn(out), c.says ? std::set<std::string>{} : std::set<std::string>{c.name});
    }
}

TEST(Export, AReplacedFileKeepsItsModeGroupAndOtherNames) {
    // Another group than the process's: the superuser may pick any, others one of their own.
    gid_t group = ::getegid();
    gid_t groups[64];
    const int count = ::getgroups(64, groups);
    if (::geteuid() == 0)
        group = group == 1 ? 2 : 1;
    for (int i = 0; i < count; ++i)
        if (groups[i] != ::getegid())
            group = groups[i];
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "two names" : "one name");
        Folder folder;
        const std::string path = folder / "report.ics";
        writeFile(path, std::string(5000, 'o'));
        ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), group), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        if (twoNames) {
            ASSERT_EQ(::link(path.c_str(), (folder / "copy.ics").c_str()), 0);
        }
        const ProgramRun run = exportRun(folder, folder / "none.ini", path);
        EXPECT_EQ(run.exit, 0) << run.errors;
        const std::string written = readFile(path);
        EXPECT_TRUE(written.starts_with("BEGIN:VCALENDAR")) << written.substr(0, 40);
        const struct stat info = statOf(path);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
        EXPECT_EQ(info.st_gid, group);
        EXPECT_EQ(info.st_nlink, nlink_t{twoNames ? 2u : 1u});
        if (twoNames) {
            EXPECT_EQ(readFile(folder / "copy.ics"), written);
        }
        EXPECT_EQ(leftovers({folder.path(), folder / "data"}), std::vector<std::string>{});
    }
}

// The program's start makes the settings file whole again: it finishes a write a kill cut short and
// removes the temporary files of killed saves.
TEST(Start, TheProgramFinishesInterruptedWritesAndRemovesLeftovers) {
    Folder folder;
    const std::string path = folder / "jrsj.ini";
    const std::string journal = folder / "data/xichentong/journal"; // where the program keeps its journals
    writeFile(path, "[zh]\r\nnvm=a\r\n; old contents, longer than the new\r\n");
    ASSERT_EQ(::link(path.c_str(), (folder / "other.ini").c_str()), 0);
    g_failingSync = 3; // the syncs of the journal and of its folder pass, the file's own fails
    const std::string problem = writeSettingsFile(path, journal, [](std::string_view) { return "[zh]\r\nnvm=b\r\n"; });
    g_failingSync = 0;
    ASSERT_NE(problem, "");
    ASSERT_EQ(::truncate(path.c_str(), 4), 0); // as a kill would have left it
    const std::string leftover = folder / ".jrsj.ini.Ab12Cd";
    writeFile(leftover, "a killed save's");
    const struct timespec aMinuteAgo[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, leftover.c_str(), aMinuteAgo, 0), 0);
    // The journal too is older than the program that finds it: a start within the same clock tick as the
    // failed save would otherwise take it for the journal of a write still going on.
    for (const auto& entry : fs::directory_iterator(journal))
        ASSERT_EQ(::utimensat(AT_FDCWD, entry.path().c_str(), aMinuteAgo, 0), 0);

    exportRun(folder, path, folder / "report.html");
    EXPECT_EQ(readFile(path), "[zh]\r\nnvm=b\r\n");
    EXPECT_EQ(readFile(folder / "other.ini"), "[zh]\r\nnvm=b\r\n");
    EXPECT_EQ(namesIn(journal), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(leftover));
}

// A birthplace of 5,000 characters is quoted in the message as any entry is: cut to 60 and "…".
TEST(Export, ALongBirthplaceIsCutInItsMessage) {
    Folder folder;
    std::string place;
    for (int i = 0; i < 5000; ++i)
        place += "某";
    writeFile(folder / "jrsj.ini", settingsWithBirthplace(place));
    const ProgramRun run = exportRun(folder, folder / "jrsj.ini", folder / "report.html");
    EXPECT_EQ(run.exit, 2);
    EXPECT_TRUE(oneErrorLine(run.errors));
    EXPECT_EQ(run.errors, "xichentong: error: 新郎出生地“" + place.substr(0, 60 * 3) +
                              "…”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）\n");
}

} // namespace
} // namespace xichen::app
