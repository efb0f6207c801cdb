// The case book under SIGKILL: the tool adds cases one after another and is killed at random moments;
// afterwards the file passes SQLite's integrity check and every case whose number the tool printed is
// there, whole.
#include "casebook/case_book.h"
#include "casebook/sqlite_handle.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace xichen::casebook;

struct ToolRun {
    std::string out; // what the tool printed before it ended or was killed
    bool killed = false;
};

// Runs the tool with `args`, killing it after `delay` unless it ended before.
ToolRun runKilledAfter(const std::vector<std::string>& args, std::chrono::microseconds delay) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        static const std::string tool = XICHEN_TOOL;
        argv.push_back(const_cast<char*>(tool.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(tool.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ToolRun run;
    const auto deadline = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            run.killed = WIFSIGNALED(status);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        run.out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    return run;
}

TEST(CasesUnderSigkill, EveryAcknowledgedCaseSurvivesWhole) {
    const fs::path dir = fs::temp_directory_path() / ("xichen-cases-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string book = (dir / "cases.db").string();

    // How long one write takes on this machine, so that the kills fall before, inside and after it.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_FALSE(runKilledAfter({"cases", "add", "--book", book, "--groom", "1988-03-12 08:30", "--bride",
                                 "1990-07-21 14:05", "--note", "写入 0"},
                                std::chrono::seconds(60))
                     .killed);
    const auto oneWrite =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    std::mt19937 random(20251012);
    std::uniform_int_distribution<long long> delay(0, oneWrite.count() * 3 / 2);
    std::map<std::int64_t, int> acknowledged; // case number → the write that made it
    int killed = 0;
    for (int i = 1; i <= 500; ++i) {
        const ToolRun run = runKilledAfter({"cases", "add", "--book", book, "--groom", "1988-03-12 08:30", "--bride",
                                            "1990-07-21 14:05", "--groom-name", "张" + std::to_string(i), "--note",
                                            "写入 " + std::to_string(i), "--status", "已定日"},
                                           std::chrono::microseconds(delay(random)));
        killed += run.killed ? 1 : 0;
        if (!run.out.empty() && run.out.back() == '\n')
            acknowledged[std::stoll(run.out)] = i;
    }
    EXPECT_GT(killed, 0);
    EXPECT_GT(acknowledged.size(), 0u);

    {
        Connection db(book, SQLITE_OPEN_READONLY);
        Statement check(db, "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok");
    }
    CaseBook cases(book);
    for (const auto& [id, write] : acknowledged) {
        SCOPED_TRACE(id);
        const std::optional<Case> c = cases.find(id);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->notes, "写入 " + std::to_string(write));
        EXPECT_EQ(c->couple.groomName, "张" + std::to_string(write));
        EXPECT_EQ(c->status, CaseStatus::DateChosen);
        EXPECT_EQ(c->couple.bride.day, 21);
    }
    RecordProperty("killed", killed);
    RecordProperty("acknowledged", static_cast<int>(acknowledged.size()));
    std::printf("%d of 500 writes killed, %zu acknowledged; one write takes %lld µs\n", killed, acknowledged.size(),
                static_cast<long long>(oneWrite.count()));
    fs::remove_all(dir);
}

} // namespace
