/*
 * Lays a second tree view over the left edge of the picked-day list, sharing its model and
 * selection, so the first kFixedColumns columns stay put while the list scrolls sideways. The two
 * views' vertical scroll bars mirror each other, and the fixed columns follow the list's widths.
 * Header clicks on either view reach sortBy(). sortBy() sets two file-level globals, which
 * PickedDayItem::operator< reads while sortItems runs, and resets them afterwards. resetOrder()
 * sorts by date, oldest first, without a sort mark.
 */
#include "app/picked_day_list.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>

namespace xichen::app {
namespace {

/// How the list is being sorted, read by the rows while they are compared: by this column (0 the date,
/// -1 none), the date newest first or else oldest first.
int g_sortColumn = -1;
bool g_newestFirst = false;

} // namespace

PickedDayItem::PickedDayItem(const QStringList& cells, calendar::Date date, QList<bool> bad)
    : QTreeWidgetItem(cells), m_date(date), m_bad(std::move(bad)) {}

// sortItems always runs ascending, so this order alone decides every direction.
bool PickedDayItem::operator<(const QTreeWidgetItem& other) const {
    // Every row of the list must be a PickedDayItem.
    const auto& that = static_cast<const PickedDayItem&>(other);
    const int column = g_sortColumn;
    // Column 0 and -1 go straight to date order.
    if (column > 0) {
        bool numbers = false, otherNumber = false;
        const int mine = text(column).toInt(&numbers);
        const int theirs = that.text(column).toInt(&otherNumber);
        // Two different numbers: the higher one sorts first, so 98 comes before 95.
        if (numbers && otherNumber && mine != theirs)
            return mine > theirs; // scores best first
        // When either cell is not a number: a good verdict comes before a bad one, and equal
        // verdicts sort by text.
        if (!(numbers && otherNumber)) {
            // Good verdicts before bad ones, then in character order.
            const bool bad = isBad(column), otherBad = that.isBad(column);
            if (bad != otherBad)
                return otherBad;
            if (text(column) != that.text(column))
                return text(column) < that.text(column);
        }
    }
    // Ties end in date order, newest first only when sorting by the date column.
    return g_newestFirst ? that.m_date < m_date : m_date < that.m_date;
}

PickedDayList::PickedDayList(QTreeWidget* list) : QObject(list), m_list(list) {
    // A child of the list, so it is drawn over the list's left columns.
    m_fixed = new QTreeView(list);
    m_fixed->setObjectName(QStringLiteral("固定列视图"));
    m_fixed->setModel(list->model());
    // Sharing the selection model makes a row selected in either view selected in both.
    m_fixed->setSelectionModel(list->selectionModel());
    m_fixed->setRootIsDecorated(false);
    m_fixed->setUniformRowHeights(true);
    m_fixed->setAlternatingRowColors(true);
    m_fixed->setSelectionMode(list->selectionMode());
    m_fixed->setAllColumnsShowFocus(true);
    // Keeps keyboard focus on the list itself.
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both scroll bars hidden; the vertical position follows the list through the connections
    // below.
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->header()->setStretchLastSection(false);
    m_fixed->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixed->header()->setSectionsMovable(false);
    m_fixed->header()->setSectionsClickable(true);
    m_fixed->setStyleSheet(QStringLiteral("QTreeView { border: none; border-right: 2px solid #c99b4f; }"));
    // Only the fixed columns show here.
    for (int c = kFixedColumns; c < list->columnCount(); ++c)
        m_fixed->setColumnHidden(c, true);

    list->header()->setSectionsClickable(true);
    // No sort mark until the first sortBy().
    list->header()->setSortIndicatorShown(false);
    connect(list->header(), &QHeaderView::sectionClicked, this, &PickedDayList::sortBy);
    connect(m_fixed->header(), &QHeaderView::sectionClicked, this, &PickedDayList::sortBy);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, m_fixed->verticalScrollBar(), &QScrollBar::setValue);
    // The mirroring does not loop, since setting a scroll bar to its current value emits nothing.
    connect(m_fixed->verticalScrollBar(), &QScrollBar::valueChanged, list->verticalScrollBar(), &QScrollBar::setValue);
    // A fixed column resized in the list resizes the overlay too, and the overlay's width follows.
    connect(list->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < kFixedColumns) {
            m_fixed->setColumnWidth(column, size);
            placeFixedView();
        }
    });
    // A double click on a fixed cell is a double click on the row.
    connect(m_fixed, &QTreeView::doubleClicked, this, [list](const QModelIndex& index) {
        if (QTreeWidgetItem* item = list->topLevelItem(index.row()))
            emit list->itemDoubleClicked(item, index.column());
    });
    // Resize, show and layout events on the list or its viewport place the overlay again.
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
    placeFixedView();
}

void PickedDayList::placeFixedView() {
    int width = 0;
    for (int c = 0; c < kFixedColumns; ++c) {
        m_fixed->setColumnWidth(c, m_list->columnWidth(c));
        width += m_list->columnWidth(c);
    }
    const QRect viewport = m_list->viewport()->geometry();
    // Starting at the header's top lets the overlay's own header cover the list's header.
    const int top = m_list->header()->isHidden() ? viewport.top() : m_list->header()->geometry().top();
    // The extra 2 pixels hold the 2-pixel right border of the style sheet.
    m_fixed->setGeometry(viewport.left(), top, width + 2, viewport.bottom() - top + 1);
    m_fixed->verticalScrollBar()->setValue(m_list->verticalScrollBar()->value());
}

bool PickedDayList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        placeFixedView();
    return QObject::eventFilter(watched, event);
}

void PickedDayList::sortBy(int column) {
    // A second click on the same column goes back to date order.
    if (column == m_sortColumn) {
        resetOrder();
        return;
    }
    m_sortColumn = column;
    // Scores best first; the date newest first; verdicts good before bad; equal cells in date order.
    g_sortColumn = column;
    // Only the date column sorts newest first.
    g_newestFirst = column == 0;
    m_list->sortItems(column, Qt::AscendingOrder);
    // Reset right after sorting, so that comparisons outside sortBy() fall back to date order.
    g_sortColumn = -1;
    g_newestFirst = false;
    // The mark points down for the date and score columns (newest and best first) and up for the
    // others.
    const Qt::SortOrder mark = column <= 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    for (QHeaderView* header : {m_list->header(), m_fixed->header()}) {
        header->setSortIndicator(column, mark);
        header->setSortIndicatorShown(true);
    }
    m_list->scrollToTop();
}

void PickedDayList::resetOrder() {
    m_sortColumn = -1;
    // Column 0 with g_newestFirst false gives date order, oldest first.
    g_sortColumn = 0;
    m_list->sortItems(0, Qt::AscendingOrder);
    g_sortColumn = -1;
    for (QHeaderView* header : {m_list->header(), m_fixed->header()})
        header->setSortIndicatorShown(false);
    m_list->scrollToTop();
}

} // namespace xichen::app
