/*
 * A date field that shows a Gregorian date with its lunar year pillar, month and day, and opens a
 * popup where a date is picked on a month grid or by lunar name. LunarDateEdit holds a
 * calendar::LunarDateBox; each setter changes the box and then calls changed, which repaints and
 * emits dateChanged. LunarCalendarGrid is a QCalendarWidget limited to calendar::kFirstDay through
 * kLastDay that paints each cell's lunar day under its Gregorian day and restyles the calendar's
 * navigation bar through Qt's internal object names. showPopup builds a new popup on each call,
 * and the popup deletes itself when it closes.
 */
#include "app/lunar_date_edit.h"
#include "app/qt_text.h"
#include "app/script_view.h"

#include "app/skin.h"
#include "calendar/calendar_component.h"
#include "calendar/calendar_data.h"
#include "calendar/lunar_entry.h"
#include "calendar/vocabulary.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace xichen::app {
namespace {

QDate qdateOf(const calendar::Date& d) {
    return QDate(d.year, d.month, d.day);
}

} // namespace

LunarCalendarGrid::LunarCalendarGrid(QWidget* parent) : QCalendarWidget(parent) {
    setMinimumDate(qdateOf(calendar::kFirstDay));
    setMaximumDate(qdateOf(calendar::kLastDay));
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(true);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The selectors use the object names Qt gives the calendar's own children. A name that is not
    // present simply matches nothing.
    setStyleSheet(QStringLiteral(
        "QWidget#qt_calendar_navigationbar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #c52a31, stop:1 #8f1118); }"
        "QWidget#qt_calendar_navigationbar QToolButton { color: #f7dc8c; font-weight: bold; font-size: 14px;"
        " background: transparent; border: none; padding: 2px 6px; }"
        "QWidget#qt_calendar_navigationbar QToolButton:hover { background: rgba(255, 255, 255, 40); border-radius: "
        "3px; }"
        "QWidget#qt_calendar_navigationbar QToolButton::menu-indicator { image: none; width: 0; }"
        "QToolButton#qt_calendar_yearbutton { padding-right: 0; }"
        "QToolButton#qt_calendar_monthbutton { padding-left: 0; }"
        "QWidget#qt_calendar_navigationbar QSpinBox { color: #3a241c; background: #fffdf7; }"));
    // The previous and next buttons are found by name and given 16×16 gold-tinted icons. A button
    // that is not found is skipped.
    for (const auto& [name, icon] :
         {std::pair{"qt_calendar_prevmonth", "prev.svg"}, std::pair{"qt_calendar_nextmonth", "next.svg"}}) {
        if (auto* button = findChild<QToolButton*>(QString::fromLatin1(name))) {
            button->setIcon(QIcon(tintedIcon(QString::fromLatin1(icon), QSize(16, 16), QColor(0xf7, 0xdc, 0x8c))));
            button->setIconSize(QSize(16, 16));
        }
    }
    // The header reads the Chinese way, year before month: 1980年6月.
    auto* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* row = bar ? qobject_cast<QHBoxLayout*>(bar->layout()) : nullptr;
    auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* year = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* yearEdit = findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    // Each moved widget is inserted just before the month button, with the index looked up again
    // after each move, so the row reads year button, year box, then month.
    if (row && month && year) {
        for (QWidget* moved : {static_cast<QWidget*>(year), static_cast<QWidget*>(yearEdit)})
            if (moved) {
                row->removeWidget(moved);
                row->insertWidget(row->indexOf(month), moved);
            }
    }
    // The year box that opens on the year button holds digits only: the calendar reads a typed year back
    // from the box's whole text, and a suffix (年) there made it read no number (February 1901, "-0001").
    if (yearEdit)
        yearEdit->setSuffix(QString());
    // The buttons are renamed "6月" and "1980年" after every page change, and once here for the
    // first page.
    connect(this, &QCalendarWidget::currentPageChanged, this, &LunarCalendarGrid::nameShownMonth);
    nameShownMonth();
}

