#include "app/page_export.h"

#include "app/analysis_page.h"
#include "app/chart_page.h"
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
    QWidget holder;                   // the pages' parent, never shown, which the settings are read into
    AnalysisPage* analysis = nullptr; // the analyses, and the couple of the scan
    PickingPage* picking = nullptr;
    ChartPage* chart = nullptr;
    MatchPage* match = nullptr;
    SpreadsheetTable noTable;

    void showPlacesInScript() const {
        if (analysis)
            analysis->showPlacesInScript();
        if (chart)
            chart->showPlacesInScript();
        if (match)
            match->showPlacesInScript();
    }
};

ExportPages::ExportPages(const QString& settingsPath, ReportPage report, Clock clock,
                         std::vector<calendar::Date> comparedDays)
    : m_pages(std::make_unique<Pages>()), m_report(report), m_comparedDays(std::move(comparedDays)) {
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
        p.analysis = new AnalysisPage(clock, &p.holder);
        break;
    case ReportPage::Scan:
    case ReportPage::Comparison:
        p.analysis = new AnalysisPage(clock, &p.holder);
        p.picking = new PickingPage(*p.analysis, clock, &p.holder);
        break;
    }
    // The documents are written in the script the window showed, remembered with the entries.
    std::vector<RememberedPart> parts;
    if (p.analysis)
        parts.push_back(p.analysis->remembered());
    if (p.match)
        parts.push_back(p.match->remembered());
    if (p.chart)
        parts.push_back(p.chart->remembered());
    if (p.picking)
        parts.push_back(p.picking->remembered());
    parts.push_back(scriptChoice(&p.holder)->remembered());
    const bool firstStart = !QFileInfo::exists(settingsPath);
    RestoreFormState(parts, settingsPath);
    m_holidayProblems = readUserHolidays();
    // As the window starts: without a settings file the wedding date is today and the scan spans this year.
    if (firstStart) {
        const calendar::Moment now = clock();
        if (p.analysis)
            p.analysis->showFirstStartDates(now);
        if (p.picking)
            p.picking->showFirstStartDates(now);
    }
    p.showPlacesInScript();
    QStringList names;
    if (p.analysis)
        names << p.analysis->names();
    if (p.match)
        names << p.match->names();
    keepAsTyped(names);
}

ExportPages::~ExportPages() = default;

const documents::Document* ExportPages::run(QString* error) {
    Pages& p = *m_pages;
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
    return nullptr;
}

const SpreadsheetTable& ExportPages::scanTable() const {
    return m_pages->picking ? m_pages->picking->scanTable() : m_pages->noTable;
}

QString ExportPages::noDayKept() const {
    return m_pages->picking ? m_pages->picking->noDayKept() : QString();
}

} // namespace xichen::app
