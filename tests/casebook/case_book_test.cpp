// The case book: cases kept whole (couples as entered, history), found by any part of a name, moved to the
// 回收站 and back, carried between machines as JSON Lines, brought up from every older layout, and never
// written when the file is locked, read-only, damaged or newer than the program.
#include "casebook/case_book.h"
#include "casebook/case_book_path.h"
#include "casebook/case_lines.h"
#include "casebook/sqlite_handle.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace xichen::casebook;
using xichen::calendar::Birth;
using xichen::calendar::Birthplace;
using xichen::calendar::Branch;
using xichen::calendar::CalendarKind;
using xichen::calendar::Moment;
namespace fs = std::filesystem;

// A fixed clock, so the stored stamps are predictable: a case added now is created at "2025-03-01
// 09:30:00".
constexpr Moment kNow{2025, 3, 1, 9, 30, 0};

// A folder of its own for each test, removed afterwards.
class CaseBookTest : public ::testing::Test {
protected:
    // The process id and test name keep each test's folder apart, and remove_all clears anything
    // left by an earlier run.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("xichen-casebook-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    // Owner rights are given back first because one test makes book.db read-only. The error_code
    // keeps cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(m_dir / "book.db", fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
    }
    std::string file(const std::string& name = "book.db") const { return (m_dir / name).string(); }
    // Reads the whole file as raw bytes, so tests can compare a file before and after.
    static std::string bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path m_dir;
};

// Every kind of field: a lunar birth in a leap month with a birthplace of the list, a typed longitude, a
// summer-time clock reading, one parent's animal unknown, quotes and line breaks in the texts, history
// with and without a score.
Case sampleCase() {
    Case c;
    // The true leap flag makes this birth read 农历2023-闰2-4 in the summary.
    c.couple.groom = Birth{CalendarKind::Lunar, 2023, 2, 4, true, 8, 30, 0, Birthplace{"上海", 121.47}, false};
    // With an empty place name only the longitude is shown (东经87.6°), and the final true shows as
    // 钟表时间.
    c.couple.bride = Birth{CalendarKind::Gregorian, 1988, 7, 1, false, 10, 0, 45, Birthplace{"", 87.6}, true};
    c.couple.groomName = "张明";
    c.couple.brideName = "王丽";
    c.couple.parents.father = Branch(5); // 龙
    c.contact = "138 0000 0000";
    // The notes hold a line break, double quotes, a backslash and a percent sign. These exercise
    // the JSON escaping and the search's handling of the LIKE wildcard.
    c.notes = "想在秋天办\n\"中式\" 婚礼，\\预算 20%";
    c.status = CaseStatus::Consulting;
    return c;
}

TEST_F(CaseBookTest, ACaseComesBackWhole) {
    CaseBook book(file());
    Case c = sampleCase();
    const std::int64_t id = book.add(c, kNow);
    const HistoryEntry analysis{HistoryKind::Analysis, "2025-03-01 09:31:00", "2025-10-12", "吉 30、凶 3、平 6", 87};
    const HistoryEntry scan{HistoryKind::Scan, "2025-03-01 09:40:00", "2025-09..2025-12", "列出 12 天", std::nullopt};
    book.addHistory(id, analysis, kNow);
    book.addHistory(id, scan, kNow);
    // Choosing a day adds a third history entry. It also sets the status to DateChosen, sets
    // chosenDay to the entry's subject, and moves updated to the moment given here.
    book.chooseDay(id, {HistoryKind::ChosenDay, "2025-03-02 10:00:00", "2025-10-12", "吉", 87},
                   Moment{2025, 3, 2, 10, 0, 0});

    const std::optional<Case> found = book.find(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->couple, c.couple);
    EXPECT_EQ(found->notes, c.notes);
    EXPECT_EQ(found->contact, c.contact);
    EXPECT_EQ(found->status, CaseStatus::DateChosen);
    EXPECT_EQ(found->chosenDay, "2025-10-12");
    EXPECT_EQ(found->created, "2025-03-01 09:30:00");
    EXPECT_EQ(found->updated, "2025-03-02 10:00:00");
    ASSERT_EQ(found->history.size(), 3u);
    EXPECT_EQ(found->history[0], analysis);
    EXPECT_EQ(found->history[1], scan);
    EXPECT_EQ(found->history[2].kind, HistoryKind::ChosenDay);
    // Ids are not reused within a test here, so the next number finds nothing.
    EXPECT_FALSE(book.find(id + 1));

    Case changed = *found;
    changed.couple.parents.father.reset();
    changed.status = CaseStatus::Married;
    // Saving replaces the couple and status but keeps the created stamp and the history already
    // stored.
    book.save(changed, Moment{2025, 12, 1, 8, 0, 0});
    EXPECT_EQ(book.find(id)->couple.parents, xichen::calendar::ParentAnimals{});
    EXPECT_EQ(book.find(id)->status, CaseStatus::Married);
    EXPECT_EQ(book.find(id)->created, "2025-03-01 09:30:00");
    EXPECT_EQ(book.find(id)->history.size(), 3u);
}