void LunarCalendarGrid::nameShownMonth() {
    if (auto* month = findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton")))
        month->setText(QStringLiteral("%1月").arg(monthShown()));
    if (auto* year = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
        year->setText(QStringLiteral("%1年").arg(yearShown()));
}

// The whole cell is painted here. Weekends (dayOfWeek 6 and 7) are red, today gets a gold outline
// unless it is selected, and days outside the shown month or the range fade to alpha 90. save and
// restore keep the pen and font changes from reaching other cells.
void LunarCalendarGrid::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    painter->save();
    const bool selected = date == selectedDate();
    const bool otherMonth = date.month() != monthShown();
    const bool inRange = date >= minimumDate() && date <= maximumDate();
    painter->fillRect(rect, selected ? QColor(0xa3, 0x15, 0x1d) : QColor(0xff, 0xfb, 0xf2));
    if (date == QDate::currentDate() && !selected) {
        painter->setPen(QPen(QColor(0xe2, 0xb5, 0x5a), 2));
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
    }
    QColor dayInk = date.dayOfWeek() >= 6 ? QColor(0xc0, 0x22, 0x2a) : QColor(0x3a, 0x24, 0x1c);
    QColor lunarInk(0x8a, 0x6a, 0x3a);
    if (selected) {
        dayInk = QColor(0xff, 0xf3, 0xcf);
        lunarInk = QColor(0xf3, 0xd2, 0x7a);
    }
    if (otherMonth || !inRange) {
        dayInk.setAlpha(90);
        lunarInk.setAlpha(90);
    }
    QFont f = painter->font();
    f.setPixelSize(15);
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(dayInk);
    const QRect top(rect.left(), rect.top() + 2, rect.width(), rect.height() / 2);
    painter->drawText(top, Qt::AlignHCenter | Qt::AlignBottom, QString::number(date.day()));

    // The lunar line is looked up only for days in range. When lunarDateOf returns nothing, the
    // cell shows just the Gregorian day.
    if (inRange) {
        const auto lunar =
            calendar::calendar_data::lunarDateOf(calendar::dayNumber({date.year(), date.month(), date.day()}));
        if (lunar) {
            // The first day of a lunar month shows the month's name in bold, red unless the cell
            // is selected; every other day shows the day's name.
            const QString name = lunar->day == 1
                                     ? QString::fromStdString(calendar::lunarMonthName(lunar->month, lunar->leap))
                                     : qtText(calendar::lunarDayName(lunar->day));
            f.setPixelSize(11);
            f.setBold(lunar->day == 1);
            painter->setFont(f);
            painter->setPen(lunar->day == 1 && !selected ? QColor(0xc0, 0x22, 0x2a) : lunarInk);
            const QRect bottom(rect.left(), rect.top() + rect.height() / 2 + 2, rect.width(), rect.height() / 2 - 2);
            painter->drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, inShownScript(name));
        }
    }
    painter->restore();
}

LunarDateEdit::LunarDateEdit(QWidget* parent) : QWidget(parent) {
    // Strong focus lets the keyboard open the popup, and WA_Hover lets the frame change colour
    // while the mouse is over the field.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setToolTip(QStringLiteral("点击选择日期（1901年2月19日至2048年12月31日）"));
}

// setBox and setDate always signal. setByDate and setByLunarDate signal only when the box accepts
// the date, so a rejected date changes nothing and emits nothing.
void LunarDateEdit::setBox(const calendar::LunarDateBox& box) {
    m_box = box;
    changed();
}

void LunarDateEdit::setDate(const calendar::Moment& m) {
    m_box.setDate(m);
    changed();
}

bool LunarDateEdit::setByDate(int year, int month, int day) {
    const bool ok = m_box.SetByDate(year, month, day);
    if (ok)
        changed();
    return ok;
}

bool LunarDateEdit::setByLunarDate(int year, int month, int day, bool leap) {
    const bool ok = m_box.SetByLunarDate(year, month, day, leap);
    if (ok)
        changed();
    return ok;
}

void LunarDateEdit::changed() {
    // The field repaints before the signal, so the new text is drawn for any slot that reads it.
    update();
    emit dateChanged();
}

QString LunarDateEdit::displayText() const {
    const calendar::Date d = m_box.shownDay();
    // Two blanks separate the Gregorian date from the year pillar, lunar month name and lunar day
    // name.
    return QStringLiteral("%1年%2月%3日  %4年%5%6")
        .arg(d.year)
        .arg(d.month)
        .arg(d.day)
        .arg(qtText(m_box.YearPillarText()), QString::fromStdString(m_box.LunarMonthName()),
             qtText(m_box.LunarDayName()));
}

QSize LunarDateEdit::sizeHint() const {
    // The extra 40 px cover the 6 px text inset and the 20 px strip kept for the arrow, with some
    // room to spare.
    return QSize(fontMetrics().horizontalAdvance(displayText()) + 40, fontMetrics().height() + 10);
}

void LunarDateEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame is inset by half a pixel so the one-pixel antialiased border falls on whole
    // pixels. Its colour shows focus first, then hover, then the plain state.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QColor(hasFocus() ? 0xa3151d : underMouse() ? 0xc0902f : 0xd6b27a));
    painter.setBrush(isEnabled() ? QColor(0xfffdf7) : QColor(0xf3ede2));
    painter.drawRoundedRect(frame, 3, 3);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect().adjusted(6, 0, -20, 0), Qt::AlignLeft | Qt::AlignVCenter, inShownScript(displayText()));
    const QSize arrow(10, 6);
    const QRect arrowRect(width() - 15, (height() - arrow.height()) / 2, arrow.width(), arrow.height());
    // The 10×6 arrow is drawn 15 px from the right edge, at the screen's pixel ratio.
    painter.drawPixmap(arrowRect, picture(QStringLiteral("arrow.svg"), arrow, devicePixelRatioF()));
}

