/*
 * Stores consultation cases in an SQLite file, one row per case in `cases` and one per event in
 * `history`. The constructor opens or creates the file, checks that it is this program's book,
 * upgrades older layouts and refuses newer or damaged ones. Each write method first calls
 * requireWritable, then works inside a Transaction and turns SqliteError into CaseBookError
 * through fail(). Rows are written by bindCase and read by readCase in kCaseColumns order, and
 * each save recomputes the search text that list() filters on. Deleting only marks a case; purge()
 * removes the marked ones later.
 */
#include "casebook/case_book.h"

#include "calendar/input_error.h"
#include "casebook/case_lines.h"

#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace xichen::casebook {
namespace {

// statusText and statusOfText map by array position, so a status is stored as the text at its enum
// value's index.
constexpr std::array<std::string_view, 3> kStatusTexts = {"咨询中", "已定日", "已完婚"};
// The keys are what history.kind stores, and kKindTexts are the shown names at the same positions.
// The key "chosen" is also written literally in schema step 3.
constexpr std::array<std::string_view, 4> kKindKeys = {"analysis", "scan", "comparison", "chosen"};
constexpr std::array<std::string_view, 4> kKindTexts = {"分析", "挑选", "对比", "定日"};

// "XCBT" in the file header's application id, so that another program's SQLite file is not taken for a book.
constexpr int kApplicationId = 0x58434254;

// The layouts of the file, one step per version: step i turns version i into version i + 1. A step is
// never changed once released; a new layout is a new step.
constexpr std::array<std::string_view, 4> kSchemaSteps = {
    // 1: the cases, their couples as entered and their history. A case's number is never given again.
    R"(CREATE TABLE cases(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  status TEXT NOT NULL,
  groom_name TEXT NOT NULL,
  bride_name TEXT NOT NULL,
  groom_calendar TEXT NOT NULL, groom_year INTEGER NOT NULL, groom_month INTEGER NOT NULL,
  groom_day INTEGER NOT NULL, groom_leap INTEGER NOT NULL, groom_hour INTEGER NOT NULL,
  groom_minute INTEGER NOT NULL, groom_place TEXT, groom_longitude REAL, groom_clock_time INTEGER NOT NULL,
  bride_calendar TEXT NOT NULL, bride_year INTEGER NOT NULL, bride_month INTEGER NOT NULL,
  bride_day INTEGER NOT NULL, bride_leap INTEGER NOT NULL, bride_hour INTEGER NOT NULL,
  bride_minute INTEGER NOT NULL, bride_place TEXT, bride_longitude REAL, bride_clock_time INTEGER NOT NULL,
  father TEXT,
  mother TEXT,
  notes TEXT NOT NULL,
  created TEXT NOT NULL,
  updated TEXT NOT NULL);
CREATE TABLE history(
  id INTEGER PRIMARY KEY,
  case_id INTEGER NOT NULL REFERENCES cases(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  made TEXT NOT NULL,
  subject TEXT NOT NULL,
  verdict TEXT NOT NULL,
  score INTEGER);
CREATE INDEX history_case ON history(case_id);)",
    // 2: contact details, and the 回收站 (a deleted case keeps its row and the moment it was deleted).
    R"(ALTER TABLE cases ADD COLUMN contact TEXT NOT NULL DEFAULT '';
ALTER TABLE cases ADD COLUMN deleted TEXT;
CREATE INDEX cases_deleted ON cases(deleted);)",
    // 3: the chosen day on the case itself (taken from the history's last 定日), and the search text.
    R"(ALTER TABLE cases ADD COLUMN chosen_day TEXT NOT NULL DEFAULT '';
ALTER TABLE cases ADD COLUMN search TEXT NOT NULL DEFAULT '';
UPDATE cases SET chosen_day = coalesce((SELECT subject FROM history
  WHERE history.case_id = cases.id AND kind = 'chosen' ORDER BY id DESC LIMIT 1), '');)",
    // 4: the second of a birth, where an entry gives one (earlier births are to the minute).
    R"(ALTER TABLE cases ADD COLUMN groom_second INTEGER NOT NULL DEFAULT 0;
ALTER TABLE cases ADD COLUMN bride_second INTEGER NOT NULL DEFAULT 0;)",
};
// One step per version, so an empty file reaches kSchemaVersion by running every step from index
// 0.
static_assert(kSchemaSteps.size() == CaseBook::kSchemaVersion);

