// The 日历 view on its own: where each day sits, moving through the months of a span, the hover text,
// the double-click, choosing days for the comparison and the colours of kept and forbidden days.
#include "app/month_grid.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using xichen::app::CalendarDay;
using xichen::app::MonthGrid;
using xichen::calendar::Date;
using xichen::picking::YearMonth;

namespace {

// Every day of October to December 2025: scored 90, kept on the 6th, 2 rules hit on the 9th, 国庆 marks.
std::vector<CalendarDay> autumn2025() {
    std::vector<CalendarDay> days;
    for (int month = 10; month <= 12; ++month)
        for (int d = 1; d <= xichen::calendar::daysInMonth(2025, month); ++d) {
            CalendarDay day;
            day.date = {2025, month, d};
            day.weekday = (xichen::calendar::weekday(day.date) + 6) % 7 + 1;
            day.lunar = QStringLiteral("初五");
            day.pillar = QStringLiteral("甲子");
            day.score = 90;
            if (month == 10 && d <= 8)
                day.holiday = xichen::calendar::Holiday{"国庆节、中秋节", xichen::calendar::HolidayKind::DayOff};
            if (month == 10 && d == 11)
                day.holiday = xichen::calendar::Holiday{"国庆节、中秋节", xichen::calendar::HolidayKind::WorkDay};
            if (month == 10 && d == 6) {
                day.kept = true;
                day.score = 98;
            }
            if (month == 10 && d == 9)
                day.rulesHit = {QStringLiteral("月厌日分析"), QStringLiteral("受死日分析")};
            days.push_back(day);
        }
    return days;
}

} // namespace

class MonthGridTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_grid = std::make_unique<MonthGrid>();
        m_grid->resize(788, 316);
        m_grid->setSpan({2025, 10}, {2025, 12}, autumn2025());
    }
    void cleanup() { m_grid.reset(); }

    // Weeks start on Monday: 2025-10-01 is a Wednesday, the third cell of the first row; every day of
    // the month is found again under the centre of its own cell, and the blank cells hold no day.
    void daysSitInTheirCells() {
        MonthGrid& grid = *m_grid;
        const QRect first = grid.cellRect({2025, 10, 1});
        const QRect monday = grid.cellRect({2025, 10, 6});
        QCOMPARE(first.top(), grid.cellRect({2025, 10, 5}).top());
        QVERIFY(monday.top() > first.top());
        QCOMPARE(monday.left(), grid.cellRect({2025, 10, 27}).left());
        QCOMPARE(monday.left(), 0);                                       // Monday is the first column
        QCOMPARE(first.left(), grid.width() * 2 / 7);                     // Wednesday the third
        QCOMPARE(grid.cellRect({2025, 10, 5}).right(), grid.width() - 1); // Sunday the last
        for (int d = 1; d <= 31; ++d)
            QCOMPARE(grid.dateAt(grid.cellRect({2025, 10, d}).center()), (std::optional<Date>(Date{2025, 10, d})));
        QCOMPARE(grid.dateAt(QPoint(first.left() - first.width() / 2, first.center().y())), std::optional<Date>());
        QVERIFY(grid.cellRect({2025, 11, 1}).isEmpty()); // not the month shown
    }

    void arrowsWheelAndKeysStayInTheSpan() {
        MonthGrid& grid = *m_grid;
        auto* back = grid.findChild<QToolButton*>(QStringLiteral("上月按钮"));
        auto* forward = grid.findChild<QToolButton*>(QStringLiteral("下月按钮"));
        QVERIFY(back && forward);
        QVERIFY(!back->isEnabled());
        forward->click();
        QCOMPARE(grid.month(), (YearMonth{2025, 11}));
        QWheelEvent down(QPointF(100, 100), QPointF(100, 100), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase,
                         false);
        QApplication::sendEvent(&grid, &down);
        QCOMPARE(grid.month(), (YearMonth{2025, 12}));
        QVERIFY(!forward->isEnabled());
        QApplication::sendEvent(&grid, &down); // past the last month: stays
        QCOMPARE(grid.month(), (YearMonth{2025, 12}));
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.month(), (YearMonth{2025, 11}));
        QTest::keyClick(&grid, Qt::Key_Home);
        QCOMPARE(grid.month(), (YearMonth{2025, 10}));
        QVERIFY(!grid.showMonth({2026, 1}));
        QCOMPARE(grid.month(), (YearMonth{2025, 10}));
    }

    void hoverText() {
        QCOMPARE(m_grid->hoverText({2025, 10, 6}),
                 QStringLiteral("2025年10月6日 星期一\n日柱：甲子    农历：初五\n评分：98（入选）\n"
                                "假日：国庆节、中秋节（休）\n所犯：无"));
        QCOMPARE(
            m_grid->hoverText({2025, 10, 9}),
            QStringLiteral("2025年10月9日 星期四\n日柱：甲子    农历：初五\n评分：90\n所犯：月厌日分析、受死日分析"));
        QCOMPARE(m_grid->hoverText({2025, 10, 11}).split(QLatin1Char('\n')).value(3),
                 QStringLiteral("假日：国庆节、中秋节（班）"));
        QVERIFY(m_grid->hoverText({2026, 1, 1}).isEmpty()); // not scanned

        // A year whose holidays are not yet published says so rather than showing nothing.
        CalendarDay later;
        later.date = {2027, 1, 1};
        later.weekday = 5;
        later.lunar = QStringLiteral("廿四");
        later.pillar = QStringLiteral("乙丑");
        m_grid->setSpan({2027, 1}, {2027, 1}, {later});
        QVERIFY(m_grid->hoverText({2027, 1, 1}).contains(QStringLiteral("假日：放假安排未公布")));
        // Nor for years before the table's first.
        later.date = {2007, 1, 1};
        m_grid->setSpan({2007, 1}, {2007, 1}, {later});
        QVERIFY(m_grid->hoverText({2007, 1, 1}).contains(QStringLiteral("假日：放假安排未收录")));
    }

    void doubleClickHandsTheDayOn() {
        MonthGrid& grid = *m_grid;
        QSignalSpy activated(&grid, &MonthGrid::dayActivated);
        QTest::mouseDClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 10, 17}).center());
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.front().front().value<Date>(), (Date{2025, 10, 17}));
        // A double click as the mouse gives it, a press before the double click: it does not also choose the
        // day for the comparison, nor let a chosen one go.
        const auto doubleClick = [&](int day) {
            QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 10, day}).center());
            QTest::mouseDClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 10, day}).center());
        };
        doubleClick(16);
        QVERIFY(grid.chosen().empty());
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 10, 20}).center());
        doubleClick(20);
        QCOMPARE(grid.chosen(), std::vector<Date>{(Date{2025, 10, 20})});
        QCOMPARE(activated.count(), 3);
        activated.clear();
        // A blank cell and the title hand nothing on.
        const QRect first = grid.cellRect({2025, 10, 1});
        QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(first.left() - 10, first.center().y()));
        QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(grid.width() / 2, 10));
        QCOMPARE(activated.count(), 0);
    }

    void clicksChooseUpToFourDays() {
        MonthGrid& grid = *m_grid;
        for (int d : {3, 4, 5, 6, 7})
            QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 10, d}).center());
        QCOMPARE(grid.chosen(), (std::vector<Date>{{2025, 10, 3}, {2025, 10, 4}, {2025, 10, 5}, {2025, 10, 6}}));
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 10, 4}).center()); // let go
        grid.step(1);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.cellRect({2025, 11, 20}).center()); // another month
        QCOMPARE(grid.chosen(), (std::vector<Date>{{2025, 10, 3}, {2025, 10, 5}, {2025, 10, 6}, {2025, 11, 20}}));
        grid.setSpan({2025, 10}, {2025, 12}, autumn2025()); // a new scan forgets them
        QVERIFY(grid.chosen().empty());
    }

    // Kept days are filled light red, days hitting a forbidding rule grey, weekends cream, other days white.
    void coloursOfTheDays() {
        MonthGrid& grid = *m_grid;
        const QImage image = grid.grab().toImage();
        const auto fillOf = [&](int day) {
            const QRect cell = grid.cellRect({2025, 10, day});
            return image.pixelColor(cell.left() + 4, cell.bottom() - 4);
        };
        const QColor kept = fillOf(6), forbidden = fillOf(9), weekend = fillOf(18), ordinary = fillOf(16);
        QVERIFY(kept.red() > kept.green() + 10);                    // reddish
        QVERIFY(std::abs(forbidden.red() - forbidden.green()) < 8); // grey
        QVERIFY(forbidden.lightness() < ordinary.lightness() - 20);
        QCOMPARE(ordinary, QColor(Qt::white));
        QVERIFY(weekend != ordinary && weekend != kept);
    }

    // Each day has its own look: kept, 凶, below the limit, removed by a filter; a kept 凶 day is 凶 framed red.
    void theFourLooks_data() {
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("aboveLimit");
        QTest::addColumn<bool>("bad");
        QTest::addColumn<int>("look");
        using xichen::app::DayLook;
        QTest::newRow("kept") << true << true << false << int(DayLook::Kept);
        QTest::newRow("kept with the limit off, 凶") << true << true << true << int(DayLook::Kept);
        QTest::newRow("凶 below the limit") << false << false << true << int(DayLook::Bad);
        QTest::newRow("below the limit") << false << false << false << int(DayLook::BelowLimit);
        QTest::newRow("filtered") << false << true << false << int(DayLook::Filtered);
        QTest::newRow("filtered 凶") << false << true << true << int(DayLook::Filtered);
    }
    void theFourLooks() {
        QFETCH(bool, kept);
        QFETCH(bool, aboveLimit);
        QFETCH(bool, bad);
        QFETCH(int, look);
        CalendarDay day;
        day.kept = kept;
        day.aboveLimit = aboveLimit;
        if (bad)
            day.rulesHit = {QStringLiteral("月厌日分析")};
        QCOMPARE(int(xichen::app::dayLook(day)), look);
    }

    // The four looks drawn: four different cells (Monday to Thursday, no holiday), and the legend under the grid.
    void theFourLooksDrawnApart() {
        std::vector<CalendarDay> days = autumn2025();
        const auto at = [&](int d) -> CalendarDay& { return days[static_cast<std::size_t>(d - 1)]; };
        at(13).kept = true;                               // Monday: kept
        at(14).rulesHit = {QStringLiteral("月厌日分析")}; // Tuesday: 凶
        at(15).aboveLimit = false;                        // Wednesday: below the limit
        at(16).aboveLimit = true;                         // Thursday: removed by a filter
        MonthGrid& grid = *m_grid;
        grid.setSpan({2025, 10}, {2025, 12}, days);
        const QImage image = grid.grab().toImage();
        const auto patch = [&](int d) {
            const QRect cell = grid.cellRect({2025, 10, d});
            return image.copy(cell.left() + 3, cell.bottom() - 12, 10, 10);
        };
        const QImage looks[] = {patch(13), patch(14), patch(15), patch(16)};
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                QVERIFY2(looks[i] != looks[j], qPrintable(QStringLiteral("%1 and %2 look alike").arg(i).arg(j)));
        const QRect lastRow = grid.cellRect({2025, 10, 31});
        QVERIFY(lastRow.bottom() < grid.height() - 16); // room for the legend
        bool swatch = false;
        for (int x = 0; x < 40 && !swatch; ++x)
            swatch =
                image.pixelColor(x, grid.height() - 10).red() > image.pixelColor(x, grid.height() - 10).green() + 10;
        QVERIFY(swatch); // the kept day's swatch leads the legend
    }

private:
    std::unique_ptr<MonthGrid> m_grid;
};

QTEST_MAIN(MonthGridTest)
#include "month_grid_test.moc"
