// The commands of the window: each reads its request from the form, runs its core function and maps
// the result onto the controls. A request the core cannot place leaves every output as it was, shows
// the core's message under the page's entries and marks the outputs as the previous ones.
#include "app/almanac_panel.h"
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

namespace {

/// Where a findings row keeps its verdict value (analysis::Verdict) beside the text it shows.
constexpr int kVerdictRole = Qt::UserRole + 1;

analysis::AnalysisRequest analysisRequest(const QComboBox* groomKind, const QLineEdit* groomName,
                                          std::array<const QComboBox*, 4> groomDate, const QLineEdit* groomMinute,
                                          std::array<const QComboBox*, 2> groomParents, const QComboBox* brideKind,
                                          const QLineEdit* brideName, std::array<const QComboBox*, 4> brideDate,
                                          const QLineEdit* brideMinute, std::array<const QComboBox*, 2> brideParents,
                                          const QComboBox* weddingKind, std::array<const QComboBox*, 3> wedding) {
    analysis::AnalysisRequest request;
    request.groom = {text(groomName),    text(groomKind),       text(groomDate[0]),
                     text(groomDate[1]), text(groomDate[2]),    text(groomDate[3]),
                     text(groomMinute),  text(groomParents[0]), text(groomParents[1])};
    request.bride = {text(brideName),    text(brideKind),       text(brideDate[0]),
                     text(brideDate[1]), text(brideDate[2]),    text(brideDate[3]),
                     text(brideMinute),  text(brideParents[0]), text(brideParents[1])};
    request.wedding = {text(wedding[0]), text(wedding[1]), text(wedding[2]), text(weddingKind)};
    return request;
}

} // namespace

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

void MainWindow::DetailedAnalysis() {
    runAnalysis(false);
}

void MainWindow::QuickAnalysis() {
    runAnalysis(true);
}

