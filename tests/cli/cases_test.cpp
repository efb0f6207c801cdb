// The case book from the command line: adding, listing, showing, removing and carrying cases, and
// --case N standing for the couple's options on every subcommand that takes them.
#include "cli_run.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using xichen::cli::testing::run;
namespace fs = std::filesystem;

namespace {

// Gives each test its own temporary directory, named by process id and test name. SetUp clears
// leftovers from an earlier run before creating it, and TearDown deletes it, book files included.
class CasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("xichen-cases-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string file(const std::string& name = "book.db") const { return (m_dir / name).string(); }
    // Runs `xichen cases ACTION …` on the test's book.
    xichen::cli::testing::RunResult cases(std::vector<std::string> args, const std::string& input = "",
                                          const std::string& book = "book.db") {
        // "cases" goes in front and --book goes after the action's own arguments. `book` names a
        // file inside the test's directory, not a full path.
        args.insert(args.begin(), "cases");
        args.insert(args.end(), {"--book", file(book)});
        return run(args, input);
    }
    fs::path m_dir;
};

// Each couple is added to a fresh book, then every command run with --case N --book must match, on
// stdout, stderr and exit code, the same command with the couple's options typed out. The couples
// cover lunar leap-month births, names, parents' animals, --clock-time, places and longitudes.
TEST_F(CasesTest, ACaseStandsForTheOptionsTypedOut) {
    const struct {
        std::vector<std::string> couple; // the options of `cases add`, and of the commands below
    } couples[] = {
        {{"--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05"}},
        {{"--groom", "2023-闰2-4 08:30", "--groom-lunar", "--bride", "1990-1-1 23:10", "--bride-lunar", "--groom-name",
          "张明", "--bride-name", "王丽", "--father", "虎", "--mother", "鸡"}},
        {{"--groom", "1988-07-01 10:00", "--bride", "1989-05-01 06:40", "--clock-time", "--groom-place", "乌鲁木齐",
          "--bride-longitude", "87.6", "--groom-name", "李强"}},
    };
    // The book starts empty, so the cases are numbered 1, 2 and 3 in the order they are added.
    int id = 0;
    for (const auto& c : couples) {
        std::vector<std::string> add = {"add", "--now", "2025-03-01 09:00"};
        add.insert(add.end(), c.couple.begin(), c.couple.end());
        const auto added = cases(add);
        ASSERT_EQ(added.code, 0) << added.err;
        ++id;
        EXPECT_EQ(added.out, std::to_string(id) + "\n");
        // The couple's options renamed for a subcommand that calls the two people otherwise.
        const auto renamed = [&c](const std::vector<std::pair<std::string, std::string>>& names, bool keep) {
            std::vector<std::string> out;
            for (std::size_t i = 0; i < c.couple.size(); ++i) {
                std::string w = c.couple[i];
                const bool value = i > 0 && c.couple[i - 1].rfind("--", 0) == 0 && w.rfind("--", 0) != 0;
                if (!value && (w == "--father" || w == "--mother") && !keep) {
                    ++i;
                    continue;
                }
                if (!value)
                    for (const auto& [from, to] : names)
                        if (w.rfind(from, 0) == 0)
                            w = to + w.substr(from.size());
                out.push_back(w);
            }
            return out;
        };
        // refused marks a command the case must not feed. Such a command must exit 2 with an error
        // starting "案例 N ".
        const struct {
            std::vector<std::string> command;
            std::vector<std::string> typed;
            bool refused;
        } commands[] = {
            {{"analyze", "--date", "2025-10-12"}, c.couple, false},
            {{"analyze", "--date", "2025-10-12", "--quick", "--json"}, c.couple, false},
            {{"scan", "--span", "2025-09..2025-10", "--csv"}, c.couple, false},
            {{"compare", "2025-10-01", "2025-10-04"}, c.couple, false},
            {{"match", "--now", "2025-01-01 12:00", "--json"},
             renamed({{"--groom", "--man"}, {"--bride", "--woman"}}, false),
             false},
        };
        for (const auto& command : commands) {
            SCOPED_TRACE(std::to_string(id) + " " + command.command[0]);
            std::vector<std::string> fromBook = command.command;
            fromBook.insert(fromBook.end(), {"--case", std::to_string(id), "--book", file()});
            const auto r = run(fromBook);
            if (command.refused) {
                EXPECT_EQ(r.code, 2);
                EXPECT_EQ(r.err.rfind("xichen: error: 案例 " + std::to_string(id) + " ", 0), 0u) << r.err;
                continue;
            }
            std::vector<std::string> typed = command.command;
            typed.insert(typed.end(), command.typed.begin(), command.typed.end());
            const auto expected = run(typed);
            ASSERT_EQ(expected.code, 0) << expected.err;
            EXPECT_EQ(r.code, 0) << r.err;
            // Equal stderr means reading the couple from the book adds no message of its own.
            EXPECT_EQ(r.out, expected.out);
            EXPECT_EQ(r.err, expected.err);
        }
    }
    // chart: the groom, or the bride with --bride.
    const auto groom = run({"chart", "--case", "3", "--book", file(), "--now", "2025-01-01 12:00"});
    const auto groomTyped = run({"chart", "--birth", "1988-07-01 10:00", "--sex", "男", "--place", "乌鲁木齐",
                                 "--clock-time", "--now", "2025-01-01 12:00"});
    ASSERT_EQ(groomTyped.code, 0) << groomTyped.err;
    EXPECT_EQ(groom.out, groomTyped.out);
    const auto bride = run({"chart", "--bride", "--case=3", "--book=" + file(), "--now", "2025-01-01 12:00", "--json"});
    const auto brideTyped = run({"chart", "--birth", "1989-05-01 06:40", "--sex", "女", "--longitude", "87.6",
                                 "--clock-time", "--now", "2025-01-01 12:00", "--json"});
    ASSERT_EQ(brideTyped.code, 0) << brideTyped.err;
    EXPECT_EQ(bride.out, brideTyped.out);
    // A lunar birth with a leap month: chart reads it with --lunar.
    const auto lunar = run({"chart", "--case", "2", "--book", file(), "--now", "2025-01-01 12:00", "--json"});
    const auto lunarTyped =
        run({"chart", "--birth", "2023-闰2-4 08:30", "--lunar", "--sex", "男", "--now", "2025-01-01 12:00", "--json"});
    ASSERT_EQ(lunarTyped.code, 0) << lunarTyped.err;
    EXPECT_EQ(lunar.code, 0) << lunar.err;
    EXPECT_EQ(lunar.out, lunarTyped.out);
}

TEST_F(CasesTest, AddListShowRemoveRestore) {
    ASSERT_EQ(cases({"add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--groom-name", "张明",
                     "--bride-name", "王丽", "--note", "秋天 中式", "--status", "已定日", "--now", "2025-03-01 09:00"})
                  .out,
              "1\n");
    ASSERT_EQ(cases({"add", "--groom", "1985-01-01 00:00", "--bride", "1986-02-02 02:02", "--bride-name", "赵敏",
                     "--now", "2025-03-02 09:00", "--json"})
                  .out,
              "{\"id\":2}\n");
    // Case 2, modified 2025-03-02, is listed before case 1 from 2025-03-01. A case added without
    // --status shows 咨询中, missing names and chosen days show "-", and a case with no notes has no
    // notes column.
    EXPECT_EQ(cases({"list"}).out,
              "编号  新郎  新娘  新郎出生          新娘出生          状态    定日  修改时间             备注\n"
              "2     -     赵敏  1985-01-01 00:00  1986-02-02 02:02  咨询中  -     2025-03-02 09:00:00\n"
              "1     张明  王丽  1988-03-12 08:30  1990-07-21 14:05  已定日  -     2025-03-01 09:00:00  秋天 中式\n");
    EXPECT_EQ(cases({"list", "--search", "丽", "--json"}).out,
              R"({"cases":[{"id":1,"groomName":"张明","brideName":"王丽","groomBirth":"1988-03-12 08:30",)"
              R"("brideBirth":"1990-07-21 14:05","status":"已定日","chosenDay":"","updated":"2025-03-01 09:00:00",)"
              R"("notes":"秋天 中式","deleted":null}]})"
              "\n");
    EXPECT_EQ(cases({"list", "--search", "钱"}).out, "没有含“钱”的案例\n");
    const auto shown = cases({"show", "1"});
    EXPECT_NE(shown.out.find("新娘          王丽  1990-07-21 14:05\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("新郎父母属相  父 不详、母 不详\n"), std::string::npos) << shown.out;

    EXPECT_EQ(cases({"remove", "1", "--now", "2025-03-03 09:00"}).out,
              "案例 1 已移入回收站（保留 30 天，可用 restore 取回）\n");
    EXPECT_EQ(cases({"list", "--search", "丽"}).out, "没有含“丽”的案例\n");
    EXPECT_NE(cases({"list", "--deleted"}).out.find("2025-03-03 09:00:00"), std::string::npos);
    EXPECT_EQ(cases({"restore", "1", "--now", "2025-03-03 10:00"}).out, "案例 1 已从回收站取回\n");
    // Case 1 goes back into the 回收站 at 2025-03-03 09:00. The write 31 days later is beyond the 30
    // days kept, so case 1 is purged and show finds nothing.
    EXPECT_EQ(cases({"remove", "1", "--now", "2025-03-03 09:00"}).code, 0);
    // A write 30 days later empties the 回收站 of it.
    EXPECT_EQ(cases({"remove", "2", "--now", "2025-04-03 09:00"}).code, 0);
    EXPECT_EQ(cases({"show", "1"}).err, "xichen: error: 案例簿中没有案例 1\n");
}

TEST_F(CasesTest, ExportImportAndBackup) {
    cases({"add", "--groom", "2023-闰2-4 08:30", "--groom-lunar", "--groom-place", "上海", "--bride",
           "1990-07-21 14:05", "--bride-longitude", "87.6", "--mother", "猪", "--contact", "微信 wl", "--now",
           "2025-03-01 09:00"});
    cases({"add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--now", "2025-03-01 09:00"});
    // Case 2 sits in the 回收站 when exported, yet the import below counts 2 cases, so the export
    // carries removed cases too.
    cases({"remove", "2", "--now", "2025-03-01 10:00"});
    const auto exported = cases({"export"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // Exported data is never converted: 上海, 猪 and the notes leave as they were kept.
    EXPECT_EQ(cases({"export", "--traditional"}).out, exported.out);
    std::ofstream(file("cases.jsonl"), std::ios::binary) << exported.out;
    // Imported into an empty book the cases get numbers 1 and 2. The new book's export equals the
    // old one exactly. Importing the same lines again gives new numbers 3 and 4 rather than
    // replacing 1 and 2.
    EXPECT_EQ(cases({"import", file("cases.jsonl"), "--now", "2025-03-02 00:00"}, "", "other.db").out,
              "导入 2 个案例：1、2\n");
    EXPECT_EQ(cases({"export"}, "", "other.db").out, exported.out);
    EXPECT_EQ(cases({"import", "-", "--now", "2025-03-02 00:00"}, exported.out, "other.db").out,
              "导入 2 个案例：3、4\n");

    // A bad third line stops the whole import: third.db ends with no cases at all.
    const auto bad = cases({"import", "-"}, exported.out + "{\"groom\":1}\n", "third.db");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err, "xichen: error: 第 3 行：字段 \"groom\" 应为对象；未导入任何案例\n");
    EXPECT_EQ(cases({"list"}, "", "third.db").out, "案例簿中没有案例\n");

    EXPECT_EQ(cases({"backup", file("copy.db")}).code, 0);
    EXPECT_EQ(cases({"export"}, "", "copy.db").out, exported.out);
    // A second backup to the same file is refused with exit 2.
    EXPECT_EQ(cases({"backup", file("copy.db")}).code, 2);
}

// Each round creates a book with one good add, spoils it, and expects the next add to fail with
// exit 2, an empty stdout and one stderr line carrying the given message.
TEST_F(CasesTest, ABookThatMustNotBeWrittenEndsTheRunWithOneLine) {
    const std::string book = file();
    const struct {
        std::string name;
        std::function<void()> spoil;
        std::string message;
    } books[] = {
        {"newer",
         [&] {
             ::sqlite3* db = nullptr;
             ::sqlite3_open(book.c_str(), &db);
             ::sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr);
             ::sqlite3_close(db);
         },
         "由较新版本的喜辰通写成（格式 99"},
        {"read-only", [&] { fs::permissions(book, fs::perms::owner_read); }, "是只读文件，未作改动"},
        {"not a database", [&] { std::ofstream(book, std::ios::trunc) << std::string(5000, 'x'); },
         "已损坏或不是数据库文件"},
    };
    for (const auto& b : books) {
        SCOPED_TRACE(b.name);
        // The -wal and -shm files are removed as well, so nothing from the previous round's book
        // carries over.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(book + suffix);
        ASSERT_EQ(cases({"add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05"}).code, 0);
        b.spoil();
        const auto r = cases({"add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("xichen: error: ", 0), 0u);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
        // Restores read and write permission after the read-only round.
        fs::permissions(book, fs::perms::owner_read | fs::perms::owner_write);
    }
}

// The first add creates case 1 for the --case requests. An empty err means the request must
// succeed.
TEST_F(CasesTest, BadRequestsExitTwoWithOneLine) {
    cases({"add", "--groom", "2023-闰2-4 08:30", "--groom-lunar", "--bride", "1990-07-21 14:05"});
    const struct {
        std::vector<std::string> args;
        std::string err;
    } requests[] = {
        {{"cases", "list"}, ""},
        {{"cases"}, "xichen cases 需要一个动作：list、show、add、remove、restore、export、import 或 backup"},
        {{"cases", "open"}, "未知的动作 open，应为 list、show、add、remove、restore、export、import 或 backup"},
        {{"cases", "show", "x"}, "案例编号 \"x\" 无效，应为案例的编号（正整数）"},
        {{"cases", "show", "1", "2"}, "xichen cases show 需要一个案例编号"},
        {{"cases", "list", "extra"}, "无法识别的参数 extra"},
        {{"cases", "show", "9"}, "案例簿中没有案例 9"},
        {{"cases", "remove", "9"}, "案例簿中没有案例 9（或已在回收站）"},
        {{"cases", "add", "--groom", "1988-02-30 08:30", "--bride", "1990-07-21 14:05"},
         "新郎出生日期1988年2月30日不存在"},
        {{"cases", "add", "--groom", "2024-闰4-1 08:30", "--groom-lunar", "--bride", "1990-07-21 14:05"},
         "新郎出生日期农历2024年闰四月不存在：农历2024年没有闰月"},
        {{"cases", "add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--status", "结婚"},
         "--status \"结婚\" 无效，应为 咨询中、已定日、已完婚 之一"},
        {{"cases", "add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--father", "鳄"},
         "新郎父亲的属相“鳄”无效，应为 鼠牛虎兔龙蛇马羊猴鸡狗猪 之一"},
        {{"cases", "add", "--groom", "1988-03-12 08:30", "--bride", "1990-07-21 14:05", "--bride-place", "纽约"},
         "新娘出生地“纽约”不在列表中（可填直辖市、省会、香港、澳门、台北，或直接填经度）"},
        {{"analyze", "--case", "1", "--groom", "1988-03-12 08:30", "--date", "2025-10-12"},
         "--case 与 --groom 不能同时给出（案例已给出两人的出生资料）"},
        {{"analyze", "--case", "0", "--date", "2025-10-12"}, "--case \"0\" 无效，应为案例的编号（正整数）"},
        {{"analyze", "--case", "5", "--date", "2025-10-12"}, "案例簿中没有案例 5"},
        {{"lunar", "2025-10-01", "--case", "1"}, "无法识别的参数 --case"},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.args.size() > 1 ? r.args[1] : r.args[0]);
        std::vector<std::string> args = r.args;
        args.insert(args.end(), {"--book", file()});
        // lunar takes no book, so the appended --book pair is cut off again and --case is left as
        // the only unrecognised argument.
        if (r.args[0] == "lunar")
            args.resize(args.size() - 2);
        const auto result = run(args);
        if (r.err.empty()) {
            EXPECT_EQ(result.code, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.err, "xichen: error: " + r.err + "\n");
    }
}

} // namespace
