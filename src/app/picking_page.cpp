/*
 * The 挑选吉日 page. It reads a month span (one year, or 跨年), a score limit, filters and excluded
 * dates, and scans the span for the couple taken from the analysis page. The days are shown in a
 * sortable list and in a month grid. DayScan() builds the request, applies the 黄历宜嫁娶 filter to the
 * result, then writes the scan document, the history entry and the spreadsheet table. It then
 * fills both views and reports its notes through the page notice. A double click hands a day to
 * the analysis page, and 对比 compares the chosen days in a dialog. runScan() and runComparison()
 * let an export drive these same steps and collect the fresh document.
 */
#include "app/picking_page.h"

#include "almanac/almanac.h"
#include "analysis/findings.h"
#include "app/analysis_page.h"
#include "app/comparison_dialog.h"
#include "app/form_controls.h"
#include "app/form_entries.h"
#include "app/gap_caption.h"
#include "app/month_grid.h"
#include "app/page_notice.h"
#include "app/picked_day_list.h"
#include "calendar/holidays.h"
#include "calendar/input_error.h"
#include "calendar/vocabulary.h"
#include "documents/builders.h"
#include "picking/day_scan.h"
#include "picking/excluded_dates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>

namespace xichen::app {
using namespace form;

PickingPage::PickingPage(AnalysisPage& couple, Clock clock, QWidget* parent)
    : QWidget(parent), m_couple(couple), m_clock(std::move(clock)) {
    QWidget* page = this;
    // The caption's spaces leave room for the three lists, which setControls places inside it.
    auto* range = new GapCaption(QStringLiteral("选择时间范围：          年         月至         月"), page);
    range->setObjectName(QStringLiteral("时间范围标签"));
    range->setGeometry(10, 10, 360, 26);
    // A fixed default year; showFirstStartDates() replaces it with the current year on a first
    // start.
    m_pickYear = list(page, "挑选结婚年", kYears, QStringLiteral("2012"), QRect(0, 0, 64, 26));
    m_pickFirst = list(page, "挑选结婚月", kMonths, QStringLiteral("1"), QRect(0, 0, 48, 26));
    m_pickLast = list(page, "挑选结婚月至", kMonths, QStringLiteral("12"), QRect(0, 0, 48, 26));
    range->setControls({m_pickYear, m_pickFirst, m_pickLast});

    auto* thresholdOn = new GapCheckBox(QStringLiteral("显示评分高于        分的吉日"), page);
    m_thresholdOn = thresholdOn;
    m_thresholdOn->setObjectName(QStringLiteral("选择框1"));
    m_thresholdOn->setChecked(true);
    m_threshold = list(page, "显示分数界线", kThresholds, QStringLiteral("95"), QRect(0, 0, 58, 26));
    // Placed to the right of the range caption, whatever width that caption took.
    m_thresholdOn->setGeometry(range->geometry().right() + 28, 10, 260, 26);
    thresholdOn->setControls({m_threshold});
    QPushButton* scanButton = commandButton(page, "超级按钮4", QStringLiteral("开始挑选吉日"), QRect(664, 8, 126, 30));

    // Spans across years: when 跨年 is ticked the scan takes these months instead of the year above.
    auto* span = new GapCheckBox(QStringLiteral("跨年范围：          年        月至          年        月"), page);
    m_spanOn = span;
    m_spanOn->setObjectName(QStringLiteral("跨年选择框"));
    // The span first offered: the twelve months from the coming one.
    const calendar::Moment now = m_clock();
    // In the twelfth month of a year Y, the coming month is month 1 of Y+1, and the offered span
    // ends at month 12 of Y+1.
    const picking::YearMonth coming = picking::YearMonth::ofIndex(picking::YearMonth{now.year, now.month}.index() + 1);
    const picking::YearMonth yearOn = picking::YearMonth::ofIndex(coming.index() + 11);
    m_spanFirstYear = list(page, "跨年起始年", kYears, QString::number(coming.year), QRect(0, 0, 64, 26));
    m_spanFirstMonth = list(page, "跨年起始月", kMonths, QString::number(coming.month), QRect(0, 0, 48, 26));
    m_spanLastYear = list(page, "跨年结束年", kYears, QString::number(yearOn.year), QRect(0, 0, 64, 26));
    m_spanLastMonth = list(page, "跨年结束月", kMonths, QString::number(yearOn.month), QRect(0, 0, 48, 26));
    m_spanOn->setGeometry(10, 40, 372, 26);
    span->setControls({m_spanFirstYear, m_spanFirstMonth, m_spanLastYear, m_spanLastMonth});

    m_listButton = commandButton(page, "列表按钮", QStringLiteral("列表"), QRect(560, 40, 64, 26));
    m_gridButton = commandButton(page, "日历按钮", QStringLiteral("日历"), QRect(626, 40, 64, 26));
    // Checkable view toggles rather than command buttons, shown with the toggle style.
    for (QPushButton* toggle : {m_listButton, m_gridButton}) {
        toggle->setCheckable(true);
        toggle->setProperty("command", false);
        toggle->setProperty("toggle", true);
    }
    m_listButton->setChecked(true);
    QPushButton* compareButton = commandButton(page, "对比按钮", QStringLiteral("对比"), QRect(700, 40, 90, 26));
    compareButton->setToolTip(QStringLiteral("把选中的 2～4 天（列表中按住 Ctrl 选，日历中单击）并排对比"));

    // The filters, above both views and applied to both.
    m_daysOffOnly = new QCheckBox(QStringLiteral("只看休息日"), page);
    m_daysOffOnly->setObjectName(QStringLiteral("只看休息日"));
    m_daysOffOnly->setToolTip(QStringLiteral("只留周六、周日（调休上班的除外）和法定放假的日子"));
    m_daysOffOnly->setGeometry(10, 70, 100, 26);
    m_holidaysOnly = new QCheckBox(QStringLiteral("只看法定假日"), page);
    m_holidaysOnly->setObjectName(QStringLiteral("只看法定假日"));
    m_holidaysOnly->setToolTip(QStringLiteral("只留国务院办公厅公布放假（休）的日子"));
    m_holidaysOnly->setGeometry(118, 70, 116, 26);
    m_almanacYiOnly = new QCheckBox(QStringLiteral("只看黄历宜嫁娶"), page);
    m_almanacYiOnly->setObjectName(QStringLiteral("只看黄历宜嫁娶"));
    m_almanacYiOnly->setToolTip(QStringLiteral("只留黄历也宜嫁娶的日子（日历中这些日子左下角标“宜”）"));
    m_almanacYiOnly->setGeometry(242, 70, 130, 26);
    label(page, QStringLiteral("排除日期："), QRect(378, 70, 72, 26));
    m_excluded = edit(page, "排除日期", QString(), QRect(450, 70, 340, 26));
    m_excluded->setPlaceholderText(QStringLiteral("不要的日期（如场地已订出），YYYY-MM-DD，多个以逗号隔开"));

    // The list and the grid share one rectangle; showPickedView() shows one and hides the other.
    m_pickedDays = listView(page, "超级列表框2", QRect(6, 100, 788, 314));
    m_pickedDays->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setColumns(m_pickedDays, picking::kPickedDayColumns);
    // After the scan's columns, the almanac's word on weddings (宜, 忌 or —).
    m_pickedDays->setColumnCount(picking::kPickedDayColumnCount + 1);
    m_pickedDays->headerItem()->setText(picking::kPickedDayColumnCount, QStringLiteral("黄历嫁娶"));
    m_pickedDays->setColumnWidth(picking::kPickedDayColumnCount, 64);
    m_pickedDayList = new PickedDayList(m_pickedDays);
    m_pickedDayList->fixedView()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_monthGrid = new MonthGrid(page);
    m_monthGrid->setGeometry(6, 100, 788, 314);
    m_monthGrid->hide();
    // The notice starts at the views' top edge: it pushes down their top and greys them while they
    // are stale.
    m_pickingNotice = std::make_unique<PageNotice>(page, "提示标签2", "旧结果标签2", QRect(10, 100, 780, 0));
    m_pickingNotice->shrinkWhenShown({m_pickedDays, m_monthGrid});
    m_pickingNotice->setResults({m_pickedDays, m_monthGrid});

    auto* hint = label(page, QStringLiteral("双击日期转到详细分析；选 2～4 天可“对比”"), QRect(10, 416, 350, 20));
    hint->setProperty("hint", true);
    hint->setToolTip(
        QStringLiteral("双击日期即转到“吉日分析”页作详细分析；选 2～4 天可“对比”。新人资料取自“吉日分析”页。"));
    exportButtons(page, reportSource(ReportPage::Scan), 22)->setGeometry(QRect(364, 415, 430, 22));

    connect(scanButton, &QPushButton::clicked, this, &PickingPage::DayScan);
    // The fixed-columns overlay re-emits this signal for double clicks on its cells, so both parts
    // hand off.
    connect(m_pickedDays, &QTreeWidget::itemDoubleClicked, this, [this] { HandOffPickedDay(); });
    connect(m_monthGrid, &MonthGrid::dayActivated, this, [this](calendar::Date date) { emit dayHandedOff(date); });
    connect(m_listButton, &QPushButton::clicked, this, [this] { showPickedView(false); });
    connect(m_gridButton, &QPushButton::clicked, this, [this] { showPickedView(true); });
    connect(compareButton, &QPushButton::clicked, this, &PickingPage::CompareChosenDays);
    // A filter changed after a scan: scan again, so that both views show it.
    const auto rescan = [this] {
        if (m_scanned)
            DayScan();
    };
    connect(m_daysOffOnly, &QCheckBox::toggled, this, rescan);
    connect(m_holidaysOnly, &QCheckBox::toggled, this, rescan);
    connect(m_almanacYiOnly, &QCheckBox::toggled, this, rescan);
    // Fires when editing ends, not on each keystroke.
    connect(m_excluded, &QLineEdit::editingFinished, this, rescan);
}

PickingPage::~PickingPage() = default;

// The callbacks capture this page, so the source must not outlive it. Only the scan has a table
// and a no-day text.
ReportSource PickingPage::reportSource(ReportPage report) {
    ReportSource source;
    source.page = report;
    source.document = [this, report] { return document(report); };
    source.notice = [this]() -> PageNotice& { return notice(); };
    if (report == ReportPage::Scan) {
        source.table = [this] { return &m_scanTable; };
        source.noDayKept = [this] { return m_noDayKept; };
    }
    return source;
}

const documents::Document* PickingPage::document(ReportPage report) const {
    const std::optional<documents::Document>& document =
        report == ReportPage::Comparison ? m_comparisonDocument : m_scanDocument;
    return document ? &*document : nullptr;
}

void PickingPage::showFirstStartDates(const calendar::Moment& now) {
    // A number missing from the list makes findText return -1, which leaves no item chosen.
    const auto choose = [](QComboBox* list, int n) { list->setCurrentIndex(list->findText(QString::number(n))); };
    choose(m_pickYear, now.year);
    choose(m_pickFirst, 1);
    choose(m_pickLast, 12);
}

void PickingPage::enter(QWidget* focus) {
    // Enter on the list with a row selected hands that day off; anywhere else it scans.
    if (focus == m_pickedDays && !m_pickedDays->selectedItems().isEmpty())
        HandOffPickedDay();
    else
        DayScan();
}

namespace {

/// Whether the scan's lunar text names a month (on 初一) or a term rather than a day.
bool lunarMarked(std::string_view lunar) {
    // A month name ends in 月, which is what the scan writes on 初一.
    if (lunar.ends_with("月"))
        return true;
    // The 24 solar terms; a lunar text that equals one of their names is a term day.
    for (int n = 1; n <= 24; ++n)
        if (calendar::SolarTerm(n).name() == lunar)
            return true;
    return false;
}

/// The year branch of a year pillar ("庚午" → 午), for the almanac's ceremony hours.
std::optional<calendar::Branch> almanacYearBranch(std::string_view yearPillar) {
    // Text that is not a cycle pair gives nullopt, which the almanac calls then receive for that
    // person.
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
    day.aboveLimit = !threshold.enabled || threshold.limit < scanned.score;
    day.holiday = scanned.holiday;
    for (const analysis::RuleId rule : scanned.rulesHit)
        day.rulesHit << shown(analysis::ruleRow(rule));
    return day;
}

/// The scan's days listed, as the tool's CSV holds them: the list's columns, then the details.
std::vector<std::vector<std::string>> spreadsheetTable(const picking::SpanScanResult& result) {
    // Titles: the list's columns, then eight detail columns in the order the cells are pushed
    // below.
    std::vector<std::string> titles;
    for (const picking::PickedDayColumn& column : picking::kPickedDayColumns)
        titles.emplace_back(column.title);
    for (const char* title : {"公历日期", "星期", "农历", "日柱", "假日", "所犯", "黄历嫁娶", "吉时"})
        titles.emplace_back(title);
    std::vector<std::vector<std::string>> rows{std::move(titles)};
    for (const picking::ScannedDay& day : result.days) {
        // Only kept days become rows, so the almanac filter applied in DayScan() holds here too.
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
        // A day without an almanac page gets — for both the wedding word and the hours.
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
    // Without a holiday, the text for years the table does not cover; empty for covered years.
    return missingHolidaysText(day.date.year);
}

} // namespace

const documents::Document* PickingPage::runScan(QString* error) {
    // Reset first, so a refused scan yields nullptr and not the earlier document.
    m_scanDocument.reset();
    DayScan();
    return freshDocument(document(ReportPage::Scan), *m_pickingNotice, error);
}

const documents::Document* PickingPage::runComparison(std::vector<calendar::Date> dates, QString* error) {
    m_comparisonDocument.reset();
    compareDays(std::move(dates));
    return freshDocument(document(ReportPage::Comparison), *m_pickingNotice, error);
}

void PickingPage::DayScan() {
    picking::SpanScanRequest request;
    // The 跨年 span replaces the single year and its months when ticked.
    if (m_spanOn->isChecked()) {
        request.first = {m_spanFirstYear->currentText().toInt(), m_spanFirstMonth->currentText().toInt()};
        request.last = {m_spanLastYear->currentText().toInt(), m_spanLastMonth->currentText().toInt()};
    } else {
        const int year = m_pickYear->currentText().toInt();
        request.first = {year, m_pickFirst->currentText().toInt()};
        request.last = {year, m_pickLast->currentText().toInt()};
    }
    request.threshold = {m_thresholdOn->isChecked(), readScoreLimit(text(m_threshold))};
    request.filters.daysOffOnly = m_daysOffOnly->isChecked();
    request.filters.holidaysOnly = m_holidaysOnly->isChecked();
    // A bad exclusion list stops the scan with its message. The results shown stay, and are marked
    // stale when a scan already ran.
    const picking::ExcludedDates excluded = picking::parseExcludedDates(text(m_excluded));
    if (!excluded.ok()) {
        m_pickingNotice->show(shown(excluded.error), m_scanned);
        return;
    }
    request.filters.excluded = excluded.dates;
    try {
        // The analysis page throws InputError for entries it refuses.
        request.couple = m_couple.couple();
    } catch (const calendar::InputError& e) {
        m_pickingNotice->show(shown(e.what()), m_scanned);
        return;
    }
    picking::SpanScanResult result = picking::ScanSpan(request);
    if (!result.ok()) {
        m_pickingNotice->show(shown(result.error), m_scanned);
        return;
    }
    // The almanac's word on weddings for every day; with 只看黄历宜嫁娶 a kept day it does not mark 宜 is
    // removed like a day of the other filters (in both views and the documents).
    std::vector<QString> almanacMarks;
    almanacMarks.reserve(result.days.size());
    // Runs over every scanned day, so almanacMarks[i] matches result.days[i] below.
    for (picking::ScannedDay& scanned : result.days) {
        const std::optional<almanac::DayPage> page = almanac::dayPage(scanned.date);
        QString mark;
        // No page leaves the mark empty: the list shows —, and the grid shows no mark.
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
        // With the filter on, a day with no page or with 忌 or — is dropped as well.
        if (m_almanacYiOnly->isChecked() && mark != QStringLiteral("宜"))
            scanned.kept = false;
        almanacMarks.push_back(mark);
    }
    // Written after the almanac filter, so the document lists the same days as the views.
    m_scanDocument = documents::scanDocument(result, m_clock());
    {
        // The open case's history gains the scan: the months, how many days were listed, the best score.
        int listed = 0;
        std::optional<int> best;
        for (const picking::ScannedDay& day : result.days)
            if (day.kept) {
                ++listed;
                // The best score among kept days only; the first kept day seeds it through
                // value_or.
                best = std::max(best.value_or(day.score), day.score);
            }
        const auto month = [](const picking::YearMonth& m) {
            // Zero-pads the month: month 3 gives "-03".
            return std::to_string(m.year) + (m.month < 10 ? "-0" : "-") + std::to_string(m.month);
        };
        emit scanned({casebook::HistoryKind::Scan, calendar::isoText(m_clock()),
                      month(result.first) + ".." + month(result.last), "列出 " + std::to_string(listed) + " 天", best});
    }
    m_scanTable = spreadsheetTable(result);
    emit reportWritten(shown(result.report));

    m_pickedDays->clear();
    QList<QTreeWidgetItem*> rows;
    std::vector<CalendarDay> days;
    days.reserve(result.days.size());
    // Across a year's end the list's dates name their year too.
    const bool yearsDiffer = result.first.year != result.last.year;
    // Every scanned day goes to the grid, but only kept days go to the list.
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
        // For example 2月3日 becomes 2025年2月3日 when the span crosses a year.
        if (yearsDiffer)
            cells[0].prepend(QStringLiteral("%1年").arg(scanned.date.year));
        // 凶, 黑道日 and the 妨 months: the cells whose verdict is 凶
        QList<bool> bad;
        // One flag per scan cell; the 黄历嫁娶 column has none, so isBad() is false there.
        for (const std::optional<analysis::ScanCell>& cell : scanned.row.cells)
            bad << (cell && cell->verdict == analysis::Verdict::Bad);
        auto* row = new PickedDayItem(cells, scanned.date, bad);
        // The date column stays left-aligned.
        for (int c = 1; c < cells.size(); ++c) {
            row->setTextAlignment(c, Qt::AlignCenter);
            if (row->isBad(c))
                row->setForeground(c, QColor(0xc0, 0x16, 0x1e));
        }
        rows << row;
    }
    m_pickedDays->addTopLevelItems(rows);
    // 24 extra pixels for the year prefix.
    m_pickedDays->setColumnWidth(0, picking::kPickedDayColumns[0].width + (yearsDiffer ? 24 : 0));
    // A new scan drops any earlier sort and returns to date order.
    m_pickedDayList->resetOrder();

