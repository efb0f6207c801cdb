// The picking page's two views over one scan: spans across years, the filters applied to the list and the
// 日历 view alike, the hand-off of a double-clicked grid day, and the 对比 window.
#include "app/comparison_dialog.h"
#include "app/month_grid.h"
#include "app/picking_page.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "almanac/almanac.h"
#include "calendar/holidays.h"
#include "picking/day_scan.h"

using xichen::app::ComparisonDialog;
using xichen::app::MonthGrid;
using xichen::app::testing::WindowFixture;
using xichen::calendar::Date;
using xichen::picking::YearMonth;

namespace {

void click(WindowFixture& f, const char* button) {
    auto* b = f.control<QAbstractButton>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

/// Scans whole months from `first` to `last` with the threshold off: every day passing the filters is kept.
void scanSpan(WindowFixture& f, YearMonth first, YearMonth last) {
    f.control<QCheckBox>("跨年选择框")->setChecked(true);
    f.choose("跨年起始年", QString::number(first.year));
    f.choose("跨年起始月", QString::number(first.month));
    f.choose("跨年结束年", QString::number(last.year));
    f.choose("跨年结束月", QString::number(last.month));
    f.control<QCheckBox>("选择框1")->setChecked(false);
    click(f, "超级按钮4");
}

QStringList listedDays(WindowFixture& f) {
    QStringList days;
    auto* list = f.control<QTreeWidget>("超级列表框2");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        days << list->topLevelItem(i)->text(0);
    return days;
}

/// The days the grid shows as kept, written as the list writes them ("10月3日").
QStringList keptInGrid(WindowFixture& f, YearMonth first, YearMonth last) {
    QStringList days;
    auto* grid = f.control<MonthGrid>("日历视图");
    for (int m = first.index(); m <= last.index(); ++m) {
        const YearMonth month = YearMonth::ofIndex(m);
        for (int d = 1; d <= xichen::calendar::daysInMonth(month.year, month.month); ++d)
            if (const auto* day = grid->day({month.year, month.month, d}); day && day->kept)
                days << QStringLiteral("%1月%2日").arg(month.month).arg(d);
    }
    return days;
}

QStringList octoberDays(std::initializer_list<int> days) {
    QStringList out;
    for (int d : days)
        out << QStringLiteral("10月%1日").arg(d);
    return out;
}

} // namespace

class PickingViewsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    // October 2024: 国庆节 off 1-7, Saturday the 12th worked (and Sunday 9-29, in September).
    void filtersApplyToBothViews() {
        WindowFixture& f = *m_fixture;
        scanSpan(f, {2024, 10}, {2024, 10});
        QCOMPARE(listedDays(f).size(), 31);
        QCOMPARE(keptInGrid(f, {2024, 10}, {2024, 10}), listedDays(f));

        f.control<QCheckBox>("只看休息日")->setChecked(true); // scans again by itself
        QCOMPARE(listedDays(f), octoberDays({1, 2, 3, 4, 5, 6, 7, 13, 19, 20, 26, 27}));
        QCOMPARE(keptInGrid(f, {2024, 10}, {2024, 10}), listedDays(f));

        f.control<QCheckBox>("只看休息日")->setChecked(false);
        f.control<QCheckBox>("只看法定假日")->setChecked(true);
        QCOMPARE(listedDays(f), octoberDays({1, 2, 3, 4, 5, 6, 7}));

        auto* excluded = f.control<QLineEdit>("排除日期");
        excluded->setText(QStringLiteral("2024-10-03，2024-10-05 2024-11-01"));
        click(f, "超级按钮4");
        QCOMPARE(listedDays(f), octoberDays({1, 2, 4, 6, 7}));
        QCOMPARE(keptInGrid(f, {2024, 10}, {2024, 10}), listedDays(f));
        QVERIFY(f.control<QLabel>("提示标签2")->text().isEmpty());
        // In the grid the days the filters and the exclusion removed are told apart from 凶 days.
        auto* grid = f.control<MonthGrid>("日历视图");
        for (int d : {3, 5, 8, 9})
            QCOMPARE(xichen::app::dayLook(*grid->day({2024, 10, d})), xichen::app::DayLook::Filtered);

        // A date that does not exist: a message, and both views stay as they were.
        excluded->setText(QStringLiteral("2024-10-03, 2024-02-30"));
        click(f, "超级按钮4");
        QVERIFY(f.control<QLabel>("提示标签2")->text().contains(QStringLiteral("2024-02-30")));
        QCOMPARE(listedDays(f), octoberDays({1, 2, 4, 6, 7}));
        QCOMPARE(keptInGrid(f, {2024, 10}, {2024, 10}), listedDays(f));
    }

