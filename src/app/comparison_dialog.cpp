/*
 * Builds a read-only comparison table with one column per day: four header rows (score, weekday,
 * lunar date, holiday) and then one row per rule. Header cells get a cream background, and the
 * highest score is shown bold in red. A rule cell is bold green for Good, bold red for Bad and
 * plain otherwise. Column titles come from each day's date, and row titles from the four fixed
 * names followed by each row's rule.
 */
#include "app/comparison_dialog.h"

#include "app/skin.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace xichen::app {
namespace {

const QColor kGood{0x2e, 0x7d, 0x32}; // the findings table's 吉
const QColor kBad{0xc0, 0x16, 0x1e};  // and its 凶

// Cells can be selected but not edited, and their text is centred.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ComparisonDialog::ComparisonDialog(const std::vector<ComparedDay>& days, const std::vector<ComparedRow>& rows,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("对比窗口"));
    setWindowTitle(QStringLiteral("吉日对比"));
    const int columns = static_cast<int>(days.size());
    // Rows are the header rows plus one per rule; for example, 12 rules give 16 rows.
    m_table = new QTableWidget(kHeaderRows + static_cast<int>(rows.size()), columns, this);
    m_table->setObjectName(QStringLiteral("对比表"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);

    QStringList titles,
        rowTitles{QStringLiteral("评分"), QStringLiteral("星期"), QStringLiteral("农历"), QStringLiteral("假日")};
    for (const ComparedDay& day : days)
        titles << QStringLiteral("%1年%2月%3日").arg(day.date.year).arg(day.date.month).arg(day.date.day);
    for (const ComparedRow& row : rows)
        rowTitles << row.rule;
    m_table->setHorizontalHeaderLabels(titles);
    m_table->setVerticalHeaderLabels(rowTitles);

    // best starts at -1, so any score of zero or more replaces it. Tied days all get the
    // highlight, and with no days the loop below never runs.
    int best = -1;
    for (const ComparedDay& day : days)
        best = std::max(best, day.score);
    for (int c = 0; c < columns; ++c) {
        const ComparedDay& day = days[static_cast<std::size_t>(c)];
        // An empty holiday is shown as a dash rather than as a blank cell.
        const QString header[kHeaderRows] = {QString::number(day.score), day.weekday, day.lunar,
                                             day.holiday.isEmpty() ? QStringLiteral("—") : day.holiday};
        for (int r = 0; r < kHeaderRows; ++r) {
            QTableWidgetItem* item = cell(header[r]);
            item->setBackground(palette::kCream);
            // Only row 0, the score, can be highlighted.
            if (r == 0 && day.score == best) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setForeground(kBad);
            }
            m_table->setItem(r, c, item);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // QStringList::value returns an empty string when a row has fewer verdicts than there
            // are days, so a short row leaves blank cells.
            const QString verdict = rows[r].verdicts.value(c);
            QTableWidgetItem* item = cell(verdict);
            if (verdict.size() > 4)
                item->setToolTip(verdict); // the almanac's reasons can be longer than the column
            const std::vector<analysis::Verdict>& values = rows[r].values;
            // Almanac rows have no values, and a short values list gives nullopt; such cells stay
            // uncoloured, like any verdict that is neither Good nor Bad.
            const auto value = static_cast<std::size_t>(c) < values.size()
                                   ? std::optional(values[static_cast<std::size_t>(c)])
                                   : std::nullopt;
            if (value == analysis::Verdict::Good || value == analysis::Verdict::Bad) {
                item->setForeground(value == analysis::Verdict::Good ? kGood : kBad);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_table->setItem(kHeaderRows + static_cast<int>(r), c, item);
        }
    }
    // The day columns share the width equally, while every row keeps a fixed height of 22 pixels.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("各规则在所选日子的吉凶；评分最高者标红。"), this);
    layout->addWidget(note);
    layout->addWidget(m_table);
    // The width grows by 150 pixels per day; for example, three days give 650 pixels, and the
    // height is always 640.
    resize(200 + 150 * columns, 640);
}

} // namespace xichen::app