    // The grid stays on the month it showed when that month is still scanned.
    const picking::YearMonth shownBefore = m_monthGrid->month();
    m_monthGrid->setSpan({result.first.year, result.first.month}, {result.last.year, result.last.month},
                         std::move(days));
    m_monthGrid->showMonth(shownBefore);
    m_scanned = true;

    // The scan leaves the hidden date box on the last day it scanned, the last day of its last month.
    m_couple.showWeddingBoxDay(
        {result.last.year, result.last.month, calendar::daysInMonth(result.last.year, result.last.month)});
    // A scan that keeps no day says so, with the best score it found, as the tool does.
    m_noDayKept = rows.isEmpty() ? shown(picking::noDayKeptText(result)) : QString();
    QStringList notes;
    if (!result.notice.empty())
        notes << shown(result.notice);
    if (!m_noDayKept.isEmpty())
        notes << m_noDayKept;
    // resultsShown is false because these results are fresh; an empty text clears the line.
    m_pickingNotice->show(notes.join(QLatin1Char('\n')), false);
}

void PickingPage::HandOffPickedDay() {
    const QList<QTreeWidgetItem*> selected = m_pickedDays->selectedItems();
    if (selected.isEmpty())
        return;
    // The row under the cursor when several are selected for the comparison; its own date, since the year
    // list may have changed since the scan.
    QTreeWidgetItem* current = m_pickedDays->currentItem();
    // The current row counts only when it is selected; otherwise the first selected row.
    const QTreeWidgetItem* row = current && current->isSelected() ? current : selected.front();
    // The row's stored date, not one rebuilt from the year list.
    emit dayHandedOff(static_cast<const PickedDayItem*>(row)->date());
}

void PickingPage::showPickedView(bool grid) {
    m_monthGrid->setVisible(grid);
    m_pickedDays->setVisible(!grid);
    m_gridButton->setChecked(grid);
    m_listButton->setChecked(!grid);
    if (grid)
        m_monthGrid->setFocus();
}

void PickingPage::CompareChosenDays() {
    std::vector<calendar::Date> dates;
    // The grid's chosen days when the grid is shown; otherwise the selected rows, in the list's
    // order.
    if (m_gridButton->isChecked()) {
        dates = m_monthGrid->chosen();
    } else {
        for (int i = 0; i < m_pickedDays->topLevelItemCount(); ++i)
            if (const QTreeWidgetItem* row = m_pickedDays->topLevelItem(i); row->isSelected())
                dates.push_back(static_cast<const PickedDayItem*>(row)->date());
    }
    // compareDays() has already put any error into the notice, so nothing opens on failure.
    const std::optional<picking::CompareResult> result = compareDays(dates);
    if (!result)
        return;
    std::vector<ComparedDay> days;
    for (const picking::ScannedDay& day : result->days)
        days.push_back(
            {day.date, day.score, shown(picking::weekdayText(day.weekday)), shown(day.lunarDate), holidayText(day)});
    std::vector<ComparedRow> rules;
    for (const picking::ComparedRule& rule : result->rules) {
        // Rule rows carry both the verdict texts and the raw verdicts.
        ComparedRow row{shown(rule.rule), {}, rule.cells};
        for (const analysis::Verdict verdict : rule.cells)
            row.verdicts << shown(analysis::verdictText(verdict));
        rules.push_back(std::move(row));
    }
    // The almanac's rows after the rules: 建除, the day's god, 嫁娶 with its reasons, the couple's 吉时.
    for (const almanac::ComparedAlmanacRow& almanacRow :
         almanac::comparedRows(dates, almanacYearBranch(result->groomBirth.pillars.year),
                               almanacYearBranch(result->brideBirth.pillars.year))) {
        // Almanac rows carry text only, with no raw verdicts.
        ComparedRow row{shown(almanacRow.title), {}, {}};
        for (const std::string& cell : almanacRow.cells)
            row.verdicts << shown(cell);
        rules.push_back(std::move(row));
    }
    delete m_comparison; // one 对比 window at a time
    m_comparison = new ComparisonDialog(days, rules, this);
    // The export buttons go at the end of the dialog's layout and export the comparison document.
    m_comparison->layout()->addWidget(exportButtons(m_comparison, reportSource(ReportPage::Comparison), 26));
    m_comparison->setAttribute(Qt::WA_DeleteOnClose);
    m_comparison->show();
}

std::optional<picking::CompareResult> PickingPage::compareDays(std::vector<calendar::Date> dates) {
    picking::CompareRequest request;
    try {
        request.couple = m_couple.couple();
    } catch (const calendar::InputError& e) {
        // Errors here never mark the results stale.
        m_pickingNotice->show(shown(e.what()), false);
        return std::nullopt;
    }
    request.dates = std::move(dates);
    picking::CompareResult result = picking::CompareDays(request);
    if (!result.ok()) {
        m_pickingNotice->show(shown(result.error), false);
        return std::nullopt;
    }
    // A successful comparison clears any earlier message.
    m_pickingNotice->clear();
    m_comparisonDocument = documents::comparisonDocument(result, m_clock());
    return result;
}

namespace {

// The span of one year's months, and (added later) the filter 只看黄历宜嫁娶 (1: on).
// clang-format off
constexpr FormKey kPickingKeys[] = {
    {"tx", "n", "挑选结婚年"}, {"tx", "ys", "挑选结婚月"}, {"tx", "yz", "挑选结婚月至"},
    {"hl", "yjq", "只看黄历宜嫁娶", true},
};
// clang-format on

} // namespace

// Only the single-year span and the 只看黄历宜嫁娶 filter are remembered; the other entries on this page
// are not in the table.
std::span<const FormKey> PickingPage::rememberedKeys() {
    return kPickingKeys;
}

} // namespace xichen::app
