// The pages `xichentong --export` runs: the page asked for and what its document needs, built on their own
// (never the whole window), their entries as the settings file remembers them.
#pragma once

#include "app/report_page.h"
#include "calendar/civil_time.h"
#include "documents/document.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace xichen::app {

class ExportPages {
public:
    using Clock = std::function<calendar::Moment()>;
    /// Builds the page of `report` (not shown) with the entries remembered in the settings file at
    /// `settingsPath`, which it never writes, the script the window showed, and the user's holidays file. The
    /// 对比 (ReportPage::Comparison) sets `comparedDays` side by side for the couple of the analysis page.
    ExportPages(const QString& settingsPath, ReportPage report, Clock clock = {},
                std::vector<calendar::Date> comparedDays = {});
    ~ExportPages();
    ExportPages(const ExportPages&) = delete;
    ExportPages& operator=(const ExportPages&) = delete;

    /// Runs the page's command, as its button does. Returns its document, or nullptr when the command
    /// refused the entries; `error` then holds its message.
    const documents::Document* run(QString* error = nullptr);

    /// The scan's table as a spreadsheet holds it (titles only before a scan or for another page).
    const SpreadsheetTable& scanTable() const;
    /// What the scan says when it kept no day; empty otherwise.
    QString noDayKept() const;
    /// What the holidays file's reader said of its bad lines.
    const QStringList& holidayProblems() const { return m_holidayProblems; }

private:
    struct Pages;
    std::unique_ptr<Pages> m_pages;
    ReportPage m_report;
    std::vector<calendar::Date> m_comparedDays;
    QStringList m_holidayProblems;
};

} // namespace xichen::app