TEST_F(CaseBookTest, SearchFindsAnyPartOfTheTexts) {
    CaseBook book(file());
    Case a = sampleCase();
    const std::int64_t wang = book.add(a, kNow);
    Case b = sampleCase();
    b.couple.groomName = "李强";
    b.couple.brideName = "赵敏";
    b.couple.groom = Birth{CalendarKind::Gregorian, 1989, 1, 5, false, 6, 0, 0, std::nullopt, false};
    b.couple.bride = Birth{CalendarKind::Gregorian, 1990, 7, 21, false, 14, 5, 0, std::nullopt, false};
    b.notes = "100_000 元";
    b.contact = "";
    // zhao is added a day later and then changed again on 3 March, which puts it first in the
    // default order.
    const std::int64_t zhao = book.add(b, Moment{2025, 3, 2, 0, 0, 0});
    book.chooseDay(zhao, {HistoryKind::ChosenDay, "2025-03-03 00:00:00", "2026-05-01", "吉", 90},
                   Moment{2025, 3, 3, 0, 0, 0});

    const struct {
        std::string search;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {"", {zhao, wang}},         // last changed first
        {"丽", {wang}},             // one character of a name
        {"1990-07-21", {zhao}},     // a birth date
        {"农历2023-闰2-4", {wang}}, // a lunar birth as written
        {"已定日", {zhao}},         // the status
        {"2026-05", {zhao}},        // the chosen day
        {"中式", {wang}},           // the notes
        {"0000", {wang}},           // the contact
        {"%", {wang}},              // a wildcard of LIKE is a plain character
        {"1_0", {}},                // so is _
        {"不存在", {}},
    };
    // For "1_0", a wildcard _ would match the "100" in "100_000 元". The empty result shows the
    // underscore is matched literally, and "%" matches only wang's "20%".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        std::vector<std::int64_t> ids;
        for (const CaseSummary& s : book.list(c.search))
            ids.push_back(s.id);
        EXPECT_EQ(ids, c.ids);
    }
    const std::vector<CaseSummary> all = book.list();
    // all[1] is wang, the older case, whose births are shown as the summary text.
    EXPECT_EQ(all[1].brideBirth, "1988-07-01 10:00 东经87.6° 钟表时间");
    EXPECT_EQ(all[1].groomBirth, "农历2023-闰2-4 08:30 上海");
}

TEST_F(CaseBookTest, TheRecycleBinKeepsACaseThirtyDays) {
    CaseBook book(file());
    const std::int64_t id = book.add(sampleCase(), kNow);
    book.addHistory(id, {HistoryKind::Analysis, "2025-03-01 09:31:00", "2025-10-12", "吉", 87}, kNow);
    // Removing stamps deleted with the moment given and hides the case from the default list.
    // list({}, true) still shows it, and a second removal throws.
    book.remove(id, kNow);
    EXPECT_TRUE(book.list().empty());
    ASSERT_EQ(book.list({}, true).size(), 1u);
    EXPECT_EQ(book.find(id)->deleted, "2025-03-01 09:30:00");
    EXPECT_THROW(book.remove(id, kNow), CaseBookError);

    book.restore(id, kNow);
    EXPECT_EQ(book.list().size(), 1u);
    book.remove(id, kNow);
    EXPECT_EQ(book.purge(Moment{2025, 3, 31, 9, 29, 59}), 0); // 29 days, 23:59:59 later
    // The case was removed at 09:30:00 on 1 March. 09:30:01 on 31 March is thirty days and one
    // second later, so it is purged.
    EXPECT_EQ(book.purge(Moment{2025, 3, 31, 9, 30, 1}), 1);
    EXPECT_FALSE(book.find(id));
    // A raw read-only connection confirms that purging also deleted the case's history rows.
    Connection db(file(), SQLITE_OPEN_READONLY);
    EXPECT_EQ(db.integer("SELECT count(*) FROM history"), 0); // the history went with the case
}

