// The picked-day list 超级列表框2: its first two columns (日期, 综合评分) stay in view while the
// others scroll sideways, and a click on a column's header sorts the days by that column; a second
// click on the same header puts them back in date order.
#pragma once

#include "calendar/civil_time.h"

#include <QObject>
#include <QTreeWidgetItem>

class QTreeView;
class QTreeWidget;

namespace xichen::app {

/// A row of the list: it keeps its whole date, by which it sorts in date order.
class PickedDayItem : public QTreeWidgetItem {
public:
    /// `bad` marks the columns whose verdict is 凶 (凶, 黑道日, the 妨 months): the list paints them red
    /// and sorts them after the others.
    PickedDayItem(const QStringList& cells, calendar::Date date, QList<bool> bad = {});
    calendar::Date date() const { return m_date; }
    bool operator<(const QTreeWidgetItem& other) const override;

    /// Whether the cell of `column` holds a verdict of 凶.
    bool isBad(int column) const { return m_bad.value(column); }

private:
    calendar::Date m_date;
    QList<bool> m_bad;
};

class PickedDayList : public QObject {
    Q_OBJECT
public:
    /// Columns that stay in view.
    static constexpr int kFixedColumns = 2;

    explicit PickedDayList(QTreeWidget* list);

    /// The column the days are sorted by, or -1 for date order.
    int sortColumn() const { return m_sortColumn; }
    /// Sorts by `column`, or back to date order when the list is already sorted by it.
    void sortBy(int column);
    /// Date order, without a sort mark (after a new scan).
    void resetOrder();

    /// The view over the fixed columns.
    QTreeView* fixedView() const { return m_fixed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeFixedView();

    QTreeWidget* m_list;
    QTreeView* m_fixed;
    int m_sortColumn = -1;
};

} // namespace xichen::app