// The columns of a case, in the order caseColumns() binds and readCase() reads them.
constexpr std::string_view kCaseColumns =
    "status, groom_name, bride_name, "
    "groom_calendar, groom_year, groom_month, groom_day, groom_leap, groom_hour, groom_minute, groom_place, "
    "groom_longitude, groom_clock_time, groom_second, "
    "bride_calendar, bride_year, bride_month, bride_day, bride_leap, bride_hour, bride_minute, bride_place, "
    "bride_longitude, bride_clock_time, bride_second, "
    "father, mother, notes, contact, chosen_day, created, updated, deleted, search";
// kCaseColumns names 34 columns. The id is bound separately, as parameter 35, by insert and
// saveRow.
constexpr int kCaseColumnCount = 34;
// Each birth fills these consecutive columns. The bride's begin at 4 + 11 = 15. Parameter numbers
// in bindCase equal column numbers in readCase, because the SELECTs put id at column 0 and
// parameters count from 1.
constexpr int kBirthColumnCount = 11;

std::string_view calendarKey(calendar::CalendarKind kind) {
    return kind == calendar::CalendarKind::Lunar ? "lunar" : "gregorian";
}

// Returns the next free parameter. A birth without a place stores NULL for both the name and the
// longitude.
int bindBirth(Statement& s, int at, const calendar::Birth& b) {
    s.bind(at, calendarKey(b.kind)).bind(at + 1, b.year).bind(at + 2, b.month).bind(at + 3, b.day);
    s.bind(at + 4, b.leapMonth ? 1 : 0).bind(at + 5, b.hour).bind(at + 6, b.minute);
    if (b.place)
        s.bind(at + 7, b.place->name).bind(at + 8, b.place->longitude);
    else
        s.bindNull(at + 7).bindNull(at + 8);
    s.bind(at + 9, b.clockTime ? 1 : 0).bind(at + 10, b.second);
    return at + kBirthColumnCount;
}

calendar::Birth readBirth(const Statement& s, int at) {
    calendar::Birth b;
    // Any calendar text other than "lunar" reads as Gregorian.
    b.kind = s.text(at) == "lunar" ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Gregorian;
    b.year = static_cast<int>(s.integer(at + 1));
    b.month = static_cast<int>(s.integer(at + 2));
    b.day = static_cast<int>(s.integer(at + 3));
    b.leapMonth = s.integer(at + 4) != 0;
    b.hour = static_cast<int>(s.integer(at + 5));
    b.minute = static_cast<int>(s.integer(at + 6));
    // Whether there is a place is decided by the longitude column alone; the name is read with it.
    if (!s.isNull(at + 8))
        b.place = calendar::Birthplace{s.text(at + 7), s.real(at + 8)};
    b.clockTime = s.integer(at + 9) != 0;
    b.second = static_cast<int>(s.integer(at + 10));
    return b;
}

// A parent's branch is stored as its animal character, and a missing parent is stored as NULL.
std::optional<std::string> animalText(const std::optional<calendar::Branch>& b) {
    if (!b)
        return std::nullopt;
    return std::string(b->animal());
}

std::optional<calendar::Branch> animalOf(const Statement& s, int column) {
    if (s.isNull(column))
        return std::nullopt;
    const std::string text = s.text(column);
    const std::size_t at = calendar::kAnimalText.find(text);
    // The text must be exactly one animal found on a character boundary. For example, "虎" is found
    // at byte 6, which gives branch 6 / 3 + 1 = 3.
    if (text.size() != 3 || at == std::string_view::npos || at % 3 != 0)
        return std::nullopt;
    return calendar::Branch(static_cast<int>(at / 3) + 1);
}

// What the search looks through, one field a line.
std::string searchText(const Case& c) {
    std::string text;
    for (const std::string& field :
         {c.couple.groomName, c.couple.brideName, birthText(c.couple.groom), birthText(c.couple.bride),
          std::string(statusText(c.status)), c.contact, c.notes, c.chosenDay}) {
        text += field;
        text += '\n';
    }
    return text;
}