TEST_F(CaseBookTest, AnExportImportsBackByteForByte) {
    std::string exported;
    {
        CaseBook book(file());
        const std::int64_t first = book.add(sampleCase(), kNow);
        Case plain;
        plain.couple.groom = Birth{CalendarKind::Gregorian, 1988, 3, 12, false, 8, 30, 0, std::nullopt, false};
        plain.couple.bride = Birth{CalendarKind::Lunar, 1990, 6, 30, false, 23, 59, 0, std::nullopt, false};
        plain.couple.parents.mother = Branch(6);
        const std::int64_t second = book.add(plain, kNow);
        const std::int64_t third = book.add(plain, kNow);
        book.addHistory(first, {HistoryKind::Comparison, "2025-03-01 09:31:00", "2025-10-01、2025-10-04", "", 0}, kNow);
        book.chooseDay(second, {HistoryKind::ChosenDay, "2025-03-01 09:32:00", "2025-10-04", "吉", std::nullopt}, kNow);
        book.remove(third, kNow);
        const std::int64_t fourth = book.add(plain, kNow);
        book.remove(fourth, kNow);
        // Cases 3 and 4 are removed and then purged. The case added next gets number 5 rather than
        // reusing a freed one.
        book.purge(Moment{2026, 1, 1, 0, 0, 0}); // numbers with a gap: 1, 2 … (3 and 4 gone)
        book.add(sampleCase(), Moment{2026, 1, 1, 0, 0, 0});
        exported = book.exportLines();
    }
    // One line per remaining case: 1, 2 and 5.
    ASSERT_EQ(std::count(exported.begin(), exported.end(), '\n'), 3);
    CaseBook other(file("other.db"));
    const ImportResult imported = other.importLines(exported);
    // Into an empty book the exported numbers are kept, and exporting again gives the same bytes.
    EXPECT_EQ(imported.ids, (std::vector<std::int64_t>{1, 2, 5}));
    EXPECT_EQ(other.exportLines(), exported);

    // Into a book that already has those numbers: new numbers, the same cases.
    const ImportResult again = other.importLines(exported);
    // Numbers already taken are not overwritten; the imported cases get the next free numbers
    // instead.
    EXPECT_EQ(again.ids, (std::vector<std::int64_t>{6, 7, 8}));
    EXPECT_EQ(other.find(6)->couple, other.find(1)->couple);
    EXPECT_EQ(other.find(6)->history, other.find(1)->history);
}

TEST_F(CaseBookTest, AMalformedLineImportsNothing) {
    CaseBook source(file("source.db"));
    source.add(sampleCase(), kNow);
    const std::string good = source.exportLines();
    // The export of one case ends in a newline; dropping it leaves that single line.
    const std::string line = good.substr(0, good.size() - 1);
    // Each pattern must occur in the line, otherwise the case would test the unchanged line and
    // the expectation flags it.
    const auto replaced = [&line](const std::string& from, const std::string& to) {
        std::string s = line;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // Each line is bad in one field: a month of 13, a quoted month, day 31 in a lunar birth, a
    // leap month on a Gregorian birth, an unknown status, the animal written 龍, a renamed key, a
    // longitude of 200, an unknown history kind, and minute 60.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {line.substr(0, line.size() / 2), "不是有效的 JSON"},
        {"[1,2]", "应为一个 JSON 对象"},
        {replaced("\"month\":2", "\"month\":13"), "groom.month"},
        {replaced("\"month\":2", "\"month\":\"2\""), "groom.month\" 应为整数"},
        {replaced("\"day\":4,", "\"day\":31,"), "groom.day\" 应在 1 至 30 之间"},
        {replaced("\"leapMonth\":false", "\"leapMonth\":true"), "bride.leapMonth"},
        {replaced("\"status\":\"咨询中\"", "\"status\":\"未知\""), "status"},
        {replaced("\"father\":\"龙\"", "\"father\":\"龍\""), "father"},
        {replaced("\"groom\":{", "\"groom_\":{"), "\"groom\" 缺少"},
        {replaced("\"longitude\":121.47", "\"longitude\":200"), "groom.place.longitude"},
        {replaced("\"history\":[]", "\"history\":[{\"kind\":\"guess\",\"made\":\"\"}]"), "history[0].kind"},
        {replaced("\"minute\":30", "\"minute\":60"), "groom.minute"},
    };
    CaseBook book(file());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            book.importLines(good + "\n" + c.line + "\n" + good);
            ADD_FAILURE() << "imported";
        } catch (const CaseBookError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("第 3 行：", 0), 0u) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
        // The good first line is not kept either: a single bad line makes the whole import add
        // nothing.
        EXPECT_TRUE(book.list().empty());
    }
}

