// The case book: every couple an adviser handles, with contact, notes, a status and the history of what
// was worked out for them, kept in one SQLite file on the user's own machine. Qt-free, for the window and
// the tool alike.
#pragma once

#include "calendar/birth.h"
#include "calendar/civil_time.h"
#include "casebook/sqlite_handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xichen::casebook {

/// Where a case stands: 咨询中 (still being advised), 已定日 (a day was chosen), 已完婚 (married).
enum class CaseStatus : std::uint8_t { Consulting, DateChosen, Married };
std::string_view statusText(CaseStatus status);
std::optional<CaseStatus> statusOfText(std::string_view text);
/// "咨询中、已定日、已完婚", for messages.
std::string_view statusChoices();

/// What a history entry records: a wedding-date analysis, a day scan, a comparison of days, or the day
/// chosen.
enum class HistoryKind : std::uint8_t { Analysis, Scan, Comparison, ChosenDay };
/// The key stored and exported ("analysis", "scan", "comparison", "chosen").
std::string_view kindKey(HistoryKind kind);
std::optional<HistoryKind> kindOfKey(std::string_view key);
/// The kind as people read it (分析, 挑选, 对比, 定日).
std::string_view kindText(HistoryKind kind);

/// One thing worked out for a case: when ("YYYY-MM-DD HH:MM:SS"), about what (the wedding day, the
/// span scanned, the days compared), the verdict in words and the score where there is one.
struct HistoryEntry {
    HistoryKind kind = HistoryKind::Analysis;
    std::string made;
    std::string subject;
    std::string verdict;
    std::optional<int> score;
    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

/// One case: the couple as entered, contact and free notes, the status, the day chosen ("YYYY-MM-DD",
/// or empty), when it was made and last changed, when it went to the 回收站 (none while it is kept), and
/// its history, oldest first.
struct Case {
    std::int64_t id = 0;
    calendar::Couple couple;
    std::string contact;
    std::string notes;
    CaseStatus status = CaseStatus::Consulting;
    std::string chosenDay;
    std::string created;
    std::string updated;
    std::optional<std::string> deleted;
    std::vector<HistoryEntry> history;
    friend bool operator==(const Case&, const Case&) = default;
};

/// A line of the list of cases.
struct CaseSummary {
    std::int64_t id = 0;
    std::string groomName;
    std::string brideName;
    std::string groomBirth; // birthText
    std::string brideBirth;
    CaseStatus status = CaseStatus::Consulting;
    std::string chosenDay;
    std::string updated;
    std::string notes;
    std::optional<std::string> deleted;
};

/// A birth as the list shows it and the search finds it: "1990-07-21 14:05", a lunar date
/// "农历1990-闰4-5 14:05"; a birthplace follows after a blank ("上海", "东经87.6°").
std::string birthText(const calendar::Birth& birth);

/// Why the case book could not do what was asked, in words for the status line or the tool's error
/// line. Nothing was written.
class CaseBookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OpenOptions {
    /// False: the file is only read (the list, a case, an export); a missing file is an empty book and
    /// is not created.
    bool write = true;
    /// How long a write waits for another program holding the file before it gives up.
    int busyTimeoutMs = 2000;
};

/// What an import did: the number each case got, in the order of the lines.
struct ImportResult {
    std::vector<std::int64_t> ids;
};

/// An open case book. Every change is one transaction; a file that is locked, read-only, damaged or
/// written by a newer program is never written, and the CaseBookError says so.
class CaseBook {
public:
    /// The newest layout of the file this program knows.
    static constexpr int kSchemaVersion = 4;
    /// How long a deleted case stays in the 回收站.
    static constexpr int kRecycleDays = 30;

    /// Opens (with `options.write`, creates) the book at `path`, bringing an older layout up to date.
    CaseBook(const std::string& path, OpenOptions options = {});
    ~CaseBook();
    CaseBook(const CaseBook&) = delete;
    CaseBook& operator=(const CaseBook&) = delete;

    const std::string& path() const { return m_path; }

    /// The cases kept (or those in the 回收站), last changed first; with `search`, those whose names,
    /// births, status, contact, notes or chosen day contain it.
    std::vector<CaseSummary> list(std::string_view search = {}, bool recycled = false);
    /// A case with its history, kept or in the 回收站.
    std::optional<Case> find(std::int64_t id);

    /// Adds a case made `now`; returns its number. `c.id` and the times are set by the book.
    std::int64_t add(const Case& c, const calendar::Moment& now);
    /// Saves the couple, contact, notes and status of case `c.id`.
    void save(const Case& c, const calendar::Moment& now);
    /// Adds an entry to a case's history.
    void addHistory(std::int64_t id, const HistoryEntry& entry, const calendar::Moment& now);
    /// Marks `entry.subject` as the case's chosen day, sets the status 已定日 and records it in the history.
    void chooseDay(std::int64_t id, const HistoryEntry& entry, const calendar::Moment& now);
    /// Moves a case to the 回收站, or back.
    void remove(std::int64_t id, const calendar::Moment& now);
    void restore(std::int64_t id, const calendar::Moment& now);
    /// Deletes for good the cases in the 回收站 longer than kRecycleDays; returns how many.
    int purge(const calendar::Moment& now);

    /// Every case, the 回收站's included, one JSON object a line, by number.
    std::string exportLines();
    /// Adds the cases of JSON Lines written by exportLines: all of them or, when a line is malformed
    /// (the message names it), none. A case keeps its number when the book has no case of that number.
    ImportResult importLines(std::string_view text);
    /// A copy of the whole book into a new file `target`, with SQLite's online backup; an existing
    /// file is not replaced.
    void backup(const std::string& target);

private:
    std::int64_t insert(const Case& c, bool keepId);
    void requireWritable() const;
    [[noreturn]] void fail(const SqliteError& e, std::string_view action) const;
    void migrate(int from);
    Case& requireCase(std::int64_t id, Case& into);
    void saveRow(const Case& c, const calendar::Moment& now);
    void historyRow(std::int64_t id, const HistoryEntry& entry, const calendar::Moment& now);

    std::string m_path;
    OpenOptions m_options;
    std::string m_readOnly; // why the file is not written; empty when it may be
    std::unique_ptr<Connection> m_db;
};

} // namespace xichen::casebook
