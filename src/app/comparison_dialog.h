// The 对比 window of the picking page: two to four days side by side, the rules as rows and the days as
// columns, each cell 吉 or 凶 in the colours of the findings table, under rows of score, weekday, lunar
// date and holiday.
#pragma once

#include "analysis/records.h"
#include "calendar/civil_time.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class QTableWidget;

namespace xichen::app {

/// One compared day's header cells.
struct ComparedDay {
    calendar::Date date;
    int score = 0;
    QString weekday; // "星期六"
    QString lunar;   // "八月初十"
    QString holiday; // "国庆节 休", "未公布" or empty
};

/// One row across the compared days: a rule's verdicts (吉, 凶, 未判), shown as `verdicts` and coloured by
/// `values`, or an almanac row's texts (no values).
struct ComparedRow {
    QString rule;
    QStringList verdicts;
    std::vector<analysis::Verdict> values;
};

class ComparisonDialog : public QDialog {
    Q_OBJECT
public:
    /// The number of header rows above the rules.
    static constexpr int kHeaderRows = 4;

    ComparisonDialog(const std::vector<ComparedDay>& days, const std::vector<ComparedRow>& rows,
                     QWidget* parent = nullptr);
    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table = nullptr;
};

} // namespace xichen::app