// The layouts of earlier versions as they were written, each with a case that has a history.
constexpr std::string_view kVersion1 = R"(
CREATE TABLE cases(id INTEGER PRIMARY KEY AUTOINCREMENT, status TEXT NOT NULL, groom_name TEXT NOT NULL, bride_name TEXT NOT NULL,
  groom_calendar TEXT NOT NULL, groom_year INTEGER NOT NULL, groom_month INTEGER NOT NULL, groom_day INTEGER NOT NULL,
  groom_leap INTEGER NOT NULL, groom_hour INTEGER NOT NULL, groom_minute INTEGER NOT NULL, groom_place TEXT,
  groom_longitude REAL, groom_clock_time INTEGER NOT NULL,
  bride_calendar TEXT NOT NULL, bride_year INTEGER NOT NULL, bride_month INTEGER NOT NULL, bride_day INTEGER NOT NULL,
  bride_leap INTEGER NOT NULL, bride_hour INTEGER NOT NULL, bride_minute INTEGER NOT NULL, bride_place TEXT,
  bride_longitude REAL, bride_clock_time INTEGER NOT NULL,
  father TEXT, mother TEXT, notes TEXT NOT NULL, created TEXT NOT NULL, updated TEXT NOT NULL);
CREATE TABLE history(id INTEGER PRIMARY KEY, case_id INTEGER NOT NULL REFERENCES cases(id) ON DELETE CASCADE,
  kind TEXT NOT NULL, made TEXT NOT NULL, subject TEXT NOT NULL, verdict TEXT NOT NULL, score INTEGER);
CREATE INDEX history_case ON history(case_id);
INSERT INTO cases VALUES(7, '已定日', '张明', '王丽', 'lunar', 2023, 2, 4, 1, 8, 30, '上海', 121.47, 0,
  'gregorian', 1990, 7, 21, 0, 14, 5, NULL, NULL, 1, '龙', NULL, '秋天', '2024-01-01 00:00:00', '2024-02-01 00:00:00');
INSERT INTO history VALUES(1, 7, 'analysis', '2024-01-02 00:00:00', '2024-10-12', '吉', 80);
INSERT INTO history VALUES(2, 7, 'chosen', '2024-01-03 00:00:00', '2024-10-12', '吉', 80);
INSERT INTO history VALUES(3, 7, 'chosen', '2024-01-04 00:00:00', '2024-10-13', '吉', 82);
PRAGMA application_id = 1480802900;
PRAGMA user_version = 1;
)";
// Applied after the version-2 steps. It adds the chosen day and a search text made of the names
// and the day, one per line.
constexpr std::string_view kVersion3Steps = R"(
ALTER TABLE cases ADD COLUMN chosen_day TEXT NOT NULL DEFAULT '';
ALTER TABLE cases ADD COLUMN search TEXT NOT NULL DEFAULT '';
UPDATE cases SET chosen_day = '2024-10-13', search = '张明
王丽
2024-10-13
';
PRAGMA user_version = 3;
)";
// Adds the contact and the deleted stamp, with an index on deleted.
constexpr std::string_view kVersion2Steps = R"(
ALTER TABLE cases ADD COLUMN contact TEXT NOT NULL DEFAULT '';
ALTER TABLE cases ADD COLUMN deleted TEXT;
CREATE INDEX cases_deleted ON cases(deleted);
UPDATE cases SET contact = '微信 wl1990';
PRAGMA user_version = 2;
)";