void LunarDateEdit::mousePressEvent(QMouseEvent* event) {
    // Only the left button opens the popup.
    if (event->button() == Qt::LeftButton)
        showPopup();
}

void LunarDateEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Space, Return, Enter and F4 open the popup; any other key goes to QWidget.
    case Qt::Key_F4:
        showPopup();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void LunarDateEdit::showPopup() {
    // A Qt::Popup window closes when the user clicks outside it. WA_DeleteOnClose frees it then,
    // so each call builds a fresh one.
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    auto* grid = new LunarCalendarGrid(popup);
    grid->setSelectedDate(qdateOf(m_box.shownDay()));
    layout->addWidget(grid);

    // A lunar date picked by name: year, month (the leap month after its namesake) and day.
    auto* lunarRow = new QWidget(popup);
    lunarRow->setObjectName(QStringLiteral("农历选择行"));
    auto* row = new QHBoxLayout(lunarRow);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(QStringLiteral("农历"), lunarRow));
    auto* year = new QComboBox(lunarRow);
    year->setObjectName(QStringLiteral("农历年"));
    // The years offered run from kFirstDay.year to kLastDay.year.
    for (int y = calendar::kFirstDay.year; y <= calendar::kLastDay.year; ++y)
        year->addItem(QString::number(y));
    auto* month = new QComboBox(lunarRow);
    month->setObjectName(QStringLiteral("农历月"));
    auto* day = new QComboBox(lunarRow);
    day->setObjectName(QStringLiteral("农历日"));
    // Thirty day names are always offered, and a day's index is its number minus one.
    for (int d = 1; d <= 30; ++d)
        day->addItem(qtText(calendar::lunarDayName(d)));
    auto* go = new QPushButton(QStringLiteral("转到"), lunarRow);
    go->setObjectName(QStringLiteral("农历转到"));
    row->addWidget(year);
    row->addWidget(month);
    row->addWidget(day);
    row->addWidget(go);
    auto* problem = new QLabel(lunarRow);
    problem->setObjectName(QStringLiteral("农历提示"));
    problem->setStyleSheet(QStringLiteral("color: #c0161e;"));
    row->addWidget(problem, 1);
    layout->addWidget(lunarRow);
    // An item's data is the month number, made negative for a leap month (闰4 is stored as −4), so
    // a leap month and its namesake stay apart. The previously chosen month is kept when the new
    // year has it; otherwise findData returns -1 and the first month is chosen.
    const auto fillMonths = [year, month] {
        const int keep = month->currentData().toInt();
        month->clear();
        for (const calendar::LunarMonthEntry& m : calendar::monthsOfLunarYear(year->currentText().toInt()))
            month->addItem(QString::fromStdString(calendar::lunarMonthName(m.month, m.leap)),
                           m.leap ? -m.month : m.month);
        month->setCurrentIndex(std::max(0, month->findData(keep)));
    };
    // The connection is made before the year is chosen. fillMonths is also called directly because
    // when the lunar year is the first item, index 0 is already current and no change signal
    // fires.
    connect(year, &QComboBox::currentIndexChanged, popup, fillMonths);
    year->setCurrentIndex(year->findText(QString::number(m_box.LunarYear())));
    fillMonths();
    month->setCurrentIndex(month->findData(m_box.LunarLeap() ? -m_box.LunarMonth() : m_box.LunarMonth()));
    day->setCurrentIndex(m_box.LunarDay() - 1);
    connect(go, &QPushButton::clicked, this, [this, popup, year, month, day, problem] {
        const int m = month->currentData().toInt();
        // The sign of the data gives the leap flag. If the box rejects the date, the popup stays
        // open and shows which month lacks which day.
        if (setByLunarDate(year->currentText().toInt(), std::abs(m), day->currentIndex() + 1, m < 0))
            popup->close();
        else
            problem->setText(QStringLiteral("%1没有%2").arg(month->currentText(), day->currentText()));
    });
    // A click picks the day and closes the popup whatever setByDate returns; activated does the
    // same for a keyboard pick.
    connect(grid, &QCalendarWidget::clicked, this, [this, popup](QDate picked) {
        setByDate(picked.year(), picked.month(), picked.day());
        popup->close();
    });
    connect(grid, &QCalendarWidget::activated, this, [this, popup](QDate picked) {
        setByDate(picked.year(), picked.month(), picked.day());
        popup->close();
    });
    popup->resize(420, 350);
    // The popup opens just below the field's lower-left corner, in screen coordinates.
    QPoint at = mapToGlobal(QPoint(0, height()));
    popup->move(at);
    popup->show();
    // The grid gets focus so the arrow keys and Enter work at once.
    grid->setFocus();
}

} // namespace xichen::app
