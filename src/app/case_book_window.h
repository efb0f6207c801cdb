// The 案例簿 window: the adviser's cases, searched as one types, opened into the pages' entries, saved from
// them, deleted after a question into the 回收站; the open case gains a history entry for each analysis
// and scan, and the day chosen is marked on it.
#pragma once

#include "calendar/birth.h"
#include "calendar/civil_time.h"
#include "casebook/case_book.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace xichen::app {

/// The file of the case book of the running program (see casebook::defaultCaseBookPath).
QString defaultCaseBookFile();

/// The couple on the analysis page of `window` (its names, births, birthplaces, clock-time box and the
/// groom's parents' animals); throws calendar::InputError with the page's message.
calendar::Couple coupleOnPage(const QWidget* window);

/// Puts a couple into the entries of the analysis page (which the scan reads too) and of the 合婚 page.
void fillPages(QWidget* window, const calendar::Couple& couple);

class CaseBookWindow : public QWidget {
    Q_OBJECT
public:
    /// What the window needs of the main window.
    struct Entries {
        /// The file of the case book of the running program (see casebook::defaultCaseBookPath).
        QString defaultCaseBookFile();

        /// The couple on the analysis page; throws calendar::InputError with the page's message.
        std::function<calendar::Couple()> read;
        /// Puts a couple into every page's entries.
        std::function<void(const calendar::Couple&)> fill;
        /// The last analysis's day and verdict, for 定日; nullopt before an analysis.
        std::function<std::optional<casebook::HistoryEntry>()> lastAnalysis;
        std::function<calendar::Moment()> now;
    };

    CaseBookWindow(const QString& path, Entries entries, QWidget* parent = nullptr);
    ~CaseBookWindow() override;

    /// The number of the case the entries came from, none before one is opened or made.
    std::optional<std::int64_t> openCase() const { return m_open; }
    /// Adds an entry to the open case's history (nothing without an open case); the status line says
    /// why when the book cannot be written.
    void record(const casebook::HistoryEntry& entry);
    /// The status line's text.
    QString status() const;
    /// Shows the cases again, filtered by the search box.
    void refresh();

private:
    void addCase();
    void saveCase();
    void openSelected();
    void removeSelected();
    void chooseDay();
    std::optional<std::int64_t> selected() const;
    bool tryBook(const std::function<void()>& action);
    void say(const QString& text, bool problem = false);

    QString m_path;
    Entries m_entries;
    std::unique_ptr<casebook::CaseBook> m_book;
    std::optional<std::int64_t> m_open;
    QLineEdit* m_search = nullptr;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_notes = nullptr;
    QLineEdit* m_contact = nullptr;
    QComboBox* m_status = nullptr;
    QLabel* m_statusLine = nullptr;
};

} // namespace xichen::app