TEST_F(CaseBookTest, EveryEarlierLayoutIsBroughtUpToDate) {
    const struct {
        std::string name;
        std::string sql;
        std::string contact;
    } versions[] = {
        {"1", std::string(kVersion1), ""},
        {"2", std::string(kVersion1) + std::string(kVersion2Steps), "微信 wl1990"},
        {"3", std::string(kVersion1) + std::string(kVersion2Steps) + std::string(kVersion3Steps), "微信 wl1990"},
    };
    for (const auto& v : versions) {
        SCOPED_TRACE("from version " + v.name);
        const std::string path = file("v" + v.name + ".db");
        // The old layout is written straight through SQLite, bypassing CaseBook.
        Connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).execute(v.sql);
        // A program that only reads brings a writable file up to date too.
        EXPECT_EQ(CaseBook(path, {.write = false}).list().size(), 1u);
        {
            CaseBook book(path);
            const std::optional<Case> c = book.find(7);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->couple.groom,
                      (Birth{CalendarKind::Lunar, 2023, 2, 4, true, 8, 30, 0, Birthplace{"上海", 121.47}}));
            EXPECT_EQ(c->couple.bride.clockTime, true);
            EXPECT_EQ(c->couple.parents.father, Branch(5));
            EXPECT_EQ(c->contact, v.contact);
            // A version-1 file has no chosen_day column, so the day is taken from the later of its
            // two chosen history rows.
            EXPECT_EQ(c->chosenDay, "2024-10-13"); // the last 定日 of the history
            EXPECT_EQ(c->history.size(), 3u);
            ASSERT_EQ(book.list("丽").size(), 1u); // the search text was made for the old rows
            EXPECT_EQ(book.list("2024-10-13").size(), 1u);
            book.remove(7, kNow); // and the new layout is written
            EXPECT_EQ(book.list({}, true).size(), 1u);
        }
        Connection db(path, SQLITE_OPEN_READONLY);
        EXPECT_EQ(db.integer("PRAGMA user_version"), CaseBook::kSchemaVersion);
        // After the upgrade the file must be at the current schema version and pass SQLite's own
        // integrity check.
        Statement check(db, "PRAGMA integrity_check");
        ASSERT_TRUE(check.step());
        EXPECT_EQ(check.text(0), "ok");
    }
}

TEST_F(CaseBookTest, AFileThatMustNotBeWrittenIsLeftAsItIs) {
    {
        CaseBook book(file());
        book.add(sampleCase(), kNow);
    }
    const std::string path = file();
    const struct {
        std::string name;
        std::function<void()> spoil;
        std::string message; // of opening the book, or of adding a case when it opens
        bool readable;       // the list can still be read
    } cases[] = {
        {"newer",
         [&] {
             Connection(path, SQLITE_OPEN_READWRITE)
                 .execute("PRAGMA user_version = " + std::to_string(CaseBook::kSchemaVersion + 1));
         },
         "由较新版本的喜辰通写成（格式 " + std::to_string(CaseBook::kSchemaVersion + 1), false},
        {"read-only", [&] { fs::permissions(path, fs::perms::owner_read | fs::perms::group_read); }, "是只读文件",
         true},
        {"not a database", [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(8192, 'x'); },
         "已损坏或不是数据库文件", false},
        {"damaged",
         [&] {
             std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(4096); // the header of the second page
             f << std::string(16, '\xff');
         },
         "已损坏", false},
        {"another program's",
         [&] {
             fs::remove(path);
             Connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).execute("CREATE TABLE t(x)");
         },
         "不是喜辰通的案例簿", false},
    };
    const std::string original = bytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same good bytes with owner write rights. The -wal and -shm
        // files are removed so nothing from the previous case carries over.
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        c.spoil();
        const std::string spoiled = bytes(path);
        std::string message;
        try {
            CaseBook book(path);
            // Only the read-only file opens and lists its one case. For the others the expected
            // message comes from opening or listing, and the expectation checks it either way.
            EXPECT_EQ(book.list().size(), c.readable ? 1u : 0u);
            book.add(sampleCase(), kNow);
            ADD_FAILURE() << "written";
        } catch (const CaseBookError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        // Whatever failed, the file is byte-for-byte what the spoiling left, and no write-ahead
        // content was added.
        EXPECT_TRUE(bytes(path) == spoiled);
        EXPECT_TRUE(!fs::exists(path + "-wal") || fs::file_size(path + "-wal") == 0);
    }
}