void bindCase(Statement& s, const Case& c) {
    s.bind(1, statusText(c.status)).bind(2, c.couple.groomName).bind(3, c.couple.brideName);
    int at = bindBirth(s, 4, c.couple.groom);
    at = bindBirth(s, at, c.couple.bride);
    // Parameter 26 onward: the parents, notes, contact, chosen day, the three timestamps and the
    // search text, ending at 34.
    s.bind(at, animalText(c.couple.parents.father)).bind(at + 1, animalText(c.couple.parents.mother));
    s.bind(at + 2, c.notes).bind(at + 3, c.contact).bind(at + 4, c.chosenDay);
    s.bind(at + 5, c.created).bind(at + 6, c.updated).bind(at + 7, c.deleted).bind(at + 8, searchText(c));
}

// A case's columns from `s`, the id first and then kCaseColumns.
Case readCase(const Statement& s) {
    Case c;
    c.id = s.integer(0);
    // An unknown status text reads as Consulting instead of failing the read.
    c.status = statusOfText(s.text(1)).value_or(CaseStatus::Consulting);
    c.couple.groomName = s.text(2);
    c.couple.brideName = s.text(3);
    c.couple.groom = readBirth(s, 4);
    c.couple.bride = readBirth(s, 4 + kBirthColumnCount);
    int at = 4 + 2 * kBirthColumnCount;
    c.couple.parents.father = animalOf(s, at);
    c.couple.parents.mother = animalOf(s, at + 1);
    c.notes = s.text(at + 2);
    c.contact = s.text(at + 3);
    c.chosenDay = s.text(at + 4);
    c.created = s.text(at + 5);
    c.updated = s.text(at + 6);
    // NULL in deleted means the case is not in the recycle bin, so c.deleted stays empty.
    if (!s.isNull(at + 7))
        c.deleted = s.text(at + 7);
    return c;
}

std::string likePattern(std::string_view search) {
    std::string pattern = "%";
    for (char ch : search) {
        if (ch == '%' || ch == '_' || ch == '\\')
            pattern += '\\';
        pattern += ch;
    }
    return pattern + "%";
}

std::string cutoff(const calendar::Moment& now, int days) {
    // Subtracts days × 86400 local seconds from now. purge deletes recycled rows whose deleted
    // text sorts before this text.
    return calendar::isoText(calendar::momentOf(calendar::secondsOf(now) - calendar::LocalSeconds(days) * 86400));
}

// Creates the folders of `path` that are missing (only the user may enter the ones made).
void makeParents(const std::string& path) {
    // Calls mkdir on each prefix that ends just before a slash. The search starts at position 1,
    // so a leading "/" makes no empty prefix: "/a/b/c.db" makes "/a", then "/a/b". The results are
    // not checked; a folder that could not be made shows up when SQLite cannot open the file.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

} // namespace

std::string_view statusText(CaseStatus status) {
    // status must be one of the three enum values, since it indexes the array directly.
    return kStatusTexts[static_cast<std::size_t>(status)];
}

std::optional<CaseStatus> statusOfText(std::string_view text) {
    for (std::size_t i = 0; i < kStatusTexts.size(); ++i)
        if (kStatusTexts[i] == text)
            return static_cast<CaseStatus>(i);
    return std::nullopt;
}

std::string_view statusChoices() {
    // The same three texts as kStatusTexts, in the same order, for messages that list the choices.
    return "咨询中、已定日、已完婚";
}

std::string_view kindKey(HistoryKind kind) {
    return kKindKeys[static_cast<std::size_t>(kind)];
}

std::optional<HistoryKind> kindOfKey(std::string_view key) {
    for (std::size_t i = 0; i < kKindKeys.size(); ++i)
        if (kKindKeys[i] == key)
            return static_cast<HistoryKind>(i);
    return std::nullopt;
}

std::string_view kindText(HistoryKind kind) {
    return kKindTexts[static_cast<std::size_t>(kind)];
}

std::string birthText(const calendar::Birth& b) {
    char time[8];
    // % 100 bounds each field, so the "HH:MM" text fits the eight-byte buffer.
    std::snprintf(time, sizeof time, "%02d:%02d", b.hour % 100, b.minute % 100);
    std::string text;
    if (b.kind == calendar::CalendarKind::Lunar)
        text = "农历" + std::to_string(b.year) + "-" + (b.leapMonth ? "闰" : "") + std::to_string(b.month) + "-" +
               std::to_string(b.day);
    else
        text = calendar::isoText(calendar::Date{b.year, b.month, b.day});
    text += std::string(" ") + time;
    if (b.place) {
        if (!b.place->name.empty()) {
            text += " " + b.place->name;
        } else {
            char degrees[32];
            // An unnamed place is shown by its longitude, so 116.4 gives " 东经116.4°".
            std::snprintf(degrees, sizeof degrees, "%g", b.place->longitude);
            text += std::string(" 东经") + degrees + "°";
        }
    }
    if (b.clockTime)
        text += " 钟表时间";
    return text;
}

