// The page 挑选吉日: the span of months (one year's or across years), the score limit and the filters, the
// scan of every day of the span for the couple of the analysis page, its two views (the list and the 日历
// view), the hand-over of a day to the analysis, the 对比 of 2 to 4 days, and their documents.
#pragma once

#include "app/form_keys.h"
#include "app/report_page.h"
#include "calendar/civil_time.h"
#include "casebook/case_book.h"
#include "documents/document.h"
#include "picking/day_scan.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace xichen::app {

class AnalysisPage;
class ComparisonDialog;
class MonthGrid;
class PageNotice;
class PickedDayList;

class PickingPage : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<calendar::Moment()>;
    /// Builds the page with its first values; the couple is the one on `couple`, the analysis page;
    /// `clock` gives the current moment (the span first offered, the documents' date).
    PickingPage(AnalysisPage& couple, Clock clock, QWidget* parent = nullptr);
    ~PickingPage() override;

    /// Scans the span for the couple and fills both views; entries the core refuses leave the views as
    /// they were, marked as the previous ones, and say why.
    void DayScan();
    /// Hands the selected day of the list over to the analysis (dayHandedOff).
    void HandOffPickedDay();
    /// Shows the days chosen in the view shown (2 to 4) side by side in the 对比 window.
    void CompareChosenDays();
    /// Runs the scan afresh, as its button does: its new document, or nullptr when the core refused the
    /// entries, `error` then holding the page's message.
    const documents::Document* runScan(QString* error = nullptr);
    /// Compares the days (2 to 4 different ones) for the couple afresh, as CompareChosenDays does without its
    /// window: the new 对比 document, or nullptr when the core refused the entries or the days, `error` then
    /// holding the page's message.
    const documents::Document* runComparison(std::vector<calendar::Date> dates, QString* error = nullptr);
    /// Enter on the page: the hand-over of the focused list's day, else the scan.
    void enter(QWidget* focus);

    /// The document of the last scan (ReportPage::Scan) or 对比 (ReportPage::Comparison); nullptr before one.
    const documents::Document* document(ReportPage report) const;
    PageNotice& notice() { return *m_pickingNotice; }
    /// What the export buttons of the scan or of the 对比 window act on.
    ReportSource reportSource(ReportPage report);
    /// The table of the last scan as a spreadsheet holds it (the picked-day list's columns, then the date,
    /// weekday, lunar date, day pillar, holiday, rules broken, the almanac's word and the 吉时); empty before
    /// a scan.
    const SpreadsheetTable& scanTable() const { return m_scanTable; }
    /// What the last scan says when it kept no day; empty when it kept one or more, or before a scan.
    const QString& noDayKept() const { return m_noDayKept; }
    /// The entries of the page the settings file remembers (section, key, control), in the order the page
    /// writes them; and the page with that table, which the settings file is read into and written from.
    static std::span<const FormKey> rememberedKeys();
    RememberedPart remembered() { return {this, rememberedKeys()}; }
    /// Without a settings file the scan spans this year's months.
    void showFirstStartDates(const calendar::Moment& now);

signals:
    /// A day was double-clicked (or Enter pressed on it) for the detailed analysis.
    void dayHandedOff(const calendar::Date& date);
    /// A scan wrote its report.
    void reportWritten(const QString& report);
    /// A scan ran: its entry for the open case's history.
    void scanned(const casebook::HistoryEntry& entry);

private:
    void showPickedView(bool grid);
    /// Compares the days for the couple and makes the 对比 document; entries or days the core refuses leave
    /// the document as it was and say why.
    std::optional<picking::CompareResult> compareDays(std::vector<calendar::Date> dates);

    AnalysisPage& m_couple;
    Clock m_clock;
    std::optional<documents::Document> m_scanDocument, m_comparisonDocument;
    SpreadsheetTable m_scanTable;
    QString m_noDayKept;

    QComboBox *m_pickYear = nullptr, *m_pickFirst = nullptr, *m_pickLast = nullptr;
    QCheckBox* m_thresholdOn = nullptr;
    QComboBox* m_threshold = nullptr;
    QTreeWidget* m_pickedDays = nullptr;
    PickedDayList* m_pickedDayList = nullptr;
    std::unique_ptr<PageNotice> m_pickingNotice;
    QCheckBox* m_spanOn = nullptr;
    QComboBox *m_spanFirstYear = nullptr, *m_spanFirstMonth = nullptr, *m_spanLastYear = nullptr,
              *m_spanLastMonth = nullptr;
    QCheckBox *m_daysOffOnly = nullptr, *m_holidaysOnly = nullptr;
    QCheckBox* m_almanacYiOnly = nullptr; // 只看黄历宜嫁娶: only the days the almanac also marks 宜嫁娶
    QLineEdit* m_excluded = nullptr;
    QPushButton *m_listButton = nullptr, *m_gridButton = nullptr;
    MonthGrid* m_monthGrid = nullptr; // the 日历 view, in place of the list when shown
    bool m_scanned = false;           // a scan has filled the views
    QPointer<ComparisonDialog> m_comparison;
};

} // namespace xichen::app
