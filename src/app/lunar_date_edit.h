// The lunar date box (农历日期框) of the window: shows a Gregorian day with its lunar date and picks a
// day from a month grid whose cells carry the lunar day names. It wraps the calendar's date box model,
// so the commands read and write it exactly as they read and write the model.
#pragma once

#include "calendar/lunar_date_box.h"

#include <QCalendarWidget>
#include <QDate>
#include <QWidget>

namespace xichen::app {

/// The month grid of the drop-down: each cell shows the Gregorian day and, below it, the lunar day
/// name (the lunar month's name on its first day).
class LunarCalendarGrid : public QCalendarWidget {
    Q_OBJECT
public:
    explicit LunarCalendarGrid(QWidget* parent = nullptr);

    /// The header's two buttons: "1980年" and "6月" for the month shown.
    void nameShownMonth();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
};

class LunarDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit LunarDateEdit(QWidget* parent = nullptr);

    const calendar::LunarDateBox& box() const { return m_box; }
    /// Replaces the model, as a command leaves it.
    void setBox(const calendar::LunarDateBox& box);

    /// The box's Date: write shows the moment's day (ignored outside the range); read gives the shown
    /// day at 23:59:59.
    void setDate(const calendar::Moment& m);
    calendar::Moment date() const { return m_box.date(); }
    bool setByDate(int year, int month, int day);
    bool setByLunarDate(int year, int month, int day);

    /// What the box shows, such as "1980年6月14日  庚申年五月初三".
    QString displayText() const;

    QSize sizeHint() const override;

signals:
    void dateChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void showPopup();
    void changed();

    calendar::LunarDateBox m_box;
};

} // namespace xichen::app
