/*
 * Paints one month of a span of months as a Monday-first grid of six rows. A title band and a
 * weekday band sit above the grid and a legend band below it. setSpan stores the days, sorted by
 * date, and shows the first month; the arrows, the wheel and the keys all move through step, which
 * clamps to the span. cellRect, dateAt and paintEvent split the grid with the same integer
 * arithmetic, so a hovered or clicked point maps to the cell that was drawn. A single click
 * toggles a day in the chosen list, and a double click emits dayActivated. A hover shows hoverText
 * in a tooltip tied to the cell.
 */
#include "app/month_grid.h"
#include "app/qt_text.h"
#include "app/script_view.h"

#include "app/skin.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

namespace xichen::app {
namespace {

// Fixed band heights in pixels; gridArea gets whatever height is left.
constexpr int kTitleHeight = 30;
constexpr int kWeekdayHeight = 22;
// Six rows always hold a month: at most 6 leading blanks plus 31 days is 37 slots, fewer than 42.
constexpr int kRows = 6;
constexpr int kLegendHeight = 20;

const QColor kKeptRed{0xc0, 0x16, 0x1e};
const QColor kKeptFill{0xfb, 0xdc, 0xd8};
const QColor kForbiddenInk{0x3b, 0x3b, 0x3b};
const QColor kForbiddenFill{0xd9, 0xd9, 0xd6};
const QColor kWeekendFill{0xfb, 0xf1, 0xe0};
const QColor kForbiddenWeekendFill{0xd3, 0xcd, 0xc2};
const QColor kBlankFill{0xf4, 0xf1, 0xec};
const QColor kLine{0xe0, 0xd3, 0xbd};
const QColor kDayOffBadge{0x2e, 0x7d, 0x32};
const QColor kWorkDayBadge{0x5f, 0x5f, 0x5f};
const QColor kChosen{0x1f, 0x5f, 0xbf};
const QColor kMuted{0x8a, 0x7f, 0x74};
const QColor kHatch{0xb8, 0xae, 0xa2};

// Index 0 is Monday, as in the grid's columns. hoverText indexes this with `weekday - 1`, so a
// day's weekday is expected to run 1 to 7 from Monday.
const QString kWeekdayNames[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                 QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};

// No zero padding: month 3 gives "3月".
QString monthTitle(picking::YearMonth m) {
    return QStringLiteral("%1年%2月").arg(m.year).arg(m.month);
}

} // namespace

// The order of the tests sets which state wins. A day that is not kept and is above the limit is
// Filtered even when it hits rules. A day that is not kept but hits a rule is Bad. A kept day is
// Kept whatever rules it hits. Everything else is BelowLimit.
DayLook dayLook(const CalendarDay& day) {
    if (!day.kept && day.aboveLimit)
        return DayLook::Filtered;
    if (!day.kept && !day.rulesHit.isEmpty())
        return DayLook::Bad;
    return day.kept ? DayLook::Kept : DayLook::BelowLimit;
}

// Empty for years from kFirstHolidayYear to kLastHolidayYear. Later years get the
// not-yet-published note and earlier years the not-recorded note.
QString missingHolidaysText(int year) {
    if (year > calendar::kLastHolidayYear)
        return QStringLiteral("放假安排未公布");
    if (year < calendar::kFirstHolidayYear)
        return QStringLiteral("放假安排未收录");
    return {};
}

MonthGrid::MonthGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("日历视图"));
    // WheelFocus lets a click or the wheel give the grid focus, so the arrow keys then work.
    setFocusPolicy(Qt::WheelFocus);
    setMouseTracking(true);
    m_dayFont = font();
    m_dayFont.setPixelSize(17);
    m_dayFont.setBold(true);
    m_smallFont = font();
    m_smallFont.setPixelSize(11);
    m_titleFont = font();
    m_titleFont.setPixelSize(15);
    m_titleFont.setBold(true);
    m_badgeFont = font();
    m_badgeFont.setPixelSize(10);
    m_badgeFont.setBold(true);

    // The arrow buttons take no focus, so keyboard focus stays on the grid after they are clicked.
    const auto arrow = [this](const char* name, Qt::ArrowType type, int months) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromUtf8(name));
        button->setArrowType(type);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, months] { step(months); });
        return button;
    };
    m_back = arrow("上月按钮", Qt::LeftArrow, -1);
    m_forward = arrow("下月按钮", Qt::RightArrow, +1);
    // Called only after both buttons exist, since updateArrows uses both.
    updateArrows();
}

