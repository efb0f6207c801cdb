// The 日历 view of the picking page: one month of a scanned span at a time, drawn as Chinese wall
// calendars draw it (weeks from Monday, the day of the month large, the lunar day under it), with each
// day's score and holiday mark. Each day has one of four looks, explained by a legend under the grid: kept
// (red), 凶 (hits a forbidding rule: grey, and framed red when kept all the same), below the score limit
// (plain) and removed by a filter or an exclusion (hatched). A day the almanac marks 宜嫁娶 carries a small
// red 宜 in its lower left corner.
#pragma once

#include "calendar/civil_time.h"
#include "calendar/holidays.h"
#include "picking/day_scan.h"

#include <QFont>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;
class QToolButton;

namespace xichen::app {

/// One scanned day as the grid shows it.
struct CalendarDay {
    calendar::Date date;
    int weekday = 1;          // 1 = Monday … 7 = Sunday
    QString lunar;            // "初五"; the month's name on 初一, the term's on a term day
    bool lunarMarked = false; // `lunar` is a month name or a term
    QString pillar;           // the day pillar
    int score = 100;
    bool kept = false;
    bool aboveLimit = false; // the score passes the limit (or no limit is set): not kept, a filter removed it
    std::optional<calendar::Holiday> holiday;
    QStringList rulesHit; // the findings rows the day hits (each marked 凶)
    QString almanac;      // the almanac page on weddings: 宜, 忌 or — (empty: no page); 宜 gets a mark
};

/// How the grid draws a day.
enum class DayLook { Kept, Bad, BelowLimit, Filtered };
/// A day's look: removed by a filter when it passed the limit but was not kept; else 凶 when it hits a rule
/// and was not kept; else kept or below the limit.
DayLook dayLook(const CalendarDay& day);

/// What the views say of a year the holiday table does not hold: 放假安排未公布 after its last year,
/// 放假安排未收录 before its first; empty for the years it holds.
QString missingHolidaysText(int year);

class MonthGrid : public QWidget {
    Q_OBJECT
public:
    /// The largest number of days that can be chosen for the comparison.
    static constexpr int kMaxChosen = 4;

    explicit MonthGrid(QWidget* parent = nullptr);

    /// Shows a scanned span: whole months from `first` to `last`, the days in date order (days outside
    /// the span are ignored). Moves to `first` and forgets the chosen days.
    void setSpan(picking::YearMonth first, picking::YearMonth last, std::vector<CalendarDay> days);

    picking::YearMonth month() const { return m_month; }
    picking::YearMonth firstMonth() const { return m_first; }
    picking::YearMonth lastMonth() const { return m_last; }
    /// Shows the month `month` when it lies in the span; returns whether it does.
    bool showMonth(picking::YearMonth month);
    /// One month on (+1) or back (-1), within the span.
    void step(int months);

    /// The scanned day of a date, or nullptr.
    const CalendarDay* day(const calendar::Date& date) const;
    /// The day under a point of the widget in the month shown, or nullopt.
    std::optional<calendar::Date> dateAt(QPoint point) const;
    /// The cell of a date in the month shown (empty when it is not shown).
    QRect cellRect(const calendar::Date& date) const;
    /// The text shown when the mouse rests on a day.
    QString hoverText(const calendar::Date& date) const;

    /// The days chosen for the comparison, in the order they were chosen.
    const std::vector<calendar::Date>& chosen() const { return m_chosen; }
    /// Chooses a day, or lets it go when it was chosen; a fifth day is refused. Returns whether it changed.
    bool toggleChosen(const calendar::Date& date);

signals:
    /// A day was double-clicked: it goes to the detailed analysis (and is not chosen by the double click).
    void dayActivated(xichen::calendar::Date date);
    void monthChanged();
    void chosenChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    bool event(QEvent* e) override;

private:
    void updateArrows();
    void paintLegend(QPainter& p) const;
    QRect gridArea() const;
    int leadingBlanks() const; // cells before the 1st of the month shown

    std::vector<CalendarDay> m_days;
    picking::YearMonth m_first, m_last, m_month;
    bool m_hasSpan = false;
    std::vector<calendar::Date> m_chosen;
    int m_wheelRest = 0;
    std::optional<calendar::Date> m_pressToggled; // the day the last press chose or let go
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QFont m_dayFont, m_smallFont, m_titleFont, m_badgeFont;
};

} // namespace xichen::app