CaseBook::CaseBook(const std::string& path, OpenOptions options) : m_path(path), m_options(options) {
    struct stat st {};
    // A path that exists but is not a regular file is refused before SQLite opens it.
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        throw CaseBookError("案例簿 " + calendar::shownInput(path) + " 不是普通文件，未打开");
    // A file with no write bit, or one this process cannot write, is opened read-only. m_readOnly
    // keeps the reason, and requireWritable rejects writes with it.
    if (exists && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        m_readOnly = "案例簿 " + calendar::shownInput(path) + " 是只读文件";
    try {
        // When a book that does not exist is only to be read, an in-memory database with the full
        // layout stands in. Reads then find no cases, nothing is created on disk, and writes fail
        // with "尚不存在".
        if (!exists && !options.write) {
            // Nothing to read: an empty book that leaves no file behind.
            m_db = std::make_unique<Connection>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            m_readOnly = "案例簿 " + calendar::shownInput(path) + " 尚不存在";
            for (std::string_view step : kSchemaSteps)
                m_db->execute(step);
            return;
        }
        if (!exists)
            makeParents(path);
        // Read-only when the file cannot be written or the caller only asked to read.
        const bool readOnly = !m_readOnly.empty() || !options.write;
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        m_db = std::make_unique<Connection>(path, flags);
        m_db->busyTimeout(options.busyTimeoutMs);
        m_db->execute("PRAGMA foreign_keys = ON");
        // user_version holds the layout version and application_id holds the book's mark; a new
        // file has 0 for both.
        const std::int64_t version = m_db->integer("PRAGMA user_version");
        const std::int64_t application = m_db->integer("PRAGMA application_id");
        // A newer layout is refused rather than read with columns this code does not know.
        if (version > kSchemaVersion)
            throw CaseBookError("案例簿 " + calendar::shownInput(path) + " 由较新版本的喜辰通写成（格式 " +
                                std::to_string(version) + "，本程序只认得到格式 " + std::to_string(kSchemaVersion) +
                                "），未作改动");
        // sqlite_schema is empty only in a file with no tables yet, such as one just created.
        const bool empty = m_db->integer("SELECT count(*) FROM sqlite_schema") == 0;
        // Version 0 with tables means some other database. A file with a version must also carry
        // this program's application id.
        if ((version == 0 && !empty) || (version > 0 && application != kApplicationId))
            throw CaseBookError("文件 " + calendar::shownInput(path) + " 不是喜辰通的案例簿，未作改动");
        // This case applies when only reading was asked, the layout is old and not empty, and the
        // file may be written. The connection is reopened read-write and the layout upgraded, and
        // the method returns before the quick_check and journal settings below.
        if (version < kSchemaVersion && !empty && m_readOnly.empty() && !options.write) {
            // Only reading, but the file may be written: an older layout is brought up to date first, as any
            // program of this version opening it would.
            m_db = std::make_unique<Connection>(path, SQLITE_OPEN_READWRITE);
            m_db->busyTimeout(options.busyTimeoutMs);
            m_db->execute("PRAGMA foreign_keys = ON");
            migrate(static_cast<int>(version));
            return;
        }
        if (version < kSchemaVersion) {
            // A read-only file with an older layout cannot be upgraded in place, so it is refused.
            if (readOnly && !empty)
                throw CaseBookError(m_readOnly + "，其格式较旧（格式 " + std::to_string(version) +
                                    "）而无法更新，未作改动");
            if (readOnly) { // an empty file, read only: an empty book
                m_db = std::make_unique<Connection>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
                for (std::string_view step : kSchemaSteps)
                    m_db->execute(step);
                return;
            }
            // A writable file, new or old, is brought to the current layout; a new empty file runs
            // every step from 0.
            migrate(static_cast<int>(version));
        }
        if (!readOnly) {
            // A damaged file is found before anything is written to it.
            std::string problem;
            {
                // quick_check(1) reports at most one problem. Its first row is "ok" for a sound
                // file; if no row comes back, problem stays empty and is treated as damage too.
                Statement check(*m_db, "PRAGMA quick_check(1)");
                if (check.step())
                    problem = check.text(0);
            }
            if (problem != "ok")
                throw CaseBookError("案例簿 " + calendar::shownInput(path) + " 已损坏（" +
                                    calendar::shownInput(problem) + "），未作改动");
            // Write-ahead logging and full syncing are set only on books this object may write.
            m_db->execute("PRAGMA journal_mode = WAL");
            m_db->execute("PRAGMA synchronous = FULL");
        }
    } catch (const SqliteError& e) {
        // Any SQLite error while opening becomes a CaseBookError for the action 打开.
        fail(e, "打开");
    }
}

CaseBook::~CaseBook() = default;

// Throws in every case, mapping the SQLite code to a message that names the book and the action.
// Busy and locked mean another program holds the file. Codes not listed carry SQLite's own text.
void CaseBook::fail(const SqliteError& e, std::string_view action) const {
    const std::string book = "案例簿 " + calendar::shownInput(m_path);
    switch (e.code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw CaseBookError(book + " 正被另一个程序使用（已锁定），未能" + std::string(action) + "，未作改动");
    case SQLITE_READONLY:
        throw CaseBookError(book + " 不能写入（只读），未能" + std::string(action) + "，未作改动");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw CaseBookError(book + " 已损坏或不是数据库文件，未能" + std::string(action) + "，未作改动");
    case SQLITE_FULL:
        throw CaseBookError("磁盘已满，" + book + " 未能" + std::string(action) + "，未作改动");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        throw CaseBookError("无法打开" + book + "（文件夹不存在或没有权限）");
    default:
        throw CaseBookError(book + " 未能" + std::string(action) + "：" + e.what());
    }
}

void CaseBook::migrate(int from) {
    // The steps, the refilled search texts and the new version are committed together by the
    // single commit at the end.
    Transaction t(*m_db);
    // Read again under the write lock: another program may have brought the file up to date meanwhile.
    const int version = static_cast<int>(m_db->integer("PRAGMA user_version"));
    // A version that changed since opening means another program upgraded or is upgrading the
    // file. The throw leaves before commit.
    if (version != from)
        throw CaseBookError("案例簿 " + calendar::shownInput(m_path) + " 正被另一个程序更新，请稍后再试");
    // For example, from version 2 this runs kSchemaSteps[2] and [3], which give version 4.
    for (int v = version; v < kSchemaVersion; ++v)
        m_db->execute(kSchemaSteps[static_cast<std::size_t>(v)]);
    // Step 3 leaves an empty search column, so it is filled here from each case. This runs after
    // all the steps, because readCase also reads groom_second and bride_second, which step 4 adds.
    if (version < 3) { // the search text is worked out by the program
        Statement read(*m_db, "SELECT id, " + std::string(kCaseColumns) + " FROM cases");
        Statement write(*m_db, "UPDATE cases SET search = ?1 WHERE id = ?2");
        while (read.step()) {
            // Parameter 1 is the rebuilt text and 2 the row's id; reset() lets the same statement
            // run for the next row.
            write.bind(1, searchText(readCase(read))).bind(2, read.integer(0)).run();
            write.reset();
        }
    }
    // A new book gets its application id here, and then the current version, both inside the
    // transaction.
    m_db->execute("PRAGMA application_id = " + std::to_string(kApplicationId));
    m_db->execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    t.commit();
}

// Writing needs both a writable file and a book opened for writing.
void CaseBook::requireWritable() const {
    if (!m_readOnly.empty())
        throw CaseBookError(m_readOnly + "，未作改动");
    if (!m_options.write)
        throw CaseBookError("案例簿 " + calendar::shownInput(m_path) + " 只供读取，未作改动");
}

// Lists the live cases, or with `recycled` those in the recycle bin, most recently updated first.
// A non-empty search keeps only the cases whose search text contains it as a substring.
std::vector<CaseSummary> CaseBook::list(std::string_view search, bool recycled) {
    std::vector<CaseSummary> out;
    try {
        // The columns of readCase, those the list does not show left empty.
        std::string columns(kCaseColumns);
        // Putting '' in place of these names keeps every column at its position, so readCase still
        // reads the row; contact, created and search come back empty.
        for (std::string_view unread : {"contact", "created", "search"})
            columns.replace(columns.find(unread), unread.size(), "''");
        std::string sql = "SELECT id, " + columns + " FROM cases WHERE deleted IS " + (recycled ? "NOT NULL" : "NULL");
        if (!search.empty())
            sql += " AND search LIKE ?1 ESCAPE '\\'";
        // id DESC orders cases updated at the same moment by newest number first.
        sql += " ORDER BY updated DESC, id DESC";
        Statement s(*m_db, sql);
        if (!search.empty())
            s.bind(1, likePattern(search));
        while (s.step()) {
            Case c = readCase(s);
            out.push_back({c.id, std::move(c.couple.groomName), std::move(c.couple.brideName),
                           birthText(c.couple.groom), birthText(c.couple.bride), c.status, std::move(c.chosenDay),
                           std::move(c.updated), std::move(c.notes), std::move(c.deleted)});
        }
    } catch (const SqliteError& e) {
        fail(e, "读出");
    }
    return out;
}

// Reads the case, then its history in insertion order; an unknown history kind reads as Analysis.
// Returns nullopt when no row has the id.
std::optional<Case> CaseBook::find(std::int64_t id) {
    try {
        Statement s(*m_db, "SELECT id, " + std::string(kCaseColumns) + " FROM cases WHERE id = ?1");
        s.bind(1, id);
        if (!s.step())
            return std::nullopt;
        Case c = readCase(s);
        // The ORDER BY id keeps the history in the order it was recorded.
        Statement h(*m_db, "SELECT kind, made, subject, verdict, score FROM history WHERE case_id = ?1 ORDER BY id");
        h.bind(1, id);
        while (h.step()) {
            HistoryEntry e;
            e.kind = kindOfKey(h.text(0)).value_or(HistoryKind::Analysis);
            e.made = h.text(1);
            e.subject = h.text(2);
            e.verdict = h.text(3);
            if (!h.isNull(4))
                e.score = static_cast<int>(h.integer(4));
            c.history.push_back(std::move(e));
        }
        return c;
    } catch (const SqliteError& e) {
        fail(e, "读出");
    }
}

// The id is parameter 35, listed first among the columns. Binding NULL lets AUTOINCREMENT choose a
// new number, while keepId stores the case's own. Callers run this inside their own transaction.
std::int64_t CaseBook::insert(const Case& c, bool keepId) {
    std::string sql =
        "INSERT INTO cases(id, " + std::string(kCaseColumns) + ") VALUES(?" + std::to_string(kCaseColumnCount + 1);
    for (int i = 1; i <= kCaseColumnCount; ++i)
        sql += ", ?" + std::to_string(i);
    sql += ")";
    Statement s(*m_db, sql);
    bindCase(s, c);
    if (keepId)
        s.bind(kCaseColumnCount + 1, c.id);
    else
        s.bindNull(kCaseColumnCount + 1);
    s.run();
    // The id the row actually got, whichever way it was chosen, keys the history rows.
    const std::int64_t id = m_db->lastInsertId();
    Statement h(*m_db,
                "INSERT INTO history(case_id, kind, made, subject, verdict, score) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    for (const HistoryEntry& e : c.history) {
        h.bind(1, id).bind(2, kindKey(e.kind)).bind(3, e.made).bind(4, e.subject).bind(5, e.verdict).bind(6, e.score);
        h.run();
        h.reset();
    }
    return id;
}

std::int64_t CaseBook::add(const Case& c, const calendar::Moment& now) {
    requireWritable();
    checkCase(c);
    Case made = c;
    // A new case gets now for both created and updated, and is never added straight into the
    // recycle bin.
    made.created = made.updated = calendar::isoText(now);
    made.deleted.reset();
    try {
        Transaction t(*m_db);
        const std::int64_t id = insert(made, false);
        t.commit();
        return id;
    } catch (const SqliteError& e) {
        fail(e, "存入案例");
    }
}

// Fills `into` and returns it, or throws a CaseBookError naming the id when no row has it.
Case& CaseBook::requireCase(std::int64_t id, Case& into) {
    std::optional<Case> found = find(id);
    if (!found)
        throw CaseBookError("案例簿中没有案例 " + std::to_string(id));
    into = std::move(*found);
    return into;
}

// Keeps the stored created and deleted values, so a save neither changes when a case was made nor
// moves it into or out of the recycle bin. The history is not written here.
void CaseBook::saveRow(const Case& c, const calendar::Moment& now) {
    Case stored;
    requireCase(c.id, stored);
    Case saved = c;
    saved.created = stored.created;
    saved.deleted = stored.deleted;
    saved.updated = calendar::isoText(now);
    // A row-value UPDATE sets all 34 columns from ?1 to ?34 and finds the row by ?35.
    std::string sql = "UPDATE cases SET (" + std::string(kCaseColumns) + ") = (?1";
    for (int i = 2; i <= kCaseColumnCount; ++i)
        sql += ", ?" + std::to_string(i);
    sql += ") WHERE id = ?" + std::to_string(kCaseColumnCount + 1);
    Statement s(*m_db, sql);
    bindCase(s, saved);
    s.bind(kCaseColumnCount + 1, c.id).run();
}

void CaseBook::historyRow(std::int64_t id, const HistoryEntry& entry, const calendar::Moment& now) {
    Statement h(*m_db,
                "INSERT INTO history(case_id, kind, made, subject, verdict, score) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    h.bind(1, id).bind(2, kindKey(entry.kind)).bind(3, entry.made).bind(4, entry.subject).bind(5, entry.verdict);
    h.bind(6, entry.score).run();
    Statement u(*m_db, "UPDATE cases SET updated = ?1 WHERE id = ?2");
    // Recording history also counts as updating the case, so it moves up in list().
    u.bind(1, calendar::isoText(now)).bind(2, id).run();
}

void CaseBook::save(const Case& c, const calendar::Moment& now) {
    requireWritable();
    // The case is checked before the transaction opens; saveRow then throws if the id is not in
    // the book.
    checkCase(c);
    try {
        Transaction t(*m_db);
        saveRow(c, now);
        t.commit();
    } catch (const SqliteError& e) {
        fail(e, "保存案例");
    }
}

void CaseBook::addHistory(std::int64_t id, const HistoryEntry& entry, const calendar::Moment& now) {
    requireWritable();
    try {
        Transaction t(*m_db);
        Case stored;
        // Checking the case inside the same transaction means a history row is written only for a
        // case found in the book.
        requireCase(id, stored);
        historyRow(id, entry, now);
        t.commit();
    } catch (const SqliteError& e) {
        fail(e, "记下历史");
    }
}

void CaseBook::chooseDay(std::int64_t id, const HistoryEntry& entry, const calendar::Moment& now) {
    requireWritable();
    try {
        Transaction t(*m_db);
        Case c;
        requireCase(id, c);
        HistoryEntry chosen = entry;
        // Whatever kind the entry had, it is recorded as ChosenDay. Its subject becomes the case's
        // chosen day, and the status becomes DateChosen, all in one commit.
        chosen.kind = HistoryKind::ChosenDay;
        c.chosenDay = chosen.subject;
        c.status = CaseStatus::DateChosen;
        saveRow(c, now);
        historyRow(id, chosen, now);
        t.commit();
    } catch (const SqliteError& e) {
        fail(e, "定日");
    }
}

void CaseBook::remove(std::int64_t id, const calendar::Moment& now) {
    requireWritable();
    try {
        Transaction t(*m_db);
        // Marks only a live case. changes() of 0 means there is no such id or the case is already
        // in the recycle bin.
        Statement s(*m_db, "UPDATE cases SET deleted = ?1 WHERE id = ?2 AND deleted IS NULL");
        s.bind(1, calendar::isoText(now)).bind(2, id).run();
        if (m_db->changes() == 0)
            throw CaseBookError("案例簿中没有案例 " + std::to_string(id) + "（或已在回收站）");
        t.commit();
    } catch (const SqliteError& e) {
        fail(e, "删除案例");
    }
}

void CaseBook::restore(std::int64_t id, const calendar::Moment& now) {
    requireWritable();
    try {
        Transaction t(*m_db);
        // Restoring also sets updated, so the restored case lists first.
        Statement s(*m_db, "UPDATE cases SET deleted = NULL, updated = ?1 WHERE id = ?2 AND deleted IS NOT NULL");
        s.bind(1, calendar::isoText(now)).bind(2, id).run();
        if (m_db->changes() == 0)
            throw CaseBookError("回收站中没有案例 " + std::to_string(id));
        t.commit();
    } catch (const SqliteError& e) {
        fail(e, "恢复案例");
    }
}

int CaseBook::purge(const calendar::Moment& now) {
    requireWritable();
    try {
        Transaction t(*m_db);
        Statement s(*m_db, "DELETE FROM cases WHERE deleted IS NOT NULL AND deleted < ?1");
        s.bind(1, cutoff(now, kRecycleDays)).run();
        const int purged = m_db->changes();
        t.commit();
        return purged;
    } catch (const SqliteError& e) {
        fail(e, "清理回收站");
    }
}

std::string CaseBook::exportLines() {
    std::string out;
    std::vector<std::int64_t> ids;
    try {
        // The ids are collected and that statement finished before each case is read whole with
        // find(). Recycled cases are exported too, one line each in id order.
        Statement s(*m_db, "SELECT id FROM cases ORDER BY id");
        while (s.step())
            ids.push_back(s.integer(0));
    } catch (const SqliteError& e) {
        fail(e, "导出");
    }
    for (std::int64_t id : ids) {
        out += caseLine(*find(id));
        out += '\n';
    }
    return out;
}

ImportResult CaseBook::importLines(std::string_view text) {
    requireWritable();
    std::vector<Case> cases;
    // Lines are numbered from 1, and blank lines count toward the numbering, so a message points
    // at the right line of the file.
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; after it the text becomes empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos)
            continue;
        try {
            cases.push_back(caseOfLine(line));
            checkCase(cases.back());
        } catch (const CaseBookError& e) {
            // Every line is parsed and checked before anything is written, so one bad line imports
            // nothing.
            throw CaseBookError("第 " + std::to_string(lineNumber) + " 行：" + e.what() + "；未导入任何案例");
        }
    }
    ImportResult result;
    try {
        Transaction t(*m_db);
        Statement taken(*m_db, "SELECT 1 FROM cases WHERE id = ?1");
        for (const Case& c : cases) {
            taken.bind(1, c.id);
            // A line's id is kept when it is positive and not yet used in the book; otherwise the
            // case gets a new number. For example, importing case 7 into a book that already has
            // case 7 gives it a fresh id.
            const bool keep = c.id > 0 && !taken.step();
            taken.reset();
            result.ids.push_back(insert(c, keep));
        }
        t.commit();
    } catch (const SqliteError& e) {
        fail(e, "导入");
    }
    return result;
}