// `days` must be sorted by date, because day() searches them with lower_bound. A span whose first
// month comes after its last leaves the grid empty. Both signals are emitted even when nothing
// changed, and the chosen days are dropped.
void MonthGrid::setSpan(picking::YearMonth first, picking::YearMonth last, std::vector<CalendarDay> days) {
    m_days = std::move(days);
    m_first = first;
    m_last = last;
    m_month = first;
    m_hasSpan = first.index() <= last.index();
    m_chosen.clear();
    updateArrows();
    update();
    emit monthChanged();
    emit chosenChanged();
}

// Returns false, and changes nothing, outside the span or with no span. It returns true for the
// month already shown but emits monthChanged only on a real change.
bool MonthGrid::showMonth(picking::YearMonth month) {
    if (!m_hasSpan || month.index() < m_first.index() || month.index() > m_last.index())
        return false;
    if (!(month == m_month)) {
        m_month = month;
        updateArrows();
        update();
        emit monthChanged();
    }
    return true;
}

void MonthGrid::step(int months) {
    if (!m_hasSpan)
        return;
    // The target is clamped into the span. With the span at indices 10 to 14 and the grid at 13,
    // step(+3) lands on 14.
    const int target = std::clamp(m_month.index() + months, m_first.index(), m_last.index());
    showMonth(picking::YearMonth::ofIndex(target));
}

// A binary search over the sorted days; nullptr for a date that has no entry.
const CalendarDay* MonthGrid::day(const calendar::Date& date) const {
    const auto it = std::lower_bound(m_days.begin(), m_days.end(), date,
                                     [](const CalendarDay& d, const calendar::Date& key) { return d.date < key; });
    return it != m_days.end() && it->date == date ? &*it : nullptr;
}

int MonthGrid::leadingBlanks() const {
    // Works whether Sunday is 0 or 7: both (0+6)%7 and (7+6)%7 give 6, the last column.
    return (calendar::weekday({m_month.year, m_month.month, 1}) + 6) % 7; // Monday first
}

QRect MonthGrid::gridArea() const {
    return QRect(0, kTitleHeight + kWeekdayHeight, width(), height() - kTitleHeight - kWeekdayHeight - kLegendHeight);
}

