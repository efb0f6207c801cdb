#include "app/page_export.h"

#include "app/chart_page.h"
#include "app/form_state.h"
#include "app/main_window.h"
#include "app/match_page.h"
#include "app/page_notice.h"
#include "app/script_view.h"
#include "app/user_holidays.h"

#include <QWidget>

namespace xichen::app {

struct ExportPages::Pages {
    QWidget holder; // the pages' parent, never shown, which the settings are read into
    ChartPage* chart = nullptr;
    MatchPage* match = nullptr;
    std::unique_ptr<MainWindow> window; // the analysis and the scan, until they are pages of their own
    SpreadsheetTable noTable;
};

ExportPages::ExportPages(const QString& settingsPath, ReportPage report, Clock clock)
    : m_pages(std::make_unique<Pages>()), m_report(report) {
    if (!clock)
        clock = calendar::chinaStandardTimeNow;
    Pages& p = *m_pages;
    switch (report) {
    case ReportPage::Chart:
        p.chart = new ChartPage(clock, &p.holder);
        break;
    case ReportPage::Match:
        p.match = new MatchPage(clock, &p.holder);
        break;
    case ReportPage::Analysis:
    case ReportPage::Quick:
    case ReportPage::Scan:
    case ReportPage::Comparison:
        p.window = std::make_unique<MainWindow>(settingsPath, nullptr, clock);
        p.window->leaveSettingsFileAlone();
        m_holidayProblems = p.window->holidayProblems();
        return;
    }
    // The documents are written in the script the window showed, remembered with the entries.
    scriptChoice(&p.holder);
    m_holidayProblems = readUserHolidays();
    RestoreFormState(&p.holder, settingsPath);
    if (p.match)
        keepAsTyped(p.match->names());
}

ExportPages::~ExportPages() = default;

const documents::Document* ExportPages::run(QString* error) {
    Pages& p = *m_pages;
    if (p.window)
        return p.window->runReport(m_report, error);
    const documents::Document* document = nullptr;
    PageNotice* notice = nullptr;
    if (p.chart) {
        p.chart->forgetDocument();
        p.chart->FourPillarReading();
        document = p.chart->document();
        notice = &p.chart->notice();
    } else if (p.match) {
        p.match->forgetDocument();
        p.match->CompatibilityReport();
        document = p.match->document();
        notice = &p.match->notice();
    }
    if (!document && error && notice)
        *error = notice->message();
    return document;
}

const SpreadsheetTable& ExportPages::scanTable() const {
    return m_pages->window ? m_pages->window->scanTable() : m_pages->noTable;
}

QString ExportPages::noDayKept() const {
    return m_pages->window ? m_pages->window->noDayKept() : QString();
}

} // namespace xichen::app
