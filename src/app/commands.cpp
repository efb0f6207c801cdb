// The commands of the window: each reads its request from the form, runs its core function and maps
// the result onto the controls. A request the core cannot place leaves every output as it was, shows
// the core's message under the page's entries and marks the outputs as the previous ones.
#include "app/almanac_panel.h"
#include "app/analysis_page.h"
#include "app/articles.h"
#include "app/case_book_window.h"
#include "app/comparison_dialog.h"
#include "app/form_controls.h"
#include "app/lunar_date_edit.h"
#include "app/main_window.h"
#include "app/month_grid.h"
#include "app/page_notice.h"
#include "app/picked_day_list.h"
#include "app/qt_text.h"
#include "app/remedy_panel.h"
#include "app/skin.h"

#include "calendar/birth.h"
#include "calendar/input_error.h"
#include "calendar/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>

#include "analysis/analysis.h"
#include "chart/four_pillar_reading.h"
#include "documents/builders.h"
#include "matching/compatibility_report.h"
#include "picking/day_scan.h"
#include "picking/excluded_dates.h"

namespace xichen::app {
using namespace form;

CaseBookWindow& MainWindow::caseBook() {
    if (!m_caseBook) {
        CaseBookWindow::Entries entries;
        entries.read = [this] { return coupleOnPage(this); };
        entries.fill = [this](const calendar::Couple& couple) { fillPages(this, couple); };
        entries.lastAnalysis = [this] { return m_lastAnalysis; };
        entries.now = [this] { return m_clock(); };
        m_caseBook = new CaseBookWindow(defaultCaseBookFile(), std::move(entries), this);
    }
    return *m_caseBook;
}

void MainWindow::setReport(const QString& report) {
    m_report = report;
    // The articles page shows the new report unless the user is reading an article there.
    if (!m_articleTree->currentItem() || m_articleTree->currentItem() == m_reportEntry)
        ShowArticle(m_reportEntry);
}

void MainWindow::ShowReport() {
    showPageOfButton(3);
    m_articleTree->setCurrentItem(m_reportEntry);
    ShowArticle(m_reportEntry);
}

namespace {

/// Whether the scan's lunar text names a month (on 初一) or a term rather than a day.
bool lunarMarked(std::string_view lunar) {
    if (lunar.ends_with("月"))
        return true;
    for (int n = 1; n <= 24; ++n)
        if (calendar::SolarTerm(n).name() == lunar)
            return true;
    return false;
}

/// The year branch of a year pillar ("庚午" → 午), for the almanac's ceremony hours.
std::optional<calendar::Branch> almanacYearBranch(std::string_view yearPillar) {
    if (auto pair = calendar::CyclePair::fromText(yearPillar))
        return pair->branch();
    return std::nullopt;
}

CalendarDay calendarDay(const picking::ScannedDay& scanned, const picking::ScoreThreshold& threshold) {
    CalendarDay day;
    day.date = scanned.date;
    day.weekday = scanned.weekday;
    day.lunar = shown(scanned.lunarDate);
    day.lunarMarked = lunarMarked(scanned.lunarDate);
    day.pillar = shown(scanned.dayPillar);
    day.score = scanned.score;
    day.kept = scanned.kept;
    // As the scan keeps a day: a score above the limit when the limit is on.
    day.aboveLimit = !threshold.enabled || std::atoi(threshold.limit.c_str()) < scanned.score;
    day.holiday = scanned.holiday;
    for (const analysis::RuleId rule : scanned.rulesHit)
        day.rulesHit << shown(analysis::ruleRow(rule));
    return day;
}

/// The scan's days listed, as the tool's CSV holds them: the list's columns, then the details.
std::vector<std::vector<std::string>> spreadsheetTable(const picking::SpanScanResult& result) {
    std::vector<std::string> titles;
    for (const picking::PickedDayColumn& column : picking::kPickedDayColumns)
        titles.emplace_back(column.title);
    for (const char* title : {"公历日期", "星期", "农历", "日柱", "假日", "所犯", "黄历嫁娶", "吉时"})
        titles.emplace_back(title);
    std::vector<std::vector<std::string>> rows{std::move(titles)};
    for (const picking::ScannedDay& day : result.days) {
        if (!day.kept)
            continue;
        const auto texts = day.row.texts();
        std::vector<std::string> cells(texts.begin(), texts.end());
        cells.push_back(calendar::isoText(day.date));
        cells.emplace_back(picking::weekdayText(day.weekday));
        cells.push_back(day.lunarDate);
        cells.emplace_back(day.dayPillar);
        cells.push_back(picking::holidayText(day.holiday));
        std::string rules;
        for (const analysis::RuleId rule : day.rulesHit)
            (rules += rules.empty() ? "" : "、") += analysis::ruleRow(rule);
        cells.push_back(std::move(rules));
        // The almanac's word on weddings and the couple's ceremony hours, as the tool writes them.
        std::string wedding = "—", hours;
        if (const std::optional<almanac::DayPage> page = almanac::dayPage(day.date)) {
            const almanac::Standing standing = page->standing("嫁娶");
            wedding = standing == almanac::Standing::Yi ? "宜" : standing == almanac::Standing::Ji ? "忌" : "—";
            for (const almanac::LuckyHour& h : almanac::luckyHours(*page, almanacYearBranch(result.groomPillars.year),
                                                                   almanacYearBranch(result.bridePillars.year)))
                (hours += hours.empty() ? "" : "、") += std::string(h.branch.name()) + "时";
        }
        cells.push_back(std::move(wedding));
        cells.push_back(hours.empty() ? "—" : hours);
        rows.push_back(std::move(cells));
    }
    return rows;
}

QString holidayText(const picking::ScannedDay& day) {
    if (day.holiday)
        return shown(day.holiday->name) + QLatin1Char(' ') + shown(calendar::kindText(day.holiday->kind));
    return missingHolidaysText(day.date.year);
}

} // namespace

void MainWindow::DayScan() {
    picking::SpanScanRequest request;
    if (m_spanOn->isChecked()) {
        request.first = {m_spanFirstYear->currentText().toInt(), m_spanFirstMonth->currentText().toInt()};
        request.last = {m_spanLastYear->currentText().toInt(), m_spanLastMonth->currentText().toInt()};
    } else {
        const int year = m_pickYear->currentText().toInt();
        request.first = {year, m_pickFirst->currentText().toInt()};
        request.last = {year, m_pickLast->currentText().toInt()};
    }
    request.groom = m_analysisPage->groomEntry();
    request.bride = m_analysisPage->brideEntry();
    request.couple = m_analysisPage->couple();
    request.threshold = {m_thresholdOn->isChecked(), text(m_threshold)};
    request.filters.daysOffOnly = m_daysOffOnly->isChecked();
    request.filters.holidaysOnly = m_holidaysOnly->isChecked();
    const picking::ExcludedDates excluded = picking::parseExcludedDates(text(m_excluded));
    if (!excluded.ok()) {
        m_pickingNotice->show(shown(excluded.error), m_scanned);
        return;
    }
    request.filters.excluded = excluded.dates;
    picking::SpanScanResult result = picking::ScanSpan(request);
    if (!result.ok()) {
        m_pickingNotice->show(shown(result.error), m_scanned);
        return;
    }
    // The almanac's word on weddings for every day; with 只看黄历宜嫁娶 a kept day it does not mark 宜 is
    // removed like a day of the other filters (in both views and the documents).
    std::vector<QString> almanacMarks;
    almanacMarks.reserve(result.days.size());
    for (picking::ScannedDay& scanned : result.days) {
        const std::optional<almanac::DayPage> page = almanac::dayPage(scanned.date);
        QString mark;
        if (page)
            switch (page->standing("嫁娶")) {
            case almanac::Standing::Yi:
                mark = QStringLiteral("宜");
                break;
            case almanac::Standing::Ji:
                mark = QStringLiteral("忌");
                break;
            case almanac::Standing::Neither:
                mark = QStringLiteral("—");
                break;
            }
        if (m_almanacYiOnly->isChecked() && mark != QStringLiteral("宜"))
            scanned.kept = false;
        almanacMarks.push_back(mark);
    }
    m_scanDocument = documents::scanDocument(request, result, m_clock());
    if (m_caseBook) {
        // The open case's history gains the scan: the months, how many days were listed, the best score.
        int listed = 0;
        std::optional<int> best;
        for (const picking::ScannedDay& day : result.days)
            if (day.kept) {
                ++listed;
                best = std::max(best.value_or(day.score), day.score);
            }
        const auto month = [](const picking::YearMonth& m) {
            return std::to_string(m.year) + (m.month < 10 ? "-0" : "-") + std::to_string(m.month);
        };
        m_caseBook->record({casebook::HistoryKind::Scan, calendar::isoText(m_clock()),
                            month(result.first) + ".." + month(result.last), "列出 " + std::to_string(listed) + " 天",
                            best});
    }
    m_scanTable = spreadsheetTable(result);
    setReport(shown(result.report));

    m_pickedDays->clear();
    QList<QTreeWidgetItem*> rows;
    std::vector<CalendarDay> days;
    days.reserve(result.days.size());
    // Across a year's end the list's dates name their year too.
    const bool yearsDiffer = result.first.year != result.last.year;
    for (std::size_t i = 0; i < result.days.size(); ++i) {
        const picking::ScannedDay& scanned = result.days[i];
        days.push_back(calendarDay(scanned, request.threshold));
        days.back().almanac = almanacMarks[i];
        if (!scanned.kept)
            continue;
        QStringList cells;
        for (const std::string& cell : scanned.row.texts())
            cells << shown(cell);
        cells << (almanacMarks[i].isEmpty() ? QStringLiteral("—") : almanacMarks[i]); // 黄历嫁娶
        if (yearsDiffer)
            cells[0].prepend(QStringLiteral("%1年").arg(scanned.date.year));
        // 凶, 黑道日 and the 妨 months: the cells whose verdict is 凶
        QList<bool> bad;
        for (const std::optional<analysis::ScanCell>& cell : scanned.row.cells)
            bad << (cell && cell->verdict == analysis::Verdict::Bad);
        auto* row = new PickedDayItem(cells, scanned.date, bad);
        for (int c = 1; c < cells.size(); ++c) {
            row->setTextAlignment(c, Qt::AlignCenter);
            if (row->isBad(c))
                row->setForeground(c, QColor(0xc0, 0x16, 0x1e));
        }
        rows << row;
    }
    m_pickedDays->addTopLevelItems(rows);
    m_pickedDays->setColumnWidth(0, picking::kPickedDayColumns[0].width + (yearsDiffer ? 24 : 0));
    m_pickedDayList->resetOrder();

    // The grid stays on the month it showed when that month is still scanned.
    const picking::YearMonth shownBefore = m_monthGrid->month();
    m_monthGrid->setSpan({result.first.year, result.first.month}, {result.last.year, result.last.month},
                         std::move(days));
    m_monthGrid->showMonth(shownBefore);
    m_scanned = true;

    // The scan leaves the hidden date box on the last day it scanned, the last day of its last month.
    m_analysisPage->showWeddingBoxDay(
        {result.last.year, result.last.month, calendar::daysInMonth(result.last.year, result.last.month)});
    // A scan that keeps no day says so, with the best score it found, as the tool does.
    m_noDayKept = rows.isEmpty() ? shown(picking::noDayKeptText(result)) : QString();
    QStringList notes;
    if (!result.notice.empty())
        notes << shown(result.notice);
    if (!m_noDayKept.isEmpty())
        notes << m_noDayKept;
    m_pickingNotice->show(notes.join(QLatin1Char('\n')), false);
}

void MainWindow::HandOffPickedDay() {
    const QList<QTreeWidgetItem*> selected = m_pickedDays->selectedItems();
    if (selected.isEmpty())
        return;
    // The row under the cursor when several are selected for the comparison; its own date, since the year
    // list may have changed since the scan.
    QTreeWidgetItem* current = m_pickedDays->currentItem();
    const QTreeWidgetItem* row = current && current->isSelected() ? current : selected.front();
    handOff(static_cast<const PickedDayItem*>(row)->date());
}

void MainWindow::handOff(const calendar::Date& date) {
    m_analysisPage->setWeddingDate(date);
    showPageOfButton(1);
    m_tabs->setCurrentIndex(0);
    DetailedAnalysis();
}

void MainWindow::showPickedView(bool grid) {
    m_monthGrid->setVisible(grid);
    m_pickedDays->setVisible(!grid);
    m_gridButton->setChecked(grid);
    m_listButton->setChecked(!grid);
    if (grid)
        m_monthGrid->setFocus();
}

void MainWindow::CompareChosenDays() {
    picking::CompareRequest request;
    request.groom = m_analysisPage->groomEntry();
    request.bride = m_analysisPage->brideEntry();
    request.couple = m_analysisPage->couple();
    if (m_gridButton->isChecked()) {
        request.dates = m_monthGrid->chosen();
    } else {
        for (int i = 0; i < m_pickedDays->topLevelItemCount(); ++i)
            if (const QTreeWidgetItem* row = m_pickedDays->topLevelItem(i); row->isSelected())
                request.dates.push_back(static_cast<const PickedDayItem*>(row)->date());
    }
    const picking::CompareResult result = picking::CompareDays(request);
    if (!result.ok()) {
        m_pickingNotice->show(shown(result.error), false);
        return;
    }
    m_pickingNotice->clear();
    std::vector<ComparedDay> days;
    for (const picking::ScannedDay& day : result.days)
        days.push_back(
            {day.date, day.score, shown(picking::weekdayText(day.weekday)), shown(day.lunarDate), holidayText(day)});
    std::vector<ComparedRow> rules;
    for (const picking::ComparedRule& rule : result.rules) {
        ComparedRow row{shown(rule.rule), {}, rule.cells};
        for (const analysis::Verdict verdict : rule.cells)
            row.verdicts << shown(analysis::verdictText(verdict));
        rules.push_back(std::move(row));
    }
    // The almanac's rows after the rules: 建除, the day's god, 嫁娶 with its reasons, the couple's 吉时.
    for (const almanac::ComparedAlmanacRow& almanacRow :
         almanac::comparedRows(request.dates, almanacYearBranch(result.groomBirth.pillars.year),
                               almanacYearBranch(result.brideBirth.pillars.year))) {
        ComparedRow row{shown(almanacRow.title), {}, {}};
        for (const std::string& cell : almanacRow.cells)
            row.verdicts << shown(cell);
        rules.push_back(std::move(row));
    }
    delete m_comparison; // one 对比 window at a time
    m_comparison = new ComparisonDialog(days, rules, this);
    m_comparisonDocument = documents::comparisonDocument(request, result, m_clock());
    m_comparison->layout()->addWidget(exportButtons(m_comparison, reportSource(ReportPage::Comparison), 26));
    m_comparison->setAttribute(Qt::WA_DeleteOnClose);
    m_comparison->show();
}

void MainWindow::ShowArticle(QTreeWidgetItem* item) {
    if (!item)
        return;
    if (item == m_reportEntry) {
        m_articleCaption->setText(QStringLiteral("    分析报告"));
        m_reportBox->setPlainText(m_report.isEmpty()
                                      ? QStringLiteral("还没有分析报告。请在“吉日分析”页点击“详细分析”或“快速分析”，"
                                                       "或在“挑选吉日”页挑选吉日，报告会显示在这里。")
                                      : m_report);
        return;
    }
    if (auto article = articleText(item->text(0))) {
        m_articleCaption->setText(QStringLiteral("    文章内容"));
        m_reportBox->setPlainText(article->replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

} // namespace xichen::app