// Returns an empty rect for a date outside the shown month. Edges come from width*column/7, so
// leftover pixels spread across the columns and no gaps open. With a width of 703 the edges fall
// at 0, 100, 200, 301, 401, 502, 602 and 703.
QRect MonthGrid::cellRect(const calendar::Date& date) const {
    if (!m_hasSpan || date.year != m_month.year || date.month != m_month.month)
        return {};
    const int slot = leadingBlanks() + date.day - 1;
    const QRect area = gridArea();
    const int row = slot / 7, column = slot % 7;
    const int x0 = area.left() + area.width() * column / 7, x1 = area.left() + area.width() * (column + 1) / 7;
    const int y0 = area.top() + area.height() * row / kRows, y1 = area.top() + area.height() * (row + 1) / kRows;
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

// The inverse of cellRect. The std::max guards keep the division away from zero, and std::min
// keeps an edge pixel in the last column or row. Blank slots give nullopt: with 3 blanks, row 0
// column 2 gives day 0 (none) and column 3 gives day 1.
std::optional<calendar::Date> MonthGrid::dateAt(QPoint point) const {
    const QRect area = gridArea();
    if (!m_hasSpan || !area.contains(point))
        return std::nullopt;
    const int column = std::min(6, (point.x() - area.left()) * 7 / std::max(1, area.width()));
    const int row = std::min(kRows - 1, (point.y() - area.top()) * kRows / std::max(1, area.height()));
    const int day = row * 7 + column - leadingBlanks() + 1;
    if (day < 1 || day > calendar::daysInMonth(m_month.year, m_month.month))
        return std::nullopt;
    return calendar::Date{m_month.year, m_month.month, day};
}

// Empty for a date with no entry; event() hides the tooltip on empty text.
QString MonthGrid::hoverText(const calendar::Date& date) const {
    const CalendarDay* d = day(date);
    if (!d)
        return {};
    QStringList lines;
    lines << QStringLiteral("%1年%2月%3日 星期%4")
                 .arg(date.year)
                 .arg(date.month)
                 .arg(date.day)
                 .arg(kWeekdayNames[d->weekday - 1]);
    lines << QStringLiteral("日柱：%1    农历：%2").arg(d->pillar, d->lunar);
    lines << QStringLiteral("评分：%1%2").arg(d->score).arg(d->kept ? QStringLiteral("（入选）") : QString());
    // The holiday line shows the day's holiday when it has one, and otherwise a note only for
    // years whose holidays are not published.
    if (d->holiday)
        lines << QStringLiteral("假日：%1（%2）")
                     .arg(qtText(d->holiday->name), qtText(calendar::kindText(d->holiday->kind)));
    else if (!calendar::holidaysPublished(date.year))
        lines << QStringLiteral("假日：") + missingHolidaysText(date.year);
    lines << (d->rulesHit.isEmpty() ? QStringLiteral("所犯：无")
                                    : QStringLiteral("所犯：") + d->rulesHit.join(QStringLiteral("、")));
    // An almanac line appears only for 宜 or 忌; the cell marks only 宜.
    if (d->almanac == QStringLiteral("宜") || d->almanac == QStringLiteral("忌"))
        lines << QStringLiteral("黄历：%1嫁娶").arg(d->almanac);
    return lines.join(QLatin1Char('\n'));
}

// Only days that have an entry can be chosen. A chosen day is removed; a new day is added only
// while fewer than kMaxChosen are chosen. A full list returns false without a signal. True means
// the list changed.
bool MonthGrid::toggleChosen(const calendar::Date& date) {
    if (!day(date))
        return false;
    const auto it = std::find(m_chosen.begin(), m_chosen.end(), date);
    if (it != m_chosen.end())
        m_chosen.erase(it);
    else if (static_cast<int>(m_chosen.size()) < kMaxChosen)
        m_chosen.push_back(date);
    else
        return false;
    update();
    emit chosenChanged();
    return true;
}

void MonthGrid::updateArrows() {
    m_back->setEnabled(m_hasSpan && m_month.index() > m_first.index());
    m_forward->setEnabled(m_hasSpan && m_month.index() < m_last.index());
}

// The arrows sit in the title band's corners; the title text keeps 36 pixels clear on each side
// for them.
void MonthGrid::resizeEvent(QResizeEvent*) {
    m_back->setGeometry(4, 3, 26, 24);
    m_forward->setGeometry(width() - 30, 3, 26, 24);
}

void MonthGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette::kCream);
    p.setPen(palette::kInk);
    // With no span the grid paints only a hint and no title, grid or legend.
    if (!m_hasSpan) {
        p.setFont(m_smallFont);
        p.drawText(rect(), Qt::AlignCenter,
                   inShownScript(QStringLiteral("点击“开始挑选吉日”后，这里按月显示所选范围的每一天。")));
        return;
    }
    // Title: the month, the span, and a note for years whose holidays are not yet published.
    const QRect title(36, 0, width() - 72, kTitleHeight);
    p.setFont(m_titleFont);
    p.setPen(palette::kDeepRed);
    p.drawText(title, Qt::AlignCenter, inShownScript(monthTitle(m_month)));
    p.setFont(m_smallFont);
    p.setPen(kMuted);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
               inShownScript(QStringLiteral("范围：%1至%2").arg(monthTitle(m_first), monthTitle(m_last))));
    // The right side of the title gets a note only for years whose holidays are not published.
    if (!calendar::holidaysPublished(m_month.year))
        p.drawText(title, Qt::AlignRight | Qt::AlignVCenter, inShownScript(missingHolidaysText(m_month.year)));

    // Weekday names, Saturday and Sunday in red.
    const QRect area = gridArea();
    // Columns 5 and 6 are Saturday and Sunday.
    for (int c = 0; c < 7; ++c) {
        const QRect head(area.left() + area.width() * c / 7, kTitleHeight, area.width() / 7, kWeekdayHeight);
        p.fillRect(head, c >= 5 ? palette::kRed : palette::kDeepRed);
        p.setPen(Qt::white);
        p.drawText(head, Qt::AlignCenter, inShownScript(kWeekdayNames[c]));
    }

    const int blanks = leadingBlanks();
    const int days = calendar::daysInMonth(m_month.year, m_month.month);
    // All 42 slots are painted, so the blanks before and after the month are filled too.
    for (int slot = 0; slot < kRows * 7; ++slot) {
        const int dayOfMonth = slot - blanks + 1;
        const int column = slot % 7;
        const QRect cell(area.left() + area.width() * column / 7, area.top() + area.height() * (slot / 7) / kRows,
                         area.width() * (column + 1) / 7 - area.width() * column / 7,
                         area.height() * (slot / 7 + 1) / kRows - area.height() * (slot / 7) / kRows);
        if (dayOfMonth < 1 || dayOfMonth > days) {
            p.fillRect(cell, kBlankFill);
            p.setPen(kLine);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            continue;
        }
        const calendar::Date date{m_month.year, m_month.month, dayOfMonth};
        const CalendarDay* d = day(date);
        const bool weekend = column >= 5;
        // A day with no entry is drawn muted and gets only its number (see the continue further
        // down).
        const DayLook look = d ? dayLook(*d) : DayLook::BelowLimit;
        // `bad` also covers kept days that hit a rule, which get the grey fill and the 凶 mark but
        // keep their red frame. `forbidden` is true only for Bad days, which are not kept.
        const bool bad = d && !d->rulesHit.isEmpty() && look != DayLook::Filtered;
        const bool forbidden = look == DayLook::Bad;
        QColor fill = weekend ? kWeekendFill : QColor(Qt::white);
        QColor ink = palette::kInk;
        if (!d || look == DayLook::Filtered || look == DayLook::BelowLimit)
            ink = kMuted;
        if (bad) {
            fill = weekend ? kForbiddenWeekendFill : kForbiddenFill;
            ink = kForbiddenInk;
        } else if (look == DayLook::Kept) {
            fill = kKeptFill;
            ink = kKeptRed;
        }
        p.fillRect(cell, fill);
        // The hatch goes over the fill, so a filtered weekend still shows its weekend colour
        // beneath.
        if (look == DayLook::Filtered && d)
            p.fillRect(cell, QBrush(kHatch, Qt::BDiagPattern));
        p.setPen(kLine);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        if (d && d->kept) {
            p.setPen(QPen(kKeptRed, 1.5));
            p.drawRect(QRectF(cell).adjusted(1.5, 1.5, -2, -2));
        }

        // The day of the month, the lunar day under it.
        const QRect inner = cell.adjusted(4, 2, -4, -2);
        // The upper 55 percent of the cell holds the day number and the rest holds the lunar text.
        const int half = inner.height() * 11 / 20;
        p.setFont(m_dayFont);
        p.setPen(ink);
        p.drawText(QRect(inner.left(), inner.top() + 2, inner.width(), half), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(dayOfMonth));
        if (!d)
            continue;
        p.setFont(m_smallFont);
        p.setPen(d->lunarMarked ? palette::kGold.darker(150) : (forbidden ? kForbiddenInk : kMuted));
        p.drawText(QRect(inner.left(), inner.top() + half + 1, inner.width(), inner.height() - half - 1),
                   Qt::AlignHCenter | Qt::AlignTop, inShownScript(d->lunar));

        // The score in the upper right corner, the 休/班 badge in the upper left.
        p.setPen(d->kept ? kKeptRed : (forbidden ? kForbiddenInk : kMuted));
        p.drawText(inner, Qt::AlignRight | Qt::AlignTop, QString::number(d->score));
        if (bad) { // 凶 under the score: a kept day that hits a rule keeps its red frame
            p.setPen(kForbiddenInk);
            p.drawText(inner.adjusted(0, m_smallFont.pixelSize() + 2, 0, 0), Qt::AlignRight | Qt::AlignTop,
                       inShownScript(QStringLiteral("凶")));
        }
        // The badge colour tells a day off from a working day; its text is the kind's own short
        // text.
        if (d->holiday) {
            const bool off = d->holiday->kind == calendar::HolidayKind::DayOff;
            const QRect badge(inner.left(), inner.top() + 1, 15, 15);
            p.fillRect(badge, off ? kDayOffBadge : kWorkDayBadge);
            p.setFont(m_badgeFont);
            p.setPen(Qt::white);
            p.drawText(badge, Qt::AlignCenter, inShownScript(qtText(calendar::kindText(d->holiday->kind))));
        }
        if (d->almanac == QStringLiteral("宜")) { // the almanac's 宜嫁娶, in the lower left corner
            const QRect mark(inner.left(), inner.bottom() - 14, 15, 15);
            p.setPen(QPen(palette::kRed, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5));
            p.setFont(m_badgeFont);
            p.setPen(palette::kRed);
            p.drawText(mark, Qt::AlignCenter, inShownScript(QStringLiteral("宜")));
        }
        // The chosen frame is drawn last, so it sits over every other mark in the cell.
        if (std::find(m_chosen.begin(), m_chosen.end(), date) != m_chosen.end()) {
            p.setPen(QPen(kChosen, 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(cell).adjusted(2, 2, -2.5, -2.5));
        }
    }
    paintLegend(p);
}