    // The user's holidays file in the config folder, as the tool reads it: a year the built-in table lacks
    // gains its 休 and 班 in both views and the 只看法定假日 filter; a bad line is named on the status line
    // and left out, the good lines around it kept.
    void userHolidaysFileAddsAYear() {
        QTemporaryDir config;
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("xichen")));
        QFile file(config.filePath(QStringLiteral("xichen/holidays.tsv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# 2027\n2027-01-01\t休\t元旦\n2027-01-02\t放\t元旦\n2027-01-03\t休\t元旦\n"
                   "2027-01-09\t班\t元旦\n");
        file.close();
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const auto restore = qScopeGuard([&before] {
            qputenv("XDG_CONFIG_HOME", before);
            xichen::calendar::setUserHolidays("", "");
        });
        m_fixture = std::make_unique<WindowFixture>();
        m_fixture->open();
        WindowFixture& f = *m_fixture;
        QCOMPARE(f.control<QLabel>("提示标签1")->text(),
                 QStringLiteral("假日文件 holidays.tsv 第3行：“放”无效，应为 休 或 班，已忽略"));

        scanSpan(f, {2027, 1}, {2027, 1});
        auto* grid = f.control<MonthGrid>("日历视图");
        const auto mark = [grid](int day) {
            const auto& holiday = grid->day({2027, 1, day})->holiday;
            return holiday ? QString::fromUtf8(holiday->name.data(), static_cast<int>(holiday->name.size())) +
                                 QString::fromStdString(std::string(xichen::calendar::kindText(holiday->kind)))
                           : QString();
        };
        QCOMPARE(mark(1), QStringLiteral("元旦休"));
        QCOMPARE(mark(2), QString());
        QCOMPARE(mark(3), QStringLiteral("元旦休"));
        QCOMPARE(mark(9), QStringLiteral("元旦班"));
        f.control<QCheckBox>("只看法定假日")->setChecked(true);
        QCOMPARE(listedDays(f), (QStringList{QStringLiteral("1月1日"), QStringLiteral("1月3日")}));
    }

    // The almanac's 宜嫁娶: a mark on its days in the grid, a column in the list, and a filter over both that
    // the settings file remembers. February 2026: the 17th is 宜 (月厌 寅申 成日 with a 德), the 18th 忌.
    void almanacMarkAndFilter() {
        WindowFixture& f = *m_fixture;
        scanSpan(f, {2026, 2}, {2026, 2});
        auto* list = f.control<QTreeWidget>("超级列表框2");
        QCOMPARE(list->headerItem()->text(xichen::picking::kPickedDayColumnCount), QStringLiteral("黄历嫁娶"));
        auto* grid = f.control<MonthGrid>("日历视图");
        QStringList yiDays;
        for (int d = 1; d <= 28; ++d) {
            const Date date{2026, 2, d};
            const auto page = xichen::almanac::dayPage(date);
            QVERIFY(page);
            const xichen::almanac::Standing standing = page->standing("嫁娶");
            const QString mark = standing == xichen::almanac::Standing::Yi   ? QStringLiteral("宜")
                                 : standing == xichen::almanac::Standing::Ji ? QStringLiteral("忌")
                                                                             : QStringLiteral("—");
            QCOMPARE(grid->day(date)->almanac, mark);
            QCOMPARE(list->topLevelItem(d - 1)->text(xichen::picking::kPickedDayColumnCount), mark);
            if (mark == QStringLiteral("宜"))
                yiDays << QStringLiteral("2月%1日").arg(d);
        }
        QVERIFY(yiDays.contains(QStringLiteral("2月17日")));
        QVERIFY(!yiDays.contains(QStringLiteral("2月18日")));
        QVERIFY(grid->hoverText({2026, 2, 17}).contains(QStringLiteral("黄历：宜嫁娶")));

        f.control<QCheckBox>("只看黄历宜嫁娶")->setChecked(true); // scans again by itself
        QCOMPARE(listedDays(f), yiDays);
        QCOMPARE(keptInGrid(f, {2026, 2}, {2026, 2}), listedDays(f));
        QCOMPARE(xichen::app::dayLook(*grid->day({2026, 2, 18})), xichen::app::DayLook::Filtered);
        // With another filter: the days both keep (the Sundays and Saturdays that are 宜嫁娶).
        f.control<QCheckBox>("只看休息日")->setChecked(true);
        QStringList both;
        for (const QString& day : yiDays) {
            const auto* scanned = grid->day({2026, 2, day.mid(2, day.size() - 3).toInt()});
            const auto kind = scanned->holiday ? std::optional(scanned->holiday->kind) : std::nullopt;
            if (kind == xichen::calendar::HolidayKind::DayOff ||
                (scanned->weekday >= 6 && kind != xichen::calendar::HolidayKind::WorkDay))
                both << day;
        }
        QVERIFY(!both.isEmpty() && both.size() < yiDays.size());
        QCOMPARE(listedDays(f), both);
        QCOMPARE(keptInGrid(f, {2026, 2}, {2026, 2}), both);

        // Remembered: it is on again when the window opens next.
        f.close();
        QFile settings(f.settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().endsWith("[hl]\r\nyjq=1\r\n"));
        f.open();
        QVERIFY(f.control<QCheckBox>("只看黄历宜嫁娶")->isChecked());
        QVERIFY(!f.control<QCheckBox>("只看休息日")->isChecked());
    }

    // The span first offered runs twelve months from the coming month (the clock says 2024-05-01).
    void spanStartsWithTheComingMonth() {
        WindowFixture& f = *m_fixture;
        QCOMPARE(f.text("跨年起始年") + f.text("跨年起始月"), QStringLiteral("20246"));
        QCOMPARE(f.text("跨年结束年") + f.text("跨年结束月"), QStringLiteral("20255"));
    }

    // A span across the year's end: the grid holds every scanned day and moves through its months
    // without scanning again; each day's score and marks agree with the list and the holiday table.
    void gridShowsTheWholeSpan() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮2");
        scanSpan(f, {2025, 11}, {2026, 2});
        auto* list = f.control<QTreeWidget>("超级列表框2");
        QCOMPARE(list->topLevelItemCount(), 30 + 31 + 31 + 28);
        click(f, "日历按钮");
        auto* grid = f.control<MonthGrid>("日历视图");
        QVERIFY(grid->isVisibleTo(&f.window()) && !list->isVisibleTo(&f.window()));
        QCOMPARE(grid->month(), (YearMonth{2025, 11}));
        auto* report = f.control<QPlainTextEdit>("八字编辑框1");
        report->setPlainText(QStringLiteral("unchanged"));
        for (int i = 0; i < 3; ++i)
            click(f, "下月按钮");
        QCOMPARE(grid->month(), (YearMonth{2026, 2}));
        QCOMPARE(report->toPlainText(), QStringLiteral("unchanged")); // no scan ran

        const auto* newYear = grid->day({2026, 2, 17});
        QVERIFY(newYear);
        QCOMPARE(newYear->lunar, QStringLiteral("正月")); // 初一 shows the month's name
        QVERIFY(newYear->holiday && newYear->holiday->kind == xichen::calendar::HolidayKind::DayOff);
        QVERIFY(grid->hoverText({2026, 2, 28}).contains(QStringLiteral("假日：春节（班）")));
        QCOMPARE(grid->day({2026, 2, 4})->lunar, QStringLiteral("立春"));
        const QTreeWidgetItem* row = list->findItems(QStringLiteral("2026年2月17日"), Qt::MatchExactly, 0).value(0);
        QVERIFY(row);
        QVERIFY(
            grid->hoverText({2026, 2, 17}).contains(QStringLiteral("评分：%1").arg(grid->day({2026, 2, 17})->score)));
        QCOMPARE(row->text(1), QString::number(grid->day({2026, 2, 17})->score));
    }

    void doubleClickInTheGridHandsTheDayToTheAnalysis() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮2");
        scanSpan(f, {2025, 12}, {2026, 1});
        click(f, "日历按钮");
        auto* grid = f.control<MonthGrid>("日历视图");
        click(f, "下月按钮");
        QTest::mouseDClick(grid, Qt::LeftButton, {}, grid->cellRect({2026, 1, 18}).center());
        QCOMPARE(f.text("结婚年"), QStringLiteral("2026"));
        QCOMPARE(f.text("结婚月"), QStringLiteral("1"));
        QCOMPARE(f.text("结婚日"), QStringLiteral("18"));
        QCOMPARE(f.control<QTabWidget>("高级选择夹1")->currentIndex(), 0);
        QVERIFY(f.control<QLabel>("透明标签3")->text().startsWith(QStringLiteral("当前分析日期：2026年1月18日 ")));
        QVERIFY(f.control<QTreeWidget>("超级列表框1")->topLevelItemCount() >= 37);
    }

    // A list row of a span across years hands on its own year, whatever the one-year list shows.
    void listRowOfASpanHandsOnItsYear() {
        WindowFixture& f = *m_fixture;
        scanSpan(f, {2025, 12}, {2026, 1});
        f.choose("挑选结婚年", QStringLiteral("2012"));
        auto* list = f.control<QTreeWidget>("超级列表框2");
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("2025年12月1日")); // across a year's end, with the year
        QTreeWidgetItem* row = list->findItems(QStringLiteral("2026年1月5日"), Qt::MatchExactly, 0).value(0);
        QVERIFY(row);
        list->setCurrentItem(row);
        f.window().pickingPage().HandOffPickedDay();
        QCOMPARE(f.text("结婚年"), QStringLiteral("2026"));
        QCOMPARE(f.text("结婚日"), QStringLiteral("5"));
    }

    void compareChosenDays() {
        WindowFixture& f = *m_fixture;
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        click(f, "选项按钮2");
        scanSpan(f, {2025, 10}, {2025, 10});
        click(f, "日历按钮");
        auto* grid = f.control<MonthGrid>("日历视图");
        const std::vector<Date> dates{{2025, 10, 1}, {2025, 10, 6}, {2025, 10, 18}};

        // One day is not enough: the core's message, no window.
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(dates[0]).center());
        click(f, "对比按钮");
        QVERIFY(!f.control<QLabel>("提示标签2")->text().isEmpty());
        QVERIFY(!f.window().findChild<ComparisonDialog*>());

        for (std::size_t i = 1; i < dates.size(); ++i)
            QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(dates[i]).center());
        click(f, "对比按钮");
        auto* dialog = f.window().findChild<ComparisonDialog*>();
        QVERIFY(dialog);
        QTableWidget* table = dialog->table();
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("2025年10月6日"));

        xichen::picking::CompareRequest request;
        request.couple = xichen::app::testing::firstStartCouple();
        request.dates = dates;
        const auto expected = xichen::picking::CompareDays(request);
        QVERIFY(expected.ok());
        // The rules, then the almanac's four rows for this couple (a 马 and a 猴).
        const auto almanacRows = xichen::almanac::comparedRows(dates, xichen::calendar::Branch::fromText("午"),
                                                               xichen::calendar::Branch::fromText("申"));
        QCOMPARE(table->rowCount(),
                 ComparisonDialog::kHeaderRows + static_cast<int>(expected.rules.size() + almanacRows.size()));
        for (std::size_t r = 0; r < almanacRows.size(); ++r) {
            const int row = ComparisonDialog::kHeaderRows + static_cast<int>(expected.rules.size() + r);
            QCOMPARE(table->verticalHeaderItem(row)->text().toStdString(), std::string(almanacRows[r].title));
            for (int c = 0; c < 3; ++c)
                QCOMPARE(table->item(row, c)->text().toStdString(), almanacRows[r].cells[static_cast<std::size_t>(c)]);
        }
        QCOMPARE(table->verticalHeaderItem(table->rowCount() - 1)->text(), QStringLiteral("吉时"));
        QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("评分"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("星期三"));
        QCOMPARE(table->item(3, 0)->text(), QStringLiteral("国庆节、中秋节 休"));
        QCOMPARE(table->item(3, 2)->text(), QStringLiteral("—"));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(table->item(0, c)->text(), QString::number(expected.days[static_cast<std::size_t>(c)].score));
        int bad = 0;
        for (std::size_t r = 0; r < expected.rules.size(); ++r) {
            const int row = ComparisonDialog::kHeaderRows + static_cast<int>(r);
            QCOMPARE(table->verticalHeaderItem(row)->text(),
                     QString::fromUtf8(expected.rules[r].rule.data(),
                                       static_cast<qsizetype>(expected.rules[r].rule.size())));
            for (int c = 0; c < 3; ++c) {
                const xichen::analysis::Verdict verdict = expected.rules[r].cells[static_cast<std::size_t>(c)];
                QTableWidgetItem* cell = table->item(row, c);
                QCOMPARE(cell->text().toStdString(), std::string(xichen::analysis::verdictText(verdict)));
                if (verdict == xichen::analysis::Verdict::Bad) {
                    QCOMPARE(cell->foreground().color(), QColor(0xc0, 0x16, 0x1e));
                    ++bad;
                } else if (verdict == xichen::analysis::Verdict::Good) {
                    QCOMPARE(cell->foreground().color(), QColor(0x2e, 0x7d, 0x32));
                }
            }
        }
        QVERIFY(bad > 0);

        // In the list: the rows selected there.
        dialog->close();
        click(f, "列表按钮");
        auto* list = f.control<QTreeWidget>("超级列表框2");
        list->clearSelection();
        list->findItems(QStringLiteral("10月2日"), Qt::MatchExactly, 0).value(0)->setSelected(true);
        list->findItems(QStringLiteral("10月9日"), Qt::MatchExactly, 0).value(0)->setSelected(true);
        click(f, "对比按钮");
        dialog = f.window().findChild<ComparisonDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->table()->columnCount(), 2);
        QCOMPARE(dialog->table()->horizontalHeaderItem(1)->text(), QStringLiteral("2025年10月9日"));
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(PickingViewsTest)
#include "picking_views_test.moc"
