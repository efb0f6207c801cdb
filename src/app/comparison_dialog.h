// The 对比 window of the picking page: two to four days side by side, the rules as rows and the days as
// columns, each cell 吉 or 凶 in the colours of the findings table, under rows of score, weekday, lunar
// date and holiday.
#pragma once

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

/// One rule across the compared days: "吉" or "凶" per day (empty where the rule does not judge).
struct ComparedRow {
    QString rule;
    QStringList verdicts;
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