TEST_F(CaseBookTest, ALockedFileIsNotWritten) {
    {
        CaseBook book(file());
        book.add(sampleCase(), kNow);
    }
    // BEGIN IMMEDIATE plus an uncommitted update makes this connection hold the write lock.
    Connection other(file(), SQLITE_OPEN_READWRITE);
    other.execute("BEGIN IMMEDIATE");
    other.execute("UPDATE cases SET notes = 'other'");
    // A 50 ms busy timeout makes the blocked add fail quickly with the locked message instead of
    // waiting.
    CaseBook book(file(), {.write = true, .busyTimeoutMs = 50});
    EXPECT_EQ(book.list().size(), 1u); // readers go on
    try {
        book.add(sampleCase(), kNow);
        ADD_FAILURE() << "written";
    } catch (const CaseBookError& e) {
        EXPECT_NE(std::string(e.what()).find("正被另一个程序使用（已锁定）"), std::string::npos) << e.what();
    }
    other.execute("COMMIT");
    // Once the other program commits, the same book can list and add again.
    EXPECT_EQ(book.list().size(), 1u);
    book.add(sampleCase(), kNow);
    EXPECT_EQ(book.list().size(), 2u);
}

TEST_F(CaseBookTest, ABackupIsAWholeCopyAndNeverReplacesAFile) {
    CaseBook book(file());
    const std::int64_t id = book.add(sampleCase(), kNow);
    book.addHistory(id, {HistoryKind::Analysis, "2025-03-01 09:31:00", "2025-10-12", "吉", 87}, kNow);
    book.backup(file("copy.db"));
    EXPECT_EQ(CaseBook(file("copy.db")).exportLines(), book.exportLines());
    std::ofstream(file("taken.db")) << "mine";
    // An existing file is never overwritten, and its content stays "mine".
    EXPECT_THROW(book.backup(file("taken.db")), CaseBookError);
    EXPECT_EQ(bytes(file("taken.db")), "mine");
    EXPECT_THROW(book.backup(file("no/such/folder.db")), CaseBookError);
    // A failed or finished backup leaves no temporary ".part" file in the folder.
    for (const auto& entry : fs::directory_iterator(m_dir))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos);
}

TEST_F(CaseBookTest, ReadingAMissingBookCreatesNothing) {
    // Opened only for reading, a missing book lists as empty and refuses to add, and no file is
    // created.
    CaseBook book(file("missing.db"), {.write = false});
    EXPECT_TRUE(book.list().empty());
    EXPECT_THROW(book.add(sampleCase(), kNow), CaseBookError);
    EXPECT_FALSE(fs::exists(file("missing.db")));
}

TEST(CaseBookPath, TheDataFolderOrAnOlderBookBesideTheProgram) {
    const fs::path dir = fs::temp_directory_path() / ("xichen-casebook-path-" + std::to_string(::getpid()));
    fs::create_directories(dir / "bin");
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    // With no cases.db beside the program, the book goes in XDG_DATA_HOME under xichentong.
    EXPECT_EQ(defaultCaseBookPath((dir / "bin").string()), (dir / "data/xichentong/cases.db").string());
    // An empty cases.db beside the program is enough for that file to be chosen instead.
    std::ofstream(dir / "bin/cases.db") << "";
    EXPECT_EQ(defaultCaseBookPath((dir / "bin").string()), (dir / "bin/cases.db").string());
    ::setenv("XDG_DATA_HOME", "relative", 1);
    ::setenv("HOME", dir.c_str(), 1);
    // A relative XDG_DATA_HOME is not used; the path falls back to HOME/.local/share.
    EXPECT_EQ(defaultCaseBookPath(""), (dir / ".local/share/xichentong/cases.db").string());
    fs::remove_all(dir);
}

} // namespace
