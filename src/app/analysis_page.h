// The page 吉日分析: the couple's births (names, calendars, dates, times, birthplaces, the summer-time box and
// the groom's parents' animals) and the wedding date; the detailed and the quick analysis of that date, their
// findings table, advice, remedies, the almanac's page of the day and the analysis's document.
#pragma once

#include "analysis/records.h"
#include "app/form_keys.h"
#include "app/report_page.h"
#include "calendar/birth.h"
#include "calendar/civil_time.h"
#include "casebook/case_book.h"
#include "documents/document.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace xichen::app {

class AlmanacPanel;
class LunarDateEdit;
class PageNotice;
class RemedyPanel;

class AnalysisPage : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<calendar::Moment()>;
    /// Builds the page with its first values; `clock` gives the current moment (the documents' date).
    explicit AnalysisPage(Clock clock, QWidget* parent = nullptr);
    ~AnalysisPage() override;

    /// The analyses of the wedding date for the couple on the page (39 rules, or the quick 15); entries the
    /// core refuses leave the results as they were, marked as the previous ones, and say why.
    void DetailedAnalysis();
    void QuickAnalysis();
    /// Opens the remedy panel for a row of the findings table.
    void ShowRemedy(QTreeWidgetItem* row);
    /// Enter on the page: the remedy of the focused findings row, else the detailed analysis.
    void enter(QWidget* focus);

    /// Runs the detailed (or the quick) analysis afresh, as its button does: its new document, or nullptr
    /// when the core refused the entries, `error` then holding the page's message.
    const documents::Document* runDetailed(QString* error = nullptr);
    const documents::Document* runQuick(QString* error = nullptr);
    /// The document of the last analysis; nullptr before one.
    const documents::Document* document() const { return m_document ? &*m_document : nullptr; }
    /// The page's notice line, the window's status line.
    PageNotice& notice() { return *m_analysisNotice; }
    /// What the page's export buttons act on.
    ReportSource reportSource();

    /// The couple as the scan and the comparison read it, typed records read from the entries (birthplaces
    /// and the clock-time reading included). Throws calendar::InputError naming the entry that is refused.
    calendar::Couple couple() const;
    /// The names as typed (they stay so in the reports whatever the script shown).
    QStringList names() const;

    /// The entries of the page the settings file remembers (section, key, control), in the order the page
    /// writes them; and the page with that table, which the settings file is read into and written from.
    static std::span<const FormKey> rememberedKeys();
    RememberedPart remembered() { return {this, rememberedKeys()}; }
    /// Chooses the wedding date (a day handed over from the picking page).
    void setWeddingDate(const calendar::Date& date);
    /// Puts the hidden wedding-date box on the day (the last day a scan scanned).
    void showWeddingBoxDay(const calendar::Date& date);
    /// Without a settings file the wedding date is today.
    void showFirstStartDates(const calendar::Moment& now);
    /// The birthplace lists' places in the script shown.
    void showPlacesInScript();
    /// Gives the detailed analysis's button the focus.
    void focusCommand();
    /// A name box that has the focus (`focus`) holds its name in the memory until the focus leaves it: put
    /// it back before the entries are saved.
    void keepNameBeingEdited(const QWidget* focus);

signals:
    void namesChanged();
    /// A name was typed (not set by the program).
    void namesEdited();
    /// An analysis wrote its report.
    void reportWritten(const QString& report);
    /// 查看报告 was clicked.
    void reportAsked();
    /// An analysis ran: its entry for the open case's history.
    void analysed(const casebook::HistoryEntry& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runAnalysis(bool quick);

    Clock m_clock;
    std::optional<documents::Document> m_document;
    // Name-box memory: the last text taken out of 编辑框6 or 编辑框7.
    QString m_nameMemory;

    // The couple's births are read from the entries by the form's reader; the page keeps the controls its
    // own code reads: the names (their memory), the birthplaces (their script), the summer-time box (the
    // notes' correction) and the wedding date.
    QLineEdit* m_groomName = nullptr;
    QLineEdit* m_brideName = nullptr;
    QComboBox *m_groomPlace = nullptr, *m_bridePlace = nullptr; // 新郎出生地, 新娘出生地
    QCheckBox* m_analysisClockTime = nullptr; // 夏令时选择框1: the births as a summer-time clock showed them
    QComboBox* m_weddingKind = nullptr;
    QComboBox *m_weddingYear = nullptr, *m_weddingMonth = nullptr, *m_weddingDay = nullptr;
    QPushButton* m_detailedButton = nullptr;
    QLabel* m_header = nullptr; // 透明标签3
    QTreeWidget* m_findings = nullptr;
    QGroupBox* m_intro = nullptr; // 分组框8
    QLabel* m_advice = nullptr;   // 透明标签14
    QLabel* m_advice2 = nullptr;  // 透明标签19
    std::unique_ptr<PageNotice> m_analysisNotice;
    RemedyPanel* m_remedyPanel = nullptr;
    AlmanacPanel* m_almanacPanel = nullptr;      // the day page of the almanac, beside the window
    QPushButton* m_almanacButton = nullptr;      // 黄历…, shown once an analysis has a day page
    LunarDateEdit* m_weddingBox = nullptr;       // 农历日期框1, hidden
    LunarDateEdit* m_analysisBirthBox = nullptr; // 农历日期框3, hidden: the quick analysis's lunar births
};

} // namespace xichen::app