void MainWindow::runAnalysis(bool quick) {
    const bool clockTime = m_analysisClockTime->isChecked();
    analysis::AnalysisRequest request = analysisRequest(
        m_groomKind, m_groomName, {m_groomYear, m_groomMonth, m_groomDay, m_groomHour}, m_groomMinute,
        {m_groomFather, m_groomMother}, m_brideKind, m_brideName, {m_brideYear, m_brideMonth, m_brideDay, m_brideHour},
        m_brideMinute, {m_brideFather, m_brideMother}, m_weddingKind, {m_weddingYear, m_weddingMonth, m_weddingDay});
    request.groomClock = calendar::birthplaceEntry(text(m_groomPlace), clockTime);
    request.brideClock = calendar::birthplaceEntry(text(m_bridePlace), clockTime);
    const analysis::AnalysisResult result =
        quick ? analysis::QuickAnalysis(request) : analysis::DetailedAnalysis(request);
    m_remedyPanel->hide();
    if (!result.ok()) {
        m_analysisNotice->show(shown(result.error), m_findings->topLevelItemCount() > 0);
        return;
    }
    showBirthNotes(*m_analysisNotice, result.solarLines, result.warnings, result.summerTime, m_analysisClockTime,
                   [this, quick] { runAnalysis(quick); });
    m_analysisDocument = documents::analysisDocument(
        request, result, quick ? documents::AnalysisForm::Quick : documents::AnalysisForm::Detailed, m_clock());
    {
        // The open case's history gains the analysis: the day, how many rules are 吉, 凶 and 平.
        int good = 0, bad = 0;
        for (const analysis::RuleFinding& finding : result.findings) {
            bad += finding.verdict == analysis::Verdict::Bad ? 1 : 0;
            good += finding.verdict == analysis::Verdict::Good ? 1 : 0;
        }
        const int plain = static_cast<int>(result.findings.size()) - good - bad;
        m_lastAnalysis = casebook::HistoryEntry{casebook::HistoryKind::Analysis, calendar::isoText(m_clock()),
                                                calendar::isoText(result.weddingDay),
                                                (quick ? "快速分析：吉 " : "详细分析：吉 ") + std::to_string(good) +
                                                    "、凶 " + std::to_string(bad) + "、平 " + std::to_string(plain),
                                                std::nullopt};
        if (m_caseBook)
            m_caseBook->record(*m_lastAnalysis);
    }

    m_intro->hide();
    setReport(shown(result.report));
    m_header->setText(shown(result.header));

    m_findings->clear();
    const QIcon good = pictureIcon(QStringLiteral("row_good.svg"), QSize(26, 26));
    const QIcon bad = pictureIcon(QStringLiteral("row_bad.svg"), QSize(26, 26));
    QList<QTreeWidgetItem*> rows;
    for (const analysis::RuleFinding& finding : result.findings) {
        auto* row = new QTreeWidgetItem(QStringList{shown(finding.item), shown(finding.result), shown(finding.stars),
                                                    shown(analysis::verdictText(finding.verdict)),
                                                    shown(finding.remedy), shown(finding.explanation)});
        row->setIcon(0, finding.bad() ? bad : good);
        row->setForeground(2, palette::kGold.darker(140));
        row->setForeground(3, finding.bad() ? QColor(0xc0, 0x16, 0x1e) : QColor(0x2e, 0x7d, 0x32));
        row->setTextAlignment(3, Qt::AlignCenter);
        row->setData(3, kVerdictRole, static_cast<int>(finding.verdict)); // the value behind the shown text
        for (int c = 0; c < 6; ++c)
            row->setToolTip(c, row->text(c));
        rows << row;
    }
    m_findings->addTopLevelItems(rows);
    for (const analysis::ColumnWidth& width : result.columnWidths)
        m_findings->setColumnWidth(width.column, width.width);
    m_findings->scrollToTop();
    m_findings->horizontalScrollBar()->setValue(0);

    m_advice->setText(shown(result.advice).trimmed());
    // The car and bed line belongs to the quick analysis alone: one direction on screen at a time.
    m_advice2->setText(result.advice2 ? shown(*result.advice2).trimmed() : QString());
    m_advice2->setVisible(result.advice2.has_value());
    const calendar::Date wedding = result.weddingBoxDate;
    m_weddingBox->setByDate(wedding.year, wedding.month, wedding.day);
    // Lunar births are converted in the analysis page's own box; the 生辰八字 page's box is the user's.
    if (result.birthBoxDate)
        m_analysisBirthBox->setByDate(result.birthBoxDate->year, result.birthBoxDate->month, result.birthBoxDate->day);
    // The almanac's page of the analysed day and the couple's ceremony hours, behind the 黄历 button.
    auto yearBranch = [](std::string_view yearPillar) -> std::optional<calendar::Branch> {
        if (auto pair = calendar::CyclePair::fromText(yearPillar))
            return pair->branch();
        return std::nullopt;
    };
    m_almanacButton->setVisible(m_almanacPanel->showDay(result.weddingDay, yearBranch(result.groomPillars.year),
                                                        yearBranch(result.bridePillars.year)));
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

void MainWindow::ShowRemedy(QTreeWidgetItem* row) {
    if (!row)
        return;
    const bool bad = row->data(3, kVerdictRole).toInt() == static_cast<int>(analysis::Verdict::Bad);
    m_remedyPanel->open(row->text(0), bad, row->text(3), row->text(4));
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
    for (std::string_view rule : scanned.rulesHit)
        day.rulesHit << shown(rule);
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
        for (std::string_view rule : day.rulesHit)
            (rules += rules.empty() ? "" : "、") += rule;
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

// The couple of the analysis page as its analysis reads it, birthplaces and the clock-time reading included,
// for the scan and the comparison of the same people; none when an entry is refused, and the command then
// says which.
std::optional<calendar::Couple> couplePlaced(const QWidget* window) {
    try {
        return coupleOnPage(window);
    } catch (const calendar::InputError&) {
        return std::nullopt;
    }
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
    request.groom = {text(m_groomName), text(m_groomKind),   text(m_groomYear),   text(m_groomMonth), text(m_groomDay),
                     text(m_groomHour), text(m_groomMinute), text(m_groomFather), text(m_groomMother)};
    request.bride = {text(m_brideName), text(m_brideKind),   text(m_brideYear),   text(m_brideMonth), text(m_brideDay),
                     text(m_brideHour), text(m_brideMinute), text(m_brideFather), text(m_brideMother)};
    request.couple = couplePlaced(this);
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
    m_weddingBox->setByDate(result.last.year, result.last.month,
                            calendar::daysInMonth(result.last.year, result.last.month));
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
    m_weddingYear->setCurrentIndex(m_weddingYear->findText(QString::number(date.year)));
    showPageOfButton(1);
    m_weddingMonth->setCurrentIndex(m_weddingMonth->findText(QString::number(date.month)));
    m_weddingDay->setCurrentIndex(m_weddingDay->findText(QString::number(date.day)));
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
    request.groom = {text(m_groomName), text(m_groomKind),   text(m_groomYear),   text(m_groomMonth), text(m_groomDay),
                     text(m_groomHour), text(m_groomMinute), text(m_groomFather), text(m_groomMother)};
    request.bride = {text(m_brideName), text(m_brideKind),   text(m_brideYear),   text(m_brideMonth), text(m_brideDay),
                     text(m_brideHour), text(m_brideMinute), text(m_brideFather), text(m_brideMother)};
    request.couple = couplePlaced(this);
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
