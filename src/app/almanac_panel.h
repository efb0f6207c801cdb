// The almanac's day page beside the detailed analysis: a tool window at the right of the main window with the
// page of the analysed day (建除, 值神, 冲煞, the 神煞, the grade), its 宜 in red and 忌 in black (a click on an
// item shows the reason), and the couple's ceremony hours (吉时).
#pragma once

#include "almanac/almanac.h"

#include <QWidget>
#include <optional>

class QLabel;
class QListWidget;

namespace xichen::app {

class AlmanacPanel : public QWidget {
    Q_OBJECT
public:
    explicit AlmanacPanel(QWidget* owner);

    /// Shows the page of a day for partners of the given year branches; false outside the almanac's days.
    bool showDay(const calendar::Date& day, std::optional<calendar::Branch> groom,
                 std::optional<calendar::Branch> bride);

    /// The reason shown for the item last clicked.
    QString reason() const;
    /// The 宜 and 忌 lists and the ceremony hours as shown, for tests.
    QListWidget* yiList() const { return m_yi; }
    QListWidget* jiList() const { return m_ji; }
    QListWidget* hourList() const { return m_hours; }

private:
    QLabel* m_title;
    QLabel* m_facts;
    QListWidget* m_yi;
    QListWidget* m_ji;
    QLabel* m_reason;
    QListWidget* m_hours;
    QLabel* m_note;
};

} // namespace xichen::app