void CaseBook::backup(const std::string& target) {
    struct stat st {};
    // lstat is used so that even a dangling symbolic link at the target counts as taken.
    if (::lstat(target.c_str(), &st) == 0)
        throw CaseBookError("文件 " + calendar::shownInput(target) + " 已存在，备份未写入（请换一个文件名）");
    // The copy is made under a temporary name beside the target and renamed at the end, so that a
    // failed backup leaves no half-written file.
    const std::string temporary = target + ".part-" + std::to_string(::getpid());
    try {
        {
            Connection copy(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            // Copies the open book with SQLite's online backup API.
            sqlite3_backup* b = sqlite3_backup_init(copy.get(), "main", m_db->get(), "main");
            if (!b)
                copy.check(sqlite3_errcode(copy.get()));
            int rc;
            do {
                // −1 asks each step for all remaining pages. When busy or locked, the loop waits
                // 20 ms and tries again; any other code ends the loop and goes to copy.check after
                // finish.
                rc = sqlite3_backup_step(b, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(20);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(b);
            copy.check(rc);
            // The copy leaves write-ahead logging and uses a rollback journal, so it stands alone
            // without a -wal file beside it.
            copy.execute("PRAGMA journal_mode = DELETE");
        }
        // link fails when a file has taken the target name since the lstat; the temporary file is
        // then removed.
        if (::link(temporary.c_str(), target.c_str()) != 0) { // never replaces a file made meanwhile
            ::unlink(temporary.c_str());
            throw CaseBookError("备份文件 " + calendar::shownInput(target) + " 未能写入（文件已存在或没有权限）");
        }
        ::unlink(temporary.c_str());
    } catch (const SqliteError& e) {
        ::unlink(temporary.c_str());
        ::unlink((temporary + "-journal").c_str());
        // A folder that does not exist or cannot be written gives a message about the backup file
        // rather than about the book.
        if (e.code() == SQLITE_CANTOPEN)
            throw CaseBookError("备份文件 " + calendar::shownInput(target) + " 未能写入（文件夹不存在或没有权限）");
        fail(e, "备份");
    }
}

} // namespace xichen::casebook
