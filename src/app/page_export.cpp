/*
 * Builds only the page a report needs, off screen, and runs its command as the page's button
 * would. The constructor creates that page (and, for the scan and the comparison, the analysis
 * page the picking page reads the couple from) under a hidden holder. It then reads the remembered
 * entries and the user's holidays, and takes the same first-start and script steps as the window.
 * run() dispatches on the report kind to the page's own run method. scanTable() and noDayKept()
 * forward to the picking page when one was built.
 */
#include "app/page_export.h"

#include "app/analysis_page.h"
#include "app/chart_page.h"
#include "app/entry_pages.h"
#include "app/form_state.h"
#include "app/match_page.h"
#include "app/picking_page.h"
#include "app/script_view.h"
#include "app/user_holidays.h"

#include <QFileInfo>
#include <QWidget>
#include <vector>

namespace xichen::app {

struct ExportPages::Pages {
    // As the pages' Qt parent, the holder deletes them when Pages is destroyed.
    QWidget holder;   // the pages' parent, never shown, which the settings are read into
    EntryPages built; // the page asked for and what it needs (the analysis page: the couple of the scan)
    // Returned by scanTable() when no picking page exists.
    SpreadsheetTable noTable;
};

ExportPages::ExportPages(const QString& settingsPath, ReportPage report, Clock clock,
                         std::vector<calendar::Date> comparedDays)
    : m_pages(std::make_unique<Pages>()), m_report(report), m_comparedDays(std::move(comparedDays)) {
    // An empty clock falls back to China Standard Time.
    if (!clock)
        clock = calendar::chinaStandardTimeNow;
    EntryPages& p = m_pages->built;
    QWidget* holder = &m_pages->holder;
    switch (report) {
    case ReportPage::Chart:
        p.chart = new ChartPage(clock, holder);
        break;
    case ReportPage::Match:
        p.match = new MatchPage(clock, holder);
        break;
    case ReportPage::Analysis:
    case ReportPage::Quick:
        p.analysis = new AnalysisPage(clock, holder);
        break;
    case ReportPage::Scan:
    case ReportPage::Comparison:
        p.analysis = new AnalysisPage(clock, holder);
        // The picking page keeps a reference to the analysis page, so both are built here.
        p.picking = new PickingPage(*p.analysis, clock, holder);
        break;
    }
    // The documents are written in the script the window showed, remembered with the entries.
    p.script = scriptChoice(holder);
    // Checked before the settings are read, as the window does, to decide on the first-start dates
    // below.
    const bool firstStart = !QFileInfo::exists(settingsPath);
    RestoreFormState(p.remembered(), settingsPath);
    m_holidayProblems = readUserHolidays();
    // As the window starts.
    if (firstStart)
        p.showFirstStartDates(clock());
    p.showPlacesInScript();
    keepAsTyped(p.names());
}

ExportPages::~ExportPages() = default;

const documents::Document* ExportPages::run(QString* error) {
    const EntryPages& p = m_pages->built;
    switch (m_report) {
    case ReportPage::Analysis:
        return p.analysis->runDetailed(error);
    case ReportPage::Quick:
        return p.analysis->runQuick(error);
    case ReportPage::Scan:
        return p.picking->runScan(error);
    case ReportPage::Comparison:
        return p.picking->runComparison(m_comparedDays, error);
    case ReportPage::Chart:
        return p.chart->run(error);
    case ReportPage::Match:
        return p.match->run(error);
    }
    // Reached only when m_report holds no listed report kind.
    return nullptr;
}

const SpreadsheetTable& ExportPages::scanTable() const {
    return m_pages->built.picking ? m_pages->built.picking->scanTable() : m_pages->noTable;
}

QString ExportPages::noDayKept() const {
    return m_pages->built.picking ? m_pages->built.picking->noDayKept() : QString();
}

} // namespace xichen::app