// The legend is fixed and does not depend on the days shown. The entries stop at the null text,
// and x moves past each swatch and label. The chosen frame and the 宜 mark follow on the same line.
void MonthGrid::paintLegend(QPainter& p) const {
    const QRect band(0, height() - kLegendHeight, width(), kLegendHeight);
    p.fillRect(band, palette::kCream);
    p.setFont(m_smallFont);
    struct Entry {
        QColor fill;
        bool hatched;
        bool framed;
        const char* text;
    };
    const Entry entries[] = {{kKeptFill, false, true, "入选（评分高于分数线）"},
                             {kForbiddenFill, false, false, "凶（犯忌）"},
                             {Qt::white, false, false, "低于分数线"},
                             {Qt::white, true, false, "被筛选或排除"},
                             {Qt::white, false, false, nullptr}};
    int x = 8;
    for (const Entry& entry : entries) {
        if (!entry.text)
            break;
        const QRect swatch(x, band.top() + 4, 18, 12);
        p.fillRect(swatch, entry.fill);
        if (entry.hatched)
            p.fillRect(swatch, QBrush(kHatch, Qt::BDiagPattern));
        p.setPen(entry.framed ? QPen(kKeptRed, 1.5) : QPen(kLine));
        p.drawRect(swatch);
        const QString label = inShownScript(QString::fromUtf8(entry.text));
        const int width = p.fontMetrics().horizontalAdvance(label);
        p.setPen(palette::kInk);
        p.drawText(QRect(x + 24, band.top(), width + 4, band.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
        // Each step is 24 (an 18-pixel swatch and a 6-pixel gap), plus the label's width, plus an
        // 18-pixel gap before the next entry.
        x += 24 + width + 18;
    }
    p.setPen(QPen(kChosen, 2));
    const QRect chosen(x, band.top() + 4, 18, 12);
    p.drawRect(chosen);
    p.setPen(palette::kInk);
    const QString chosenLabel = inShownScript(QStringLiteral("已选作对比（单击选，双击分析）"));
    p.drawText(QRect(x + 24, band.top(), width() - x - 24, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
               chosenLabel);
    // The almanac's 宜嫁娶 mark, as the days carry it.
    x += 24 + p.fontMetrics().horizontalAdvance(chosenLabel) + 18;
    const QRect mark(x, band.top() + 2, 15, 15);
    p.setPen(QPen(palette::kRed, 1));
    p.drawRect(QRectF(mark).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setFont(m_badgeFont);
    p.setPen(palette::kRed);
    p.drawText(mark, Qt::AlignCenter, inShownScript(QStringLiteral("宜")));
    p.setFont(m_smallFont);
    p.setPen(palette::kInk);
    p.drawText(QRect(x + 21, band.top(), width() - x - 21, band.height()), Qt::AlignLeft | Qt::AlignVCenter,
               inShownScript(QStringLiteral("黄历宜嫁娶")));
}

void MonthGrid::mousePressEvent(QMouseEvent* e) {
    // Remembers only a date that this press actually toggled, for the double click that may
    // follow.
    m_pressToggled.reset();
    if (e->button() == Qt::LeftButton)
        if (const auto date = dateAt(e->position().toPoint()); date && toggleChosen(*date))
            m_pressToggled = date;
    QWidget::mousePressEvent(e);
}

// A double click's second press arrives here, not at mousePressEvent. Undoing the first press's
// toggle therefore leaves the chosen list as it was before the double click.
void MonthGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const auto date = dateAt(e->position().toPoint());
    if (!date || !day(*date))
        return;
    // The double click's first press chose the day (or let it go): a double click analyses it only.
    if (m_pressToggled == date)
        toggleChosen(*date);
    // Cleared so that a later double click does not undo this toggle again.
    m_pressToggled.reset();
    emit dayActivated(*date);
}

// The wheel delta builds up in steps of 120, one notch. Small deltas from fine-grained wheels add
// up: two deltas of 60 make one step. A positive delta, the wheel turned forward, goes back a
// month.
void MonthGrid::wheelEvent(QWheelEvent* e) {
    m_wheelRest += e->angleDelta().y();
    while (m_wheelRest >= 120) {
        m_wheelRest -= 120;
        step(-1);
    }
    while (m_wheelRest <= -120) {
        m_wheelRest += 120;
        step(+1);
    }
    e->accept();
}

// Left and PageUp go back a month, Right and PageDown go forward, and Home and End jump to the
// span's first or last month. Other keys go to QWidget.
void MonthGrid::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        step(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        step(+1);
        break;
    case Qt::Key_Home:
        showMonth(m_first);
        break;
    case Qt::Key_End:
        showMonth(m_last);
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

// Every tooltip event is consumed here. Passing the cell's rect lets the tooltip close once the
// pointer leaves that cell.
bool MonthGrid::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const auto date = dateAt(help->pos());
        const QString tip = date ? hoverText(*date) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this, cellRect(*date));
        return true;
    }
    return QWidget::event(e);
}

} // namespace xichen::app
